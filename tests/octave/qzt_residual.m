function r = qzt_residual (X, Q, Y, Z)
  % ||X - Q*Y*Z'|| / (||X|| N eps), Frobenius norms: how far Q*Y*Z' is from X.
  n = rows (X);
  if n == 0
    r = 0;
    return;
  end
  r = norm (X - Q*Y*Z', 'fro') / (max (norm (X, 'fro'), realmin) * n * eps);
end
