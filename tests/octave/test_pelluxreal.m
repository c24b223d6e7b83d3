% pelluxreal through Octave: the ordered real generalized Schur form of a
% table of pairs, checked against Octave's own eig(A, B) under the rule
% |Re| + |Im| > stake, then the stake edge cases.
qzt_qz_contract (@pelluxreal, 'sum');
