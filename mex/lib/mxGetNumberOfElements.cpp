/*
 * Asks the host for the product of all dimensions, 0 when empty.
 */
#include "mex/lib/bridge.h"

std::size_t bridge::mxGetNumberOfElements(const mxArray* const& a) {
    return ::mxGetNumberOfElements(a);
}
