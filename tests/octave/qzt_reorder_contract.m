function qzt_reorder_contract (f, kind)
  % Round trips of a reordering command f (@sortivaf with 'complex',
  % @sortivaf_r with 'real'): Schur pairs from the matching QZ command and from
  % Octave's own qz (whose Q is the conjugate transpose of ours), each with a
  % table of moves across the pair.  Prints one line per move.
  randn ('state', 31);
  sources = {};
  for n = [1 2 50 200]
    A = randn (n);
    B = randn (n);
    sources(end+1,:) = {sprintf('QZ command, random N=%d', n), A, B, qzt_form(A, B, kind, 'ours')};
  end
  A = randn (20);
  B = randn (20);
  B(:, [4 11]) = 0;
  sources(end+1,:) = {'QZ command, B with 2 zero columns N=20', A, B, qzt_form(A, B, kind, 'ours')};
  A = randn (30);
  B = randn (30);
  sources(end+1,:) = {'Octave qz, random N=30', A, B, qzt_form(A, B, kind, 'octave')};
  if strcmp (kind, 'complex')
    % A real pair (S, T, Q, Z): its imaginary part counts as zero.
    [Q, ~] = qr (randn (8));
    [Z, ~] = qr (randn (8));
    S = triu (randn (8));
    T = triu (randn (8)) + 2*eye (8);
    sources(end+1,:) = {'real triangular pair N=8', Q*S*Z', Q*T*Z', {S, T, Q, Z}};
  end

  fprintf ('%-40s %12s %9s %9s %9s %9s %9s\n', 'pair', 'IFST->ILST', 'res A', 'res B', ...
           'unit Q', 'unit Z', 'eig dist');
  for c = 1:rows (sources)
    [name, A, B, in] = sources{c,:};
    for m = qzt_moves (in{1:2})
      [ifst, ilst] = deal (m{1}(1), m{1}(2));
      in0 = cellfun (@(x) x .* 1, in, 'UniformOutput', false);  % copies, not shared data
      out = cell (1, 4);
      lastwarn ('');
      [out{:}] = f (in{:}, ifst, ilst);
      assert (isempty (lastwarn ()), '%s, %g -> %g: warning %s', name, ifst, ilst, lastwarn ());
      assert (isequal (in, in0), '%s: an input changed', name);
      fig = qzt_check_move (A, B, in, out, ifst, ilst, kind);
      fprintf ('%-40s %5g->%-6g %9.3f %9.3f %9.3f %9.3f %9.2e\n', name, ifst, ilst, fig);
    end
  end

  % Inputs after the sixth are ignored; only the first element of a position counts.
  [name, A, B, in] = sources{3,:};
  ref = cell (1, 4);
  out = cell (1, 4);
  [ref{:}] = f (in{:}, 3, 40);
  [out{:}] = f (in{:}, [3 1], [40 2 7], 'ignored', {1});
  assert (isequal (out, ref), 'extra inputs or position elements changed the outputs');
end
