function d = qzt_chordal (x, y)
  % Chordal distance between eigenvalues x and y (elementwise); an infinite
  % eigenvalue is the point at infinity, so Inf and 1e17 are close.
  d = (abs (x - y) ./ hypot (1, abs (x))) ./ hypot (1, abs (y));
  inf_x = isinf (x);
  inf_y = isinf (y);
  d(inf_x & inf_y) = 0;
  d(inf_x & ! inf_y) = 1 ./ hypot (1, abs (y(inf_x & ! inf_y)));
  d(! inf_x & inf_y) = 1 ./ hypot (1, abs (x(! inf_x & inf_y)));
end
