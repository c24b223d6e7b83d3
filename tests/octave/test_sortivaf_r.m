% sortivaf_r through Octave: round trips pelluxreal -> sortivaf_r and
% Octave's qz -> sortivaf_r, moving 1 x 1 and 2 x 2 blocks across the pair.
qzt_reorder_contract (@sortivaf_r, 'real');
