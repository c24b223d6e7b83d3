% Ordered generalized Schur forms with pellux, pelluxreal, sortivaf and sortivaf_r.
%
%   octave-cli --eval "addpath('build/octave'); qz_demo"

rand('seed', 7); randn('seed', 7);
n = 8;
A = randn(n);
B = randn(n);
stake = 1.0;

printf('Generalized eigenvalues of a random %d x %d pair, |lambda| > %g first\n\n', n, n, stake);

[S, T, Q, Z] = pellux(A, B, stake);
lambda = diag(S) ./ diag(T);
k = sum(abs(lambda) > stake);
printf('pellux: %d eigenvalues pass |lambda| > %g and lead:\n', k, stake);
for i = 1:n
  mark = ' ';
  if i <= k, mark = '*'; end
  printf('  %c %2d  %+.6f %+.6fi   |lambda| = %.6f\n', mark, i, real(lambda(i)), imag(lambda(i)), abs(lambda(i)));
end
printf('  ||A - Q*S*Z''|| / (||A|| eps) = %.2f\n', norm(A - Q*S*Z', 1) / (norm(A, 1) * eps));
printf('  ||B - Q*T*Z''|| / (||B|| eps) = %.2f\n', norm(B - Q*T*Z', 1) / (norm(B, 1) * eps));
printf('  ||Q''*Q - I|| / eps = %.2f,  ||Z''*Z - I|| / eps = %.2f\n\n', ...
       norm(Q'*Q - eye(n), 1) / eps, norm(Z'*Z - eye(n), 1) / eps);

if exist('sortivaf') == 3
  [S2, T2, Q2, Z2] = sortivaf(S, T, Q, Z, n, 1);
  lambda2 = diag(S2) ./ diag(T2);
  printf('sortivaf: the eigenvalue at row %d moved to row 1: %+.6f %+.6fi\n', n, ...
         real(lambda2(1)), imag(lambda2(1)));
  printf('  ||A - Q2*S2*Z2''|| / (||A|| eps) = %.2f\n\n', ...
         norm(A - Q2*S2*Z2', 1) / (norm(A, 1) * eps));
end

if exist('pelluxreal') == 3
  [S, T, Q, Z] = pelluxreal(A, B, stake);
  printf('pelluxreal: real Schur form, |Re| + |Im| > %g first\n', stake);
  printf('  ||A - Q*S*Z''|| / (||A|| eps) = %.2f\n', norm(A - Q*S*Z', 1) / (norm(A, 1) * eps));
  printf('  ||B - Q*T*Z''|| / (||B|| eps) = %.2f\n', norm(B - Q*T*Z', 1) / (norm(B, 1) * eps));
  lambda = ordeig(S, T);
  printf('  eigenvalues in the order of the form: %s\n\n', mat2str(lambda.', 4));
  if exist('sortivaf_r') == 3
    [S2, T2, Q2, Z2] = sortivaf_r(S, T, Q, Z, n, 1);
    printf('sortivaf_r: the block at row %d moved to the top\n', n);
    printf('  ||A - Q2*S2*Z2''|| / (||A|| eps) = %.2f\n', ...
           norm(A - Q2*S2*Z2', 1) / (norm(A, 1) * eps));
  end
end
