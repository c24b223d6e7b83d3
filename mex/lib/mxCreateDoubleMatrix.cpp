/*
 * Asks the host for a double matrix, complex only when complexity is exactly 1.
 */
#include "mex/lib/bridge.h"

mxArray* bridge::mxCreateDoubleMatrix(const std::size_t& m, const std::size_t& n,
                                      const int& complexity) {
    return ::mxCreateDoubleMatrix(m, n, complexity == 1 ? mxCOMPLEX : mxREAL);
}
