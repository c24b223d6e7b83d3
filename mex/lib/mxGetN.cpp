/*
 * Forwards to the host's column count, which multiplies all dimensions after the first.
 */
#include "mex/lib/bridge.h"

std::size_t bridge::mxGetN(const mxArray* const& a) { return ::mxGetN(a); }
