/*
 * Asks the host for the dimension count, 2 for an ordinary matrix.
 */
#include "mex/lib/bridge.h"

std::size_t bridge::mxGetNumberOfDimensions(const mxArray* const& a) {
    return ::mxGetNumberOfDimensions(a);
}
