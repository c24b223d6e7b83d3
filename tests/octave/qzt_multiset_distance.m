function worst = qzt_multiset_distance (x, y)
  % Pairs each eigenvalue of x with the nearest unpaired one of y (chordal
  % distance) and returns the largest distance; Inf when the counts differ.
  x = x(:);
  y = y(:);
  if numel (x) != numel (y)
    worst = Inf;
    return;
  end
  worst = 0;
  free = true (size (y));
  for k = 1:numel (x)
    d = qzt_chordal (x(k) * ones (size (y)), y);
    d(! free) = Inf;
    [dk, j] = min (d);
    free(j) = false;
    worst = max (worst, dk);
  end
end
