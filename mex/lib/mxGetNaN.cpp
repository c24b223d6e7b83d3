/*
 * Fetches the host's own NaN value; no array is involved.
 */
#include "mex/lib/bridge.h"

double bridge::mxGetNaN() { return ::mxGetNaN(); }
