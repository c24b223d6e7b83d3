/*
 * Gives the address of the real data itself, so writes change the array.
 */
#include "mex/lib/bridge.h"

double* bridge::mxGetPr(const mxArray* const& a) { return ::mxGetPr(a); }
