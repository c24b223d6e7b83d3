function fig = qzt_check_qz (A, B, stake, out, measure, scale)
  % Checks the outputs {S, T, Q, Z} of pellux ('modulus') or pelluxreal
  % ('sum') for the pair (A, B): four N x N double arrays (real for
  % pelluxreal; pellux's may come back real when all imaginary parts are 0),
  % the products, unitarity, the triangular form, and the order: exactly the
  % eigenvalues that pass the stake test lead, the same multiset and count as
  % Octave's eig(A, B) under the same rule (eigenvalues divided by scale).
  % fig = [||A-QSZ'|| ||B-QTZ'|| ||Q'Q-I|| ||Z'Z-I||] in N eps, the number
  % selected, and the worst chordal distance to eig's eigenvalues.
  tol = 10;
  n = rows (A);
  for k = 1:4
    assert (isa (out{k}, 'double') && isequal (size (out{k}), [n n]), ...
            'output %d is not an N x N double array', k);
    assert (! strcmp (measure, 'sum') || isreal (out{k}), 'output %d is not real', k);
  end
  [S, T, Q, Z] = out{:};
  kind = 'complex';
  if strcmp (measure, 'sum')
    kind = 'real';
  end
  qzt_check_form (S, T, kind);

  fig = [qzt_residual(A, Q, S, Z), qzt_residual(B, Q, T, Z), ...
         qzt_unitarity(Q), qzt_unitarity(Z)];
  assert (all (fig <= tol), 'residuals %g %g, unitarity %g %g (N eps) above %g', fig, tol);

  lambda = qzt_blocks (S, T);
  sel = qzt_selected (lambda, stake, measure);
  k = nnz (sel);
  assert (all (sel(1:k)) && ! any (sel(k+1:end)), 'the selected eigenvalues do not lead');

  ev = eig (A, B);
  ev_sel = qzt_selected (ev, stake, measure);
  assert (nnz (ev_sel) == k, '%d eigenvalues selected, eig(A, B) selects %d', k, nnz (ev_sel));
  d = max (qzt_multiset_distance (lambda(sel) / scale, ev(ev_sel) / scale), ...
           qzt_multiset_distance (lambda(! sel) / scale, ev(! ev_sel) / scale));
  assert (d <= 1e-8, 'eigenvalues differ from eig(A, B) by %g (chordal)', d);
  fig = [fig, k, d];
end
