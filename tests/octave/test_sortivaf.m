% sortivaf through Octave: round trips pellux -> sortivaf and Octave's qz ->
% sortivaf, moving eigenvalues across the whole pair, and a real pair.
qzt_reorder_contract (@sortivaf, 'complex');
