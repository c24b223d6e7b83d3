function qz_bench (plugin_dir, direct_dir, results_dir, orders)
  % qz_bench (PLUGIN_DIR, DIRECT_DIR, RESULTS_DIR [, ORDERS])
  %
  % Times the four commands through Octave, each beside the same work done by
  % LAPACK directly in this process (the plug-in qzb_direct in DIRECT_DIR) and,
  % for the QZ commands, beside Octave's own qz + ordqz.  The sides are timed
  % in rounds, one batch of calls of each side per round in rotating order, so
  % that the drift of the machine hits all alike; a ratio is the median over
  % blocks of rounds in which each side takes each place once.  Prints the
  % tables, writes RESULTS_DIR/octave_*.csv
  % and draws RESULTS_DIR/timings.png with the layer benchmarks' results
  % (RESULTS_DIR/bench_*.csv) beside them.
  if (nargin < 4)
    orders = [5 10 50 100 200 500];
  endif
  addpath (plugin_dir);
  addpath (direct_dir);
  stake = 1.0;
  % Rounds per order: as many as fit about this many seconds, at least two
  % blocks of them.
  budget = 8;

  forms = time_qz ("pellux", orders, stake, budget, results_dir);
  time_moves ("sortivaf", "ztgexc", forms, budget, results_dir);
  forms = time_qz ("pelluxreal", orders, stake, budget, results_dir);
  time_moves ("sortivaf_r", "dtgexc", forms, budget, results_dir);
  draw_timings (results_dir);
endfunction

% ---------------------------------------------------------------- QZ commands

function forms = time_qz (command, orders, stake, budget, results_dir)
  complex_form = strcmp (command, "pellux");
  if (complex_form)
    lapack = "zgges";
    octave_side = "qz(complex(A), complex(B)) + ordqz";
  else
    lapack = "dgges";
    octave_side = "qz(A, B) + ordeig + ordqz";
  endif
  printf ("\n%s in Octave: against %s called directly in the same process, and\n", command, upper (lapack));
  printf ("against %s selecting by the same rule\n", octave_side);
  printf ("  per call: medians over rounds; ratios: medians over blocks of rounds in which\n");
  printf ("  each side takes each place once\n\n");
  printf ("      N rounds    %-10s  %-10s  %-10s  %8s  %8s\n", command, ["direct " upper(lapack)], "qz+ordqz", "/direct", "/qz+ordqz");
  table = [];
  forms = cell (numel (orders), 1);
  for i = 1:numel (orders)
    n = orders(i);
    randn ("state", 100 + n);
    A = randn (n);
    B = randn (n);
    ours = @(k) time_command (command, k, A, B, stake);
    direct = @(k) qzb_direct (lapack, k, A, B, stake);
    if (complex_form)
      theirs = @(k) time_octave_complex (k, A, B, stake);
    else
      theirs = @(k) time_octave_real (k, A, B, stake);
    endif
    % The first call sizes the batches and gives the reordering commands
    % their input.
    t0 = tic ();
    [S, T, Q, Z] = feval (command, A, B, stake);
    once = toc (t0);
    forms{i} = {S, T, Q, Z};
    [t, k, rounds] = rounds_of ({ours, direct, theirs}, once, budget);
    r_direct = block_ratio (t, 1, 2);
    r_octave = block_ratio (t, 1, 3);
    m = median (t, 1);
    printf ("%7d %6d  %s  %s  %s  %8.3f  %8.3f\n", n, rounds, pretty (m(1)), pretty (m(2)), pretty (m(3)), r_direct, r_octave);
    table(end+1,:) = [n, rounds, k, m, r_direct, r_octave];
  endfor
  write_csv (fullfile (results_dir, ["octave_" command ".csv"]),
             "n,rounds,batch,ours_s,direct_s,octave_s,ratio_direct,ratio_octave", table);
endfunction

function t = time_command (command, k, A, B, stake)
  f = str2func (command);
  t0 = tic ();
  for i = 1:k
    [S, T, Q, Z] = f (A, B, stake);
  endfor
  t = toc (t0) / k;
endfunction

% Octave's way to the same ordered complex form: the QZ of the complex pair,
% the selection |lambda| > stake from its diagonal, the reordering.
function t = time_octave_complex (k, A, B, stake)
  t0 = tic ();
  for i = 1:k
    [AA, BB, Q, Z] = qz (complex (A), complex (B));
    select = abs (diag (AA) ./ diag (BB)) > stake;
    [AA, BB, Q, Z] = ordqz (AA, BB, Q, Z, select);
  endfor
  t = toc (t0) / k;
endfunction

% Octave's way to the same ordered real form: the real QZ, the eigenvalues in
% the order of its diagonal blocks, the selection |Re| + |Im| > stake, the
% reordering (ordqz moves a 2 x 2 block when either of its two is selected;
% both are, since a conjugate pair has the same |Re| + |Im|).
function t = time_octave_real (k, A, B, stake)
  t0 = tic ();
  for i = 1:k
    [AA, BB, Q, Z] = qz (A, B);
    lambda = ordeig (AA, BB);
    select = abs (real (lambda)) + abs (imag (lambda)) > stake;
    [AA, BB, Q, Z] = ordqz (AA, BB, Q, Z, select);
  endfor
  t = toc (t0) / k;
endfunction

% ---------------------------------------------------------- reordering commands

function time_moves (command, lapack, forms, budget, results_dir)
  printf ("\n%s in Octave: against %s called directly in the same process (on a\n", command, upper (lapack));
  printf ("copy of the form); Octave has no command of its own for one move\n");
  printf ("  short: the block after the first to row 1; long: row N to row 1\n");
  printf ("  per call: medians over rounds; ratio: median over blocks of two rounds\n\n");
  printf ("      N  move rounds    %-10s  %-10s  %8s\n", command, ["direct " upper(lapack)], "/direct");
  table = [];
  for i = 1:numel (forms)
    [S, T, Q, Z] = forms{i}{:};
    n = rows (S);
    % The first block is 2 x 2 where the real form has a subdiagonal entry.
    first_block = 1 + (n > 1 && S(2,1) != 0);
    moves = {"short", min(first_block + 1, n), 1; "long", n, 1};
    for j = 1:rows (moves)
      [name, ifst, ilst] = moves{j,:};
      [~, info] = qzb_direct (lapack, 1, S, T, Q, Z, ifst, ilst);
      if (info != 0)
        printf ("  (N = %d, %s move: %s reports INFO = %d)\n", n, name, upper (lapack), info);
      endif
      ours = @(k) time_move (command, k, S, T, Q, Z, ifst, ilst);
      direct = @(k) qzb_direct (lapack, k, S, T, Q, Z, ifst, ilst);
      [t, k, rounds] = rounds_of ({ours, direct}, ours (1), budget);
      r = block_ratio (t, 1, 2);
      m = median (t, 1);
      printf ("%7d %5s %6d  %s  %s  %8.3f\n", n, name, rounds, pretty (m(1)), pretty (m(2)), r);
      table(end+1,:) = [n, j, rounds, k, m, r];
    endfor
  endfor
  write_csv (fullfile (results_dir, ["octave_" command ".csv"]),
             "n,move,rounds,batch,ours_s,direct_s,ratio_direct", table);
endfunction

function t = time_move (command, k, S, T, Q, Z, ifst, ilst)
  f = str2func (command);
  t0 = tic ();
  for i = 1:k
    [S2, T2, Q2, Z2] = f (S, T, Q, Z, ifst, ilst);
  endfor
  t = toc (t0) / k;
endfunction

% ------------------------------------------------------------------- timing

% Times the sides SIDES{j}(k) (each returns the seconds of one call, the mean
% of a batch of k) in rounds, in rotating order: in a block of as many rounds
% as sides, each side takes each place once.  ONCE, the time of one call of
% the first side, sizes the batches to at least 5 ms of it; the blocks fill
% BUDGET seconds, at least 2 of them.
function [t, k, rounds] = rounds_of (sides, once, budget)
  m = numel (sides);
  k = max (1, ceil (0.005 / once));
  blocks = min (ceil (200 / m), max (2, floor (budget / (m * m * k * once))));
  rounds = m * blocks;
  t = zeros (rounds, m);
  for r = 1:rounds
    for j = circshift (1:m, [0, 1 - r])
      t(r,j) = sides{j}(k);
    endfor
  endfor
endfunction

% The median over blocks of the block's time of side I over that of side J:
% a steady drift of the machine's speed cancels within a block.
function r = block_ratio (t, i, j)
  m = columns (t);
  b = reshape (t(:, [i j]), m, [], 2);
  r = median (sum (b(:,:,1), 1) ./ sum (b(:,:,2), 1));
endfunction

function s = pretty (seconds)
  if (seconds < 1e-3)
    s = sprintf ("%7.1f us", seconds * 1e6);
  elseif (seconds < 1)
    s = sprintf ("%7.2f ms", seconds * 1e3);
  else
    s = sprintf ("%7.3f s ", seconds);
  endif
endfunction

function write_csv (file, header, table)
  f = fopen (file, "w");
  fprintf (f, "%s\n", header);
  fprintf (f, [repmat("%.9g,", 1, columns (table) - 1) "%.9g\n"], table.');
  fclose (f);
endfunction

% ------------------------------------------------------------------ picture

% The layer benchmark's rows of one layer: [n, ours_s, direct_s].
function v = layer_times (results_dir, file, layer)
  v = zeros (0, 3);
  f = fopen (fullfile (results_dir, file), "r");
  if (f < 0)
    return;
  endif
  fgetl (f);
  c = textscan (f, "%s %f %f %f %f %f %f %f", "Delimiter", ",");
  fclose (f);
  keep = strcmp (c{1}, layer);
  v = [c{2}(keep), c{4}(keep), c{5}(keep)];
endfunction

function v = octave_times (results_dir, command)
  file = fullfile (results_dir, ["octave_" command ".csv"]);
  if (exist (file, "file"))
    v = dlmread (file, ",", 1, 0);
  else
    v = [];
  endif
endfunction

function draw_timings (results_dir)
  % Headless, only gnuplot can print (Debian: gnuplot-nox or gnuplot-qt,
  % which octave recommends).
  if (! any (strcmp (available_graphics_toolkits (), "gnuplot")))
    printf ("\nno picture: Octave's gnuplot toolkit is not available (install gnuplot)\n");
    return;
  endif
  graphics_toolkit ("gnuplot");
  warning ("off", "Octave:gnuplot-graphics");
  f = figure ("visible", "off", "paperunits", "inches", "paperposition", [0 0 12 9]);
  panels = {"pellux", "pellux", "ZGGES", "bench_pellux.csv";
            "pelluxreal", "pelluxreal", "DGGES", "bench_pelluxreal.csv"};
  for p = 1:2
    [command, layer, lapack, file] = panels{p,:};
    subplot (2, 2, p);
    c = layer_times (results_dir, file, layer);
    o = octave_times (results_dir, command);
    h = [];
    names = {};
    if (! isempty (c))
      h(end+1) = loglog (c(:,1), c(:,2), "o-b");  hold on;
      h(end+1) = loglog (c(:,1), c(:,3), "s--k");
      names(end+1:end+2) = {[layer " layer (C++)"], [lapack " direct (C++)"]};
    endif
    if (! isempty (o))
      h(end+1) = loglog (o(:,1), o(:,4), "o-r");  hold on;
      h(end+1) = loglog (o(:,1), o(:,5), "s--m");
      h(end+1) = loglog (o(:,1), o(:,6), "d-g");
      names(end+1:end+3) = {[command " in Octave"], [lapack " direct in Octave"], "qz + ordqz in Octave"};
    endif
    finish_panel (h, names, command, "southeast");
  endfor
  panels = {"sortivaf", "sortiva_4g", "ZTGEXC", "bench_sortiva_4g.csv";
            "sortivaf_r", "sortiva_r_4g", "DTGEXC", "bench_sortiva_r_4g.csv"};
  moves = {"short", "long"};
  for p = 1:2
    [command, layer, lapack, file] = panels{p,:};
    subplot (2, 2, 2 + p);
    o = octave_times (results_dir, command);
    h = [];
    names = {};
    for j = 1:2
      style = {"-", ":"}{j};
      c = layer_times (results_dir, file, [layer "/" moves{j}]);
      if (! isempty (c))
        h(end+1) = loglog (c(:,1), c(:,2), ["o" style "b"]);  hold on;
        h(end+1) = loglog (c(:,1), c(:,3), ["s" style "k"]);
        names(end+1:end+2) = {[layer " " moves{j} " (C++)"], [lapack " " moves{j} " (C++)"]};
      endif
      if (! isempty (o))
        keep = o(:,2) == j;
        h(end+1) = loglog (o(keep,1), o(keep,5), ["o" style "r"]);  hold on;
        h(end+1) = loglog (o(keep,1), o(keep,6), ["s" style "m"]);
        names(end+1:end+2) = {[command " " moves{j} " in Octave"], [lapack " " moves{j} " in Octave"]};
      endif
    endfor
    finish_panel (h, names, [command " (one move)"], "northwest");
  endfor
  print (f, "-dpng", "-r100", fullfile (results_dir, "timings.png"));
  close (f);
  printf ("\nwrote %s\n", fullfile (results_dir, "timings.png"));
endfunction

function finish_panel (h, names, name, where)
  grid on;
  xlabel ("N");
  ylabel ("seconds per call");
  title (name, "interpreter", "none");
  if (! isempty (h))
    legend (h, names, "location", where, "interpreter", "none", "fontsize", 7);
  endif
  hold off;
endfunction
