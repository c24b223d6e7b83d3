/*
 * Asks the host whether only nonzeros are stored, which rules out dense indexing.
 */
#include "mex/lib/bridge.h"

bool bridge::mxIsSparse(const mxArray* const& a) { return ::mxIsSparse(a); }
