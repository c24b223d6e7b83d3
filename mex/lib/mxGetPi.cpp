/*
 * Gives the address of the imaginary data, to be tested for null before indexing.
 */
#include "mex/lib/bridge.h"

double* bridge::mxGetPi(const mxArray* const& a) { return ::mxGetPi(a); }
