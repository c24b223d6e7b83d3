/*
 * Splits interleaved complex elements into two arrays; both must exist, since neither address is
 * tested.
 */
#include "mex/lib/bridge.h"

void bridge::mxCopyComplex16ToPtr(const la_complex* y, double* const& pr, double* const& pi,
                                  const std::int64_t& count) {
    for (std::int64_t k = 0; k < count; ++k) {
        pr[k] = y[k].real();
        pi[k] = y[k].imag();
    }
}
