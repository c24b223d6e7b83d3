function cases = qzt_pairs (measure)
  % Pairs (A, B) with a stake, for the QZ commands: random ones of several
  % orders, singular B (infinite eigenvalues), eigenvalues just either side of
  % stake under the command's measure ('modulus' or 'sum'), badly scaled and
  % degenerate ones.  Each row: {name, A, B, stake, scale}; scale brings the
  % eigenvalues near 1 for comparison.  Seeded, so every run sees the same.
  randn ('state', 20240501);
  list = {};
  % At N = 200 a stake of 1 happens to agree with the QZ's own order; 1.5 does not.
  for n_stake = [1 2 50 200; 1 1 1 1.5]
    n = n_stake(1);
    list(end+1,:) = {sprintf('random N=%d', n), randn(n), randn(n), n_stake(2), 1};
  end
  list(end+1,:) = {'random N=1, stake 0.5', randn(1), randn(1), 0.5, 1};

  n = 50;
  A = randn (n);
  B = randn (n);
  B(:, [3 17 40]) = 0;
  list(end+1,:) = {'B with 3 zero columns N=50', A, B, 1, 1};
  list(end+1,:) = {'B of rank 47 N=50', randn(n), randn(n, 47) * randn(47, n), 1, 1};
  list(end+1,:) = {'B = 0 N=6', randn(6), zeros(6), 1, 1};
  list(end+1,:) = {'A = 0 N=6', zeros(6), randn(6), 1, 1};
  % Already triangular with eigenvalues 1..6 ascending: the QZ leaves them in
  % place, so the large ones must be moved up; the result is all real.
  list(end+1,:) = {'triangular pair, ascending N=6', triu(randn(6), 1) + diag(1:6), ...
                   triu(randn(6), 1) + eye(6), 3.5, 1};

  % Eigenvalues stake*(1 +- 1e-9) in size, real ones and conjugate pairs,
  % with orthogonal U and V so that rounding moves them far less.
  stake = 2.5;
  r = stake * [1 + 1e-9, 1 - 1e-9];
  blocks = {r(1), -r(2), -r(1), r(2), 0.1, 40};
  for k = 1:2
    for w = [0.3 0.8]
      if strcmp (measure, 'modulus')
        a = r(k) * cos (w); b = r(k) * sin (w);
      else
        a = r(k) * w; b = r(k) * (1 - w);
      end
      blocks{end+1} = [a -b; b a];
    end
  end
  D = blkdiag (blocks{:});
  n = rows (D);
  [U, ~] = qr (randn (n));
  [V, ~] = qr (randn (n));
  list(end+1,:) = {'eigenvalues at stake*(1 +- 1e-9)', U*D*V', U*V', stake, 1};

  list(end+1,:) = {'A scaled by 1e160 N=20', 1e160 * randn(20), randn(20), 1e160, 1e160};
  list(end+1,:) = {'A scaled by realmax/8 N=6', realmax/8 * randn(6), randn(6), realmax/8, realmax/8};
  list(end+1,:) = {'A and B scaled by 1e-160 N=20', 1e-160 * randn(20), 1e-160 * randn(20), 1, 1};
  list(end+1,:) = {'stake 1e-300 N=20', randn(20), randn(20), 1e-300, 1};
  list(end+1,:) = {'stake 1e300 N=20', randn(20), randn(20), 1e300, 1};
  cases = list;
end
