function r = qzt_residual (X, Q, Y, Z)
  % ||X - Q*Y*Z'|| / (||X|| N eps), Frobenius norms: how far Q*Y*Z' is from X.
  % X and Y are first divided by a power of 2 near X's largest entry, so that
  % entries near overflow give no Inf.
  n = rows (X);
  if n == 0
    r = 0;
    return;
  end
  big = max (abs (X(:)));
  if big == 0  % X = 0: the product must vanish, measured absolutely
    r = norm (Q*Y*Z', 'fro') / (n * eps);
    return;
  end
  s = pow2 (floor (log2 (big)));
  r = norm (X/s - Q*(Y/s)*Z', 'fro') / (norm (X/s, 'fro') * n * eps);
end
