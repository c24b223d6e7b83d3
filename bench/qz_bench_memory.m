function qz_bench_memory (plugin_dir, command, n, layer_csv, out_csv)
  % qz_bench_memory (PLUGIN_DIR, COMMAND, N, LAYER_CSV, OUT_CSV)
  %
  % Peak memory of one call of COMMAND at order N in this Octave process:
  % the resident high-water mark (VmHWM, reset just before the call) above the
  % resident size before it, beside what the arrays of the call add up to:
  % the layer's own arrays (from LAYER_CSV, written by the layer's peak
  % program), the gateway's work arrays and the outputs.  Appends one line to
  % OUT_CSV.  Run it in a fresh process, one command per process, with glibc's
  % mmap threshold fixed (GLIBC_TUNABLES=glibc.malloc.mmap_threshold=131072),
  % so that every large array is mapped for itself and freed memory is
  % returned at once: the resident size then follows the live arrays.
  addpath (plugin_dir);
  % A small call first: the plug-in is loaded and LAPACK and OpenBLAS have
  % made their one-time set-up before the measured call.
  inputs = inputs_of (command, 10);
  [S2, T2, Q2, Z2] = feval (command, inputs{:});
  clear S2 T2 Q2 Z2;
  inputs = inputs_of (command, n);

  f = fopen ("/proc/self/clear_refs", "w");
  reset = f >= 0 && fprintf (f, "5") == 1;
  if (f >= 0)
    fclose (f);
  endif
  before = status_bytes ("VmRSS");
  [S2, T2, Q2, Z2] = feval (command, inputs{:});
  peak = status_bytes ("VmHWM") - before;
  kept = status_bytes ("VmRSS") - before;

  cell_bytes = 8 * n * n;
  switch (command)
    case "pellux"
      layer = "pellux";
      gateway = 4 * 2 * cell_bytes;   % a, b, q, z: interleaved complex
      outputs = 4 * 2 * cell_bytes;   % complex outputs
    case "pelluxreal"
      layer = "pelluxreal";
      gateway = 0;                    % the driver writes into the outputs
      outputs = 4 * cell_bytes;
    case "sortivaf"
      layer = "sortiva_4g";
      gateway = 8 * 2 * cell_bytes;   % ain, bin, qin, zin and a, b, q, z
      outputs = 4 * 2 * cell_bytes;
    case "sortivaf_r"
      layer = "sortiva_r_4g";
      gateway = 0;                    % the copy layer writes into the outputs
      outputs = 4 * cell_bytes;
  endswitch
  work = layer_work (layer_csv, layer, n);
  arrays = work + gateway + outputs;
  printf ("%-11s N = %d: peak %8.1f MB above the resident size before the call%s;\n",
          command, n, peak / 1e6, ifelse_text (reset, "", " (peak not reset)"));
  printf ("            the call's arrays add up to %8.1f MB (layer %.1f + gateway %.1f + outputs %.1f);\n",
          arrays / 1e6, work / 1e6, gateway / 1e6, outputs / 1e6);
  printf ("            after the call Octave holds %8.1f MB more (the outputs)\n", kept / 1e6);
  f = fopen (out_csv, "a");
  fprintf (f, "%s,%d,%.0f,%.0f,%.0f,%.0f,%.0f,%.0f\n", command, n, peak, arrays, work,
           gateway, outputs, kept);
  fclose (f);
endfunction

function inputs = inputs_of (command, n)
  randn ("state", 42 + n);
  switch (command)
    case {"pellux", "pelluxreal"}
      inputs = {randn(n), randn(n), 1.0};
    case "sortivaf"
      % A complex triangular pair with T's diagonal away from 0; the last
      % diagonal entry moves to the top.
      S = triu (complex (randn (n), randn (n)));
      T = triu (complex (randn (n), randn (n)));
      T(1:n+1:end) = 1 + abs (T(1:n+1:end));
      inputs = {S, T, complex(randn(n), randn(n)), complex(randn(n), randn(n)), n, 1};
    case "sortivaf_r"
      S = triu (randn (n));
      T = triu (randn (n));
      T(1:n+1:end) = 1 + abs (T(1:n+1:end));
      inputs = {S, T, randn(n), randn(n), n, 1};
  endswitch
endfunction

function b = status_bytes (key)
  text = fileread ("/proc/self/status");
  tok = regexp (text, [key ":\\s*(\\d+) kB"], "tokens", "once");
  b = 1024 * str2double (tok{1});
endfunction

% The layer's own arrays at order n, as its peak program reported them.
function w = layer_work (file, layer, n)
  w = NaN;
  f = fopen (file, "r");
  if (f < 0)
    return;
  endif
  c = textscan (f, "%s %f %f %f %f %f", "Delimiter", ",");
  fclose (f);
  k = find (strcmp (c{1}, layer) & c{2} == n, 1, "last");
  if (! isempty (k))
    w = c{4}(k);
  endif
endfunction

function t = ifelse_text (condition, yes, no)
  if (condition)
    t = yes;
  else
    t = no;
  endif
endfunction
