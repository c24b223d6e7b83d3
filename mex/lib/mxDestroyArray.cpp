/*
 * Destroys an array through the host; the caller's handle stays set and must be cleared there.
 */
#include "mex/lib/bridge.h"

void bridge::mxDestroyArray(mxArray* const& a) { ::mxDestroyArray(a); }
