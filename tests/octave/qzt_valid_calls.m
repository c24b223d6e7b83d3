function commands = qzt_valid_calls ()
  % One valid call of each command, {name, inputs}: a random 4 x 4 pair for
  % the QZ commands, a real triangular Schur pair with Q = Z = I and the
  % positions 1 and 3 for the reordering ones.
  randn ('state', 11);
  A = randn (4);
  B = randn (4);
  pair = {triu(randn(4)), triu(randn(4)) + 2*eye(4), eye(4), eye(4)};
  commands = {'pellux',     {A, B, 1};
              'pelluxreal', {A, B, 1};
              'sortivaf',   [pair, {1, 3}];
              'sortivaf_r', [pair, {1, 3}]};
end
