function qzt_qz_contract (f, measure)
  % The contract of a QZ command f (@pellux with 'modulus', @pelluxreal with
  % 'sum') on the table of pairs of qzt_pairs, checked against Octave's own
  % eig and qz, then the stake edge cases.  Prints one line per pair.
  cases = qzt_pairs (measure);
  fprintf ('%-36s %4s %4s %9s %9s %9s %9s %9s\n', 'pair', 'N', 'sel', ...
           'res A', 'res B', 'unit Q', 'unit Z', 'eig dist');
  for c = 1:rows (cases)
    [name, A, B, stake, scale] = cases{c,:};
    A0 = A .* 1;  B0 = B .* 1;  stake0 = stake .* 1;  % copies, not shared data
    out = cell (1, 4);
    [out{:}] = f (A, B, stake);
    assert (isequal (A, A0) && isequal (B, B0) && isequal (stake, stake0), ...
            '%s: an input changed', name);
    fig = qzt_check_qz (A, B, stake, out, measure, scale);
    fprintf ('%-36s %4d %4d %9.3f %9.3f %9.3f %9.3f %9.2e\n', name, rows (A), fig(5), ...
             fig(1:4), fig(6));
  end

  % A stake that is not greater than 0, or NaN, counts as 1; only the first
  % element counts; inputs after the third are ignored.  The pair has
  % eigenvalues either side of 1 and three infinite ones.
  randn ('state', 7);
  A = randn (20);
  B = randn (20);
  B(:, [2 9 15]) = 0;
  ref = cell (1, 4);
  [ref{:}] = f (A, B, 1);
  out = cell (1, 4);
  same_as_one = {0, -0, -3, -Inf, NaN, [1 7 -2], zeros(1, 1, 2)};
  for c = 1:numel (same_as_one)
    [out{:}] = f (A, B, same_as_one{c});
    assert (isequal (out, ref), 'stake %s differs from stake 1', mat2str (same_as_one{c}(:).'));
  end
  [out{:}] = f (A, B, 1, 'ignored', {2}, int8 (3));
  assert (isequal (out, ref), 'inputs after the third changed the outputs');

  % +Inf selects nothing, not even the infinite eigenvalues: the pair keeps
  % the order of the unordered QZ, which Octave's own qz takes the same steps
  % to reach.  The largest finite stake still brings the infinite ones to the
  % top (where reordering leaves their beta tiny rather than exactly 0).
  [out{:}] = f (A, B, Inf);
  fig = qzt_check_qz (A, B, Inf, out, measure, 1);
  if strcmp (measure, 'modulus')
    [AA, BB] = qz (complex (A), complex (B));
  else
    [AA, BB] = qz (A, B);
  end
  lambda = qzt_blocks (out{1:2});
  assert (fig(5) == 0 && max (qzt_chordal (lambda, qzt_blocks (AA, BB))) < 1e-10, ...
          'stake Inf: the order is not that of the unordered QZ');
  [out{:}] = f (A, B, realmax);
  lambda = qzt_blocks (out{1:2});
  assert (all (qzt_chordal (lambda(1:3), Inf) < 1e-12) && all (isfinite (lambda(4:end))), ...
          'stake realmax: the infinite eigenvalues do not lead');
end
