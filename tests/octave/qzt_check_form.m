function qzt_check_form (S, T, kind)
  % S and T upper triangular ('complex'), or S quasi-upper-triangular with
  % 2 x 2 blocks only at complex conjugate pairs and T upper triangular ('real').
  assert (nnz (tril (T, -1)) == 0, 'T is not upper triangular');
  if strcmp (kind, 'complex')
    assert (nnz (tril (S, -1)) == 0, 'S is not upper triangular');
    return;
  end
  assert (nnz (tril (S, -2)) == 0, 'S has entries below its first subdiagonal');
  sub = diag (S, -1) != 0;
  assert (! any (sub(1:end-1) & sub(2:end)), 'S has a diagonal block larger than 2 x 2');
  [lambda, first, len] = qzt_blocks (S, T);
  for b = find (len == 2)
    assert (all (imag (lambda(first(b):first(b)+1)) != 0), ...
            'the 2 x 2 block at row %d has real eigenvalues', first(b));
  end
end
