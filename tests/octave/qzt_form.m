function pair = qzt_form (A, B, kind, source)
  % A generalized Schur pair {S, T, Q, Z} of (A, B) with A = Q*S*Z': complex
  % or real ('kind'), from our QZ command ('ours', stake 1) or from Octave's
  % own qz ('octave', whose Q*A*Z = S makes its Q our Q').
  pair = cell (1, 4);
  if strcmp (source, 'ours')
    if strcmp (kind, 'complex')
      [pair{:}] = pellux (A, B, 1);
    else
      [pair{:}] = pelluxreal (A, B, 1);
    end
    return;
  end
  if strcmp (kind, 'complex')
    A = complex (A);
    B = complex (B);
  end
  [S, T, Q, Z] = qz (A, B);
  pair = {S, T, Q', Z};
end
