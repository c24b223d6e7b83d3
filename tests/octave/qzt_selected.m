function sel = qzt_selected (lambda, stake, measure)
  % Which eigenvalues pass the stake test: size > stake, where size is
  % |lambda| ('modulus') or |Re| + |Im| ('sum'), and a stake that is not
  % greater than 0 (or is NaN) counts as 1.  Only the first element counts.
  s = real (stake(1));
  if ! (s > 0)
    s = 1;
  end
  if strcmp (measure, 'modulus')
    magnitude = abs (lambda);
  else
    magnitude = abs (real (lambda)) + abs (imag (lambda));
  end
  sel = magnitude > s;
end
