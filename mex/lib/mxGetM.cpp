/*
 * Forwards to the host's row count; the leading :: prevents a call to itself.
 */
#include "mex/lib/bridge.h"

std::size_t bridge::mxGetM(const mxArray* const& a) { return ::mxGetM(a); }
