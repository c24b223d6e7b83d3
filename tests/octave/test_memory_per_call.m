% Calls with complex inputs do not make Octave's resident memory grow:
% valid calls, the error paths and the warning paths, many times over.  A host
% that leaks on some order of our reads would show a steady growth per call.

bound = 40;     % bytes a call; a leaking read order gives some 80 per complex input
calls = 10000;  % a round; each row is measured in two

randn ('state', 7);
[S, T, Q, Z] = pellux (randn (5), randn (5), Inf);
A = complex (randn (5), randn (5));
B = randn (5);
Tnan = T;
Tnan(2,3) = NaN;
% Rows: what is called, its inputs, its error or last warning ('' = none).
cases = {'sortivaf',   {S, T, Q, Z, 5, 1},           '';
         'sortivaf',   {S, Tnan, Q, Z, 5, 1},        'T must not contain Inf or NaN.';
         'sortivaf',   {S, T, Q, Z, 5, 9},           'ILST must be a row number from 1 to 5.';
         'sortivaf',   {S, T, Q, Z, complex(5, 1), 1}, 'The imaginary part of IFST is ignored.';
         'sortivaf_r', {S, T, Q, Z, 5, 1},           'The imaginary part of Z is ignored.';
         'pellux',     {A, B, 1},                    'The imaginary part of A is ignored.';
         'pelluxreal', {A, B, 1},                    'The imaginary part of A is ignored.'};

function b = resident_bytes ()
  text = fileread ('/proc/self/status');
  b = 1024 * str2double (regexp (text, 'VmRSS:\s*(\d+) kB', 'tokens', 'once'){1});
end

function msg = call_many (f, args, count)
  % The message of the last call ('' when it succeeded).
  msg = '';
  for k = 1:count
    try
      [~, ~, ~, ~] = f (args{:});
    catch err
      msg = err.message;
    end
  end
end

warnings = warning ();
unwind_protect
  for c = 1:rows (cases)
    [name, args, expected] = cases{c,:};
    % Once with warnings on: the call takes the path that the row names.
    lastwarn ('');
    evalc ('msg = call_many (str2func (name), args, 1);');
    said = [msg, lastwarn()];
    if ! isempty (msg)
      said = msg(numel (name) + 3:end);
    end
    assert (strcmp (said, expected), '%s, row %d: "%s"', name, c, said);
  end
  warning ('off', 'all');
  for c = 1:rows (cases)
    [name, args, expected] = cases{c,:};
    % Octave's heap settles over the first ten thousand calls or so, and a
    % leak grows in every round: the smaller round is the growth.
    growth = Inf;
    for round = 1:2
      before = resident_bytes ();
      call_many (str2func (name), args, calls);
      growth = min (growth, (resident_bytes () - before) / calls);
    end
    if isempty (expected)
      expected = 'valid call';
    end
    fprintf ('%-11s %-40s %7.1f bytes a call\n', name, expected, growth);
    assert (growth < bound, '%s, row %d: memory grows by %.1f bytes a call', name, c, growth);
  end
unwind_protect_cleanup
  warning (warnings);
end_unwind_protect
