function r = qzt_unitarity (Q)
  % ||Q'*Q - I|| / (N eps), Frobenius norm: how far Q is from unitary.
  n = rows (Q);
  if n == 0
    r = 0;
    return;
  end
  r = norm (Q'*Q - eye (n), 'fro') / (n * eps);
end
