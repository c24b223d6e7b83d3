/*
 * Joins split data into interleaved complex elements; the null test comes first because a real
 * array has no pi to index.
 */
#include "mex/lib/bridge.h"

void bridge::mxCopyPtrToComplex16(const double* const& pr, const double* const& pi,
                                  la_complex* y, const std::int64_t& count) {
    if (pi == nullptr) {
        for (std::int64_t k = 0; k < count; ++k) y[k] = la_complex(pr[k], 0.0);
        return;
    }
    for (std::int64_t k = 0; k < count; ++k) y[k] = la_complex(pr[k], pi[k]);
}
