function moves = qzt_moves (S, T)
  % A table of moves {[IFST ILST], ...} across a Schur pair: first to last,
  % last to first, within the middle both ways, a block to its own place, and
  % fractional positions; where 2 x 2 blocks exist, positions on their second
  % rows too, and the two rows of one block (its own place).
  n = rows (S);
  [~, first, len] = qzt_blocks (S, T);
  nb = numel (first);
  a = first(max (1, round (nb / 3)));
  b = first(max (1, round (2 * nb / 3)));
  moves = {[1 n], [n 1], [a b], [b a], [a a], [min(n, 2.9), n + 0.7]};
  pairs = find (len == 2);
  if ! isempty (pairs)
    second = first(pairs) + 1;  % a second row stands for its block
    moves(end+1:end+3) = {[second(end) 1], [1 second(ceil(end / 2))], [second(1) - 1, second(1)]};
  end
  moves = num2cell (unique (cell2mat (moves'), 'rows', 'stable'), 2)';
end
