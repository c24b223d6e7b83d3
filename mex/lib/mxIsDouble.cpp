/*
 * Asks the host about the element class alone; sparse double arrays pass too.
 */
#include "mex/lib/bridge.h"

bool bridge::mxIsDouble(const mxArray* const& a) { return ::mxIsDouble(a); }
