% pellux through Octave: the ordered complex generalized Schur form of a table
% of pairs, checked against Octave's own eig(A, B), then the stake edge cases.
qzt_qz_contract (@pellux, 'modulus');
