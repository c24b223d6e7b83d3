% The messages of the four commands as an Octave user sees them: the count
% error (Octave puts the command's name in front) and the warning for an
% imaginary part that a command does not read.

count_text = 'Wrong number of outputs and/or inputs: remember to give stake for reordering';
assert (numel (count_text) == 76);

commands = qzt_valid_calls ();
pair = commands{3,2}(1:4);

% Outputs other than four, and too few inputs (the leading ones of a valid call).
for c = 1:rows (commands)
  [name, args] = commands{c,:};
  f = str2func (name);
  expected = [name ': ' count_text];
  calls = [arrayfun(@(k) {k, args}, [0 1 2 3 5], 'UniformOutput', false), ...
           arrayfun(@(k) {4, args(1:k)}, 0:numel (args) - 1, 'UniformOutput', false)];
  for k = 1:numel (calls)
    [nout, a] = calls{k}{:};
    msg = qzt_try (f, nout, a);
    assert (strcmp (msg, expected) && strcmp (lasterr (), expected), ...
            '%s with %d outputs and %d inputs gave "%s"', name, nout, numel (a), msg);
  end
  fprintf ('%-11s count error for %d calls: %s\n', name, numel (calls), msg);
end

% A rejected call assigns nothing.
S2 = 'untouched';
try
  [S2, T2, Q2, Z2] = sortivaf (pair{:}, 1);
end
assert (strcmp (S2, 'untouched') && ! exist ('T2', 'var'));

% An imaginary part that a command ignores draws a warning naming the input
% (no prefix: Octave prints warnings of plug-ins as they stand), and the
% outputs are those of the real parts alone.  An imaginary part of zeros
% draws none.
randn ('state', 5);
X = randn (4);
warn_cases = {'pellux',     1, 'A';     'pellux',     2, 'B';     'pellux',     3, 'stake';
              'pelluxreal', 1, 'A';     'pelluxreal', 2, 'B';     'pelluxreal', 3, 'stake';
              'sortivaf',   5, 'IFST';  'sortivaf',   6, 'ILST';
              'sortivaf_r', 1, 'S';     'sortivaf_r', 2, 'T';     'sortivaf_r', 3, 'Q';
              'sortivaf_r', 4, 'Z';     'sortivaf_r', 5, 'IFST';  'sortivaf_r', 6, 'ILST'};
for c = 1:rows (warn_cases)
  [name, slot, input_name] = warn_cases{c,:};
  args = commands{strcmp(commands(:,1), name), 2};
  f = str2func (name);
  ref = cell (1, 4);
  [ref{:}] = f (args{:});
  given = args;
  given{slot} = complex (args{slot}, X(1:rows (args{slot}), 1:columns (args{slot})));
  out = cell (1, 4);
  lastwarn ('');
  printed = evalc ('[out{:}] = f (given{:});');
  expected = sprintf ('The imaginary part of %s is ignored.', input_name);
  assert (strcmp (lastwarn (), expected), '%s: warning "%s"', name, lastwarn ());
  assert (strncmp (printed, ['warning: ' expected], numel (expected) + 9));
  assert (isequal (out, ref), '%s: the imaginary part of %s changed the outputs', name, input_name);

  given{slot} = complex (args{slot}, zeros (size (args{slot})));
  lastwarn ('');
  [out{:}] = f (given{:});
  assert (isempty (lastwarn ()) && isequal (out, ref), '%s: zero imaginary part of %s', ...
          name, input_name);
  fprintf ('%-11s %-6s warns: %s\n', name, input_name, printed(1:numel (expected) + 9));
end

% A swap that DTGEXC refuses (two equal 2 x 2 blocks cannot be exchanged)
% draws a warning where it leaves the eigenvalues out of the order asked for,
% and the outputs hold the partly reordered pair: moving the first block to
% the end passes the middle one and stops at its twin, before the last block.
randn ('state', 2);
twin = [1 2; -2 1];
S = [twin, randn(2, 5); zeros(2), [3 1; -1 3], randn(2, 3); zeros(2, 4), twin, randn(2, 1); ...
     zeros(1, 6), 7];
[Q, ~] = qr (randn (7));
[Z, ~] = qr (randn (7));
out = cell (1, 4);
lastwarn ('');
printed = evalc ('[out{:}] = sortivaf_r (S, eye (7), Q, Z, 1, 7);');
expected = 'A swap was refused as too ill-conditioned: the outputs hold the partly reordered pair.';
assert (strcmp (lastwarn (), expected), 'refused swap: warning "%s"', lastwarn ());
% Checked as a move to row 3, where it stopped.
fig = qzt_check_move (Q*S*Z', Q*Z', {S, eye(7), Q, Z}, out, 1, 3, 'real');
fprintf ('sortivaf_r refused swap warns: %s (residuals %.3f %.3f N eps)\n', ...
         strtrim (printed(1:numel (expected) + 9)), fig(1:2));
% Without the last block the same refusal leaves the eigenvalues in the order
% asked for, the twins being equal: no warning.
S = S(1:6, 1:6);
[Q, ~] = qr (randn (6));
[Z, ~] = qr (randn (6));
lastwarn ('');
[out{:}] = sortivaf_r (S, eye (6), Q, Z, 1, 5);
assert (isempty (lastwarn ()), 'refused swap of twins: warning "%s"', lastwarn ());
qzt_check_move (Q*S*Z', Q*Z', {S, eye(6), Q, Z}, out, 1, 5, 'real');

% A graded pair whose blocks on the path lie far below the rest moves without
% a warning; one graded beyond what scaling can bring into range draws one.
randn ('state', 3);
S = triu (randn (4) + 1i*randn (4));
T = triu (randn (4) + 1i*randn (4)) + 3*eye (4);
S(1:2, 1:2) *= 1e-200;
T(1:2, 1:2) *= 1e-200;
for c = {{@sortivaf, 'complex', S, T}, {@sortivaf_r, 'real', real(S), real(T)}}
  [f, kind, S0, T0] = c{1}{:};
  lastwarn ('');
  [out{:}] = f (S0, T0, eye (4), eye (4), 1, 2);
  assert (isempty (lastwarn ()), 'graded pair: warning "%s"', lastwarn ());
  fig = qzt_check_move (S0, T0, {S0, T0, eye(4), eye(4)}, out, 1, 2, kind);
  fprintf ('%-11s graded pair moves (residuals %.3f %.3f N eps)\n', func2str (f), fig(1:2));
end
d = 2^-1000;
S = [d, d/2, 2^600; 0, 1.5*d, 0.3; 0, 0, 2];
T = [d, d/5, 0.1; 0, d, 0.4; 0, 0, 1];
lastwarn ('');
printed = evalc ('[out{:}] = sortivaf (S, T, eye (3), eye (3), 1, 2);');
expected = ['The eigenvalues did not arrive in the order asked for, though no swap was ' ...
            'refused: the pair is graded beyond what scaling can bring into LAPACK''s range, ' ...
            'and the outputs hold it as far as it was reordered.'];
assert (strcmp (lastwarn (), expected), 'graded beyond range: warning "%s"', lastwarn ());
qzt_check_form (out{1:2}, 'complex');
fprintf ('sortivaf    graded beyond range warns: %s\n', strtrim (printed(1:numel (expected) + 9)));
