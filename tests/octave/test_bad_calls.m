% A table of bad calls of all four commands: each is rejected with its own
% message (Octave puts the command's name in front), a few edge cases are
% accepted, and afterwards Octave is alive and a valid call still gives the
% same outputs as before.  The table is printed as it runs.

commands = qzt_valid_calls ();
[A, B] = commands{1,2}{1:2};
pair = commands{3,2}(1:4);
[S, T] = pair{1:2};
with = @(args, k, value) [args(1:k-1), {value}, args(k+1:end)];
bad = @(M, k, value) subsasgn (M, substruct ('()', {k}), value);
not_matrix = {'int32', @int32; 'single', @single; 'logical', @logical; 'char', @(M) char(65 + 0*M); ...
              'cell', @num2cell; 'struct', @(M) struct('M', M); 'sparse', @sparse; ...
              '3-D', @(M) cat(3, M, M); 'function handle', @(M) @sin};
not_scalar = {'empty', []; 'int32', int32(1); 'single', single(1); 'logical', true; ...
              'char', '1'; 'cell', {1}; 'sparse', sparse(1); 'struct', struct('v', 1)};

% Rows: command, what is wrong, inputs, expected message ('' = accepted).
calls = {};
for name = {'pellux', 'pelluxreal'}
  valid = {A, B, 1};
  rows_qz = {'A 4 x 3', with(valid, 1, A(:,1:3)), 'A must be square.';
             'A 0 x 3', with(valid, 1, zeros(0, 3)), 'A must be square.';
             'B 3 x 3', with(valid, 2, B(1:3,1:3)), 'B must have the size of A.';
             'B 4 x 5', with(valid, 2, [B, B(:,1)]), 'B must have the size of A.';
             'A empty, B 4 x 4', with(valid, 1, []), 'B must have the size of A.';
             'A with NaN', with(valid, 1, bad(A, 6, NaN)), 'A must not contain Inf or NaN.';
             'A with Inf', with(valid, 1, bad(A, 1, Inf)), 'A must not contain Inf or NaN.';
             'B with -Inf', with(valid, 2, bad(B, 16, -Inf)), 'B must not contain Inf or NaN.';
             'empty pair', {[], [], 1}, '';
             'entries near realmax', {realmax/4 * A, B, 1}, ''};
  for k = 1:rows (not_matrix)
    rows_qz(end+1,:) = {['A ' not_matrix{k,1}], with(valid, 1, not_matrix{k,2}(A)), ...
                        'A must be a full 2-D double matrix.'};
    rows_qz(end+1,:) = {['B ' not_matrix{k,1}], with(valid, 2, not_matrix{k,2}(B)), ...
                        'B must be a full 2-D double matrix.'};
  end
  for k = 1:rows (not_scalar)
    rows_qz(end+1,:) = {['stake ' not_scalar{k,1}], with(valid, 3, not_scalar{k,2}), ...
                        'stake must be a non-empty full double array.'};
  end
  calls = [calls; [repmat(name, rows(rows_qz), 1), rows_qz]];
end

names = {'S', 'T', 'Q', 'Z', 'IFST', 'ILST'};
for name = {'sortivaf', 'sortivaf_r'}
  valid = [pair, {1, 3}];
  rows_re = {'S 4 x 3', with(valid, 1, S(:,1:3)), 'S must be square.';
             'T 3 x 3', with(valid, 2, T(1:3,1:3)), 'T must have the size of S.';
             'Q 4 x 5', with(valid, 3, [eye(4), ones(4, 1)]), 'Q must have the size of S.';
             'Z 5 x 5', with(valid, 4, eye(5)), 'Z must have the size of S.';
             'S with NaN', with(valid, 1, bad(S, 5, NaN)), 'S must not contain Inf or NaN.';
             'T with Inf', with(valid, 2, bad(T, 16, Inf)), 'T must not contain Inf or NaN.';
             'Q with NaN', with(valid, 3, bad(eye(4), 2, NaN)), 'Q must not contain Inf or NaN.';
             'Z with -Inf', with(valid, 4, bad(eye(4), 1, -Inf)), 'Z must not contain Inf or NaN.';
             'N = 0', {[], [], [], [], 1, 1}, 'IFST must name a row, but the pair is empty.';
             'IFST 4.99, ILST 1.5', with(with(valid, 5, 4.99), 6, 1.5), ''};
  % sortivaf reads the imaginary parts of S, T, Q, Z; sortivaf_r ignores them.
  % Not a Schur form: sortivaf takes S and T upper triangular, sortivaf_r T
  % upper triangular and S upper quasi-triangular; the smallest entry counts.
  not_triangular_t = 'T must be upper triangular, with zeros below the diagonal, as in a generalized Schur form.';
  rows_re = [rows_re;
             {'T(2,1) = 1e-300', with(valid, 2, bad(T, 2, 1e-300)), not_triangular_t;
              'T(4,1) = 0.5', with(valid, 2, bad(T, 4, 0.5)), not_triangular_t;
              '-S, -T: -0 below the diagonal', with(with(valid, 1, -S), 2, -T), ''}];
  block = bad(S, 2, 0.5);   % a 2 x 2 block at rows 1 and 2
  if strcmp (name{1}, 'sortivaf')
    not_triangular_s = 'S must be upper triangular, with zeros below the diagonal, as in a complex generalized Schur form.';
    rows_re = [rows_re;
               {'S with NaN imaginary part', with(valid, 1, complex(S, bad(0*S, 3, NaN))), ...
                'S must not contain Inf or NaN.';
                'S(2,1) = 0.5: a real Schur form', with(valid, 1, block), ...
                'S must be upper triangular; with its 2 x 2 diagonal blocks it is a real generalized Schur form, which sortivaf_r takes.';
                'S(2,1) = 0.5, S complex above', with(valid, 1, complex(block, triu(S, 1))), not_triangular_s;
                'S(3,1) = 0.5', with(valid, 1, bad(S, 3, 0.5)), not_triangular_s;
                'S(4,2) = 4.9e-324', with(valid, 1, bad(S, 8, 4.9e-324)), not_triangular_s;
                'S imaginary part (2,1) = 1', with(valid, 1, complex(S, bad(0*S, 2, 1))), not_triangular_s;
                'T imaginary part (3,2) = 1', with(valid, 2, complex(T, bad(0*T, 7, 1))), not_triangular_t}];
  else
    not_quasi_s = 'S must be upper quasi-triangular, as in a real generalized Schur form: zeros below the first subdiagonal and no two consecutive nonzero subdiagonal entries.';
    rows_re = [rows_re;
               {'S with NaN imaginary part', with(valid, 1, complex(S, bad(0*S, 3, NaN))), '';
                'S(2,1) = 0.5: a 2 x 2 block', with(valid, 1, block), '';
                'S(3,1) = 0.5', with(valid, 1, bad(S, 3, 0.5)), not_quasi_s;
                'S(4,2) = 4.9e-324', with(valid, 1, bad(S, 8, 4.9e-324)), not_quasi_s;
                'S(2,1), S(3,2) = 0.5', with(valid, 1, bad(block, 7, 0.5)), not_quasi_s;
                'S imaginary part (3,1) = 1', with(valid, 1, complex(S, bad(0*S, 3, 1))), '';
                'T imaginary part (3,2) = 1', with(valid, 2, complex(T, bad(0*T, 7, 1))), ''}];
  end
  for k = 1:4
    for j = 1:rows (not_matrix)
      rows_re(end+1,:) = {[names{k} ' ' not_matrix{j,1}], with(valid, k, not_matrix{j,2}(pair{k})), ...
                          [names{k} ' must be a full 2-D double matrix.']};
    end
  end
  for k = 5:6
    for j = 1:rows (not_scalar)
      rows_re(end+1,:) = {[names{k} ' ' not_scalar{j,1}], with(valid, k, not_scalar{j,2}), ...
                          [names{k} ' must be a non-empty full double array.']};
    end
    for p = [NaN, Inf, -Inf, 0, 5, -0.5, 0.99, 1e20, -1e20, 2^31, 2^63]
      rows_re(end+1,:) = {sprintf('%s = %g', names{k}, p), with(valid, k, p), ...
                          [names{k} ' must be a row number from 1 to 4.']};
    end
  end
  calls = [calls; [repmat(name, rows(rows_re), 1), rows_re]];
end
% A real Schur form with a 2 x 2 block, from pelluxreal: sortivaf refuses it
% and names the command that moves it.
A0 = [1 2 0; -3 1 0; 0 0 5];
B0 = eye (3) + 0.1*triu (ones (3), 1);
real_form = cell (1, 4);
[real_form{:}] = pelluxreal (A0, B0, Inf);
calls = [calls;
         {'sortivaf', 'the real form of pelluxreal', [real_form, {3, 1}], ...
          'S must be upper triangular; with its 2 x 2 diagonal blocks it is a real generalized Schur form, which sortivaf_r takes.';
          'sortivaf_r', 'the real form of pelluxreal', [real_form, {3, 1}], ''}];

% The answers of valid calls before the table, to compare after it.
before = cell (4, 4);
for c = 1:4
  [before{c,:}] = feval (commands{c,1}, commands{c,2}{:});
end

for c = 1:rows (calls)
  [name, what, args, expected] = calls{c,:};
  f = str2func (name);
  lastwarn ('');
  evalc ('[msg, out] = qzt_try (f, 4, args);');  % a warning goes into the table
  outcome = msg;
  if isempty (msg)
    outcome = 'accepted';
    if ! isempty (lastwarn ())
      outcome = ['accepted, warning: ' lastwarn()];
    end
  end
  fprintf ('%-11s %-30s %s\n', name, what, outcome);
  if isempty (expected)
    n = rows (args{1});
    assert (isempty (msg), '%s, %s: rejected with "%s"', name, what, msg);
    assert (all (cellfun (@(x) isequal (size (x), [n n]) && all (isfinite (x(:))), out)), ...
            '%s, %s: outputs not N x N and finite', name, what);
  else
    assert (strcmp (msg, [name ': ' expected]), '%s, %s: expected "%s: %s"', name, what, ...
            name, expected);
  end
end

for c = 1:4
  after = cell (1, 4);
  [after{:}] = feval (commands{c,1}, commands{c,2}{:});
  assert (isequal (after, before(c,:)), '%s gives other outputs after the bad calls', commands{c,1});
end
fprintf ('%d bad calls made; Octave is alive and valid calls give the same outputs as before\n', ...
         rows (calls));
