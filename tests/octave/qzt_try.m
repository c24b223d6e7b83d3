function [msg, out] = qzt_try (f, nout, args)
  % Calls f(args{:}) with nout outputs.  msg is the error message a user sees
  % ('' when the call succeeds); out holds the outputs of a successful call.
  out = cell (1, nout);
  msg = '';
  try
    if nout == 0
      f (args{:});
    else
      [out{:}] = f (args{:});
    end
  catch err
    msg = err.message;
  end
end
