function fig = qzt_check_move (A, B, in, out, ifst, ilst, kind)
  % Checks the outputs {S2, T2, Q2, Z2} of sortivaf ('complex') or sortivaf_r
  % ('real') called on in = {S, T, Q, Z} with positions ifst and ilst, where
  % A = Q*S*Z' and B = Q*T*Z': four N x N double arrays (real for sortivaf_r),
  % still a Schur form of (A, B), and the old order of diagonal blocks with the
  % block at row ifst moved to the place of the block at row ilst (rows after
  % truncation toward zero).  Moving a block to its own place copies the pair
  % exactly.  fig = [||A-Q2S2Z2'|| ||B-Q2T2Z2'|| ||Q2'Q2-I|| ||Z2'Z2-I||] in
  % N eps, and the worst chordal distance to the expected eigenvalues.
  tol = 10;
  n = rows (in{1});
  for k = 1:4
    assert (isa (out{k}, 'double') && isequal (size (out{k}), [n n]), ...
            'output %d is not an N x N double array', k);
    assert (! strcmp (kind, 'real') || isreal (out{k}), 'output %d is not real', k);
  end
  qzt_check_form (out{1:2}, kind);
  [S2, T2, Q2, Z2] = out{:};
  fig = [qzt_residual(A, Q2, S2, Z2), qzt_residual(B, Q2, T2, Z2), ...
         qzt_unitarity(Q2), qzt_unitarity(Z2)];
  assert (all (fig <= tol), 'residuals %g %g, unitarity %g %g (N eps) above %g', fig, tol);

  [lambda, first, len] = qzt_blocks (in{1:2});
  block_of_row = repelem (1:numel (first), len);
  bf = block_of_row(fix (ifst));
  bl = block_of_row(fix (ilst));
  if bf == bl
    assert (isequal (out, in), 'a block moved to its own place changed the pair');
  end
  order = [1:numel(first)];
  order(bf) = [];
  order = [order(1:bl-1), bf, order(bl:end)];
  rows_in_order = cell2mat (arrayfun (@(b) first(b) + (0:len(b)-1), order, ...
                                      'UniformOutput', false));
  [lambda2, ~, len2] = qzt_blocks (S2, T2);
  assert (isequal (len2, len(order)), 'the diagonal blocks are not those expected');
  d = max ([0; qzt_chordal(lambda2, lambda(rows_in_order))]);
  assert (d <= 1e-8, 'eigenvalues differ from the expected order by %g (chordal)', d);
  fig(5) = d;
end
