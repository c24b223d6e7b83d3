function [lambda, first, len] = qzt_blocks (S, T)
  % The diagonal blocks of a (quasi-)triangular pair: the first row and the
  % size of each block, and the eigenvalues row by row (a 2 x 2 block gives
  % its conjugate pair, positive imaginary part first; beta = 0 gives Inf).
  n = rows (S);
  lambda = zeros (n, 1);
  first = zeros (1, 0);
  len = zeros (1, 0);
  i = 1;
  while i <= n
    if i < n && S(i+1,i) != 0
      ev = eig (S(i:i+1,i:i+1), T(i:i+1,i:i+1));
      [~, k] = sort (imag (ev), 'descend');
      lambda(i:i+1) = ev(k);
      first(end+1) = i;
      len(end+1) = 2;
      i += 2;
    else
      if T(i,i) == 0
        lambda(i) = Inf;
      else
        lambda(i) = S(i,i) / T(i,i);
      end
      first(end+1) = i;
      len(end+1) = 1;
      i += 1;
    end
  end
end
