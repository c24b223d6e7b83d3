// The driver of the pellux command and its selection rule.
#include "pellux/pellux.h"

#include <cmath>

#include "core/storage.h"

namespace {

// |x + iy| by the scaled formula of the rule, not a library hypotenuse: two
// equal infinite parts give NaN, and a NaN part propagates.
double modulus(const la_complex& v) {
    const double x = std::fabs(v.real());
    const double y = std::fabs(v.imag());
    if (x < y || std::isunordered(x, y)) {
        const double r = x / y;
        return y * std::sqrt(1.0 + r * r);
    }
    if (x == 0.0) return 0.0;
    const double r = y / x;
    return x * std::sqrt(1.0 + r * r);
}

}  // namespace

la_logical delctg(const la_complex& alpha, const la_complex& beta, const double& stake) {
    const double r = modulus(alpha) / std::fabs(stake);
    return r > modulus(beta) ? 1 : 0;
}

la_int pellux(const double* a, const double* b, const double* stake, const la_int& n,
              la_complex* s, la_complex* t, la_complex* q, la_complex* z) {
    const std::int64_t nn = n;
    // No pair of this order can exist; below it, 2N and 8N fit LAPACK's integer.
    const std::int64_t count = storage::square(nn);
    if (!storage::addressable<la_complex>(count)) return no_storage;
    auto alpha = storage::obtain<la_complex>(nn);
    auto beta = storage::obtain<la_complex>(nn);
    auto work = storage::obtain<la_complex>(2 * nn);
    auto rwork = storage::obtain<double>(8 * nn);
    auto bwork = storage::obtain<la_logical>(nn);
    if (!alpha || !beta || !work || !rwork || !bwork) return no_storage;

    // The complex pair, imaginary parts exactly zero; nothing for N < 1.
    for (std::int64_t k = 0; k < count; ++k) {
        s[k] = la_complex(a[k], 0.0);
        t[k] = la_complex(b[k], 0.0);
    }

    // A threshold that is not > 0 (NaN included) counts as 1.
    double effective_stake = stake[0];
    if (!(effective_stake > 0.0)) effective_stake = 1.0;

    la_int info = 0;
    la_int sdim = 0;
    const la_int lwork = 2 * n;
    zggesmy('v', 'v', 's', delctg, n, s, n, t, n, sdim, alpha.get(), beta.get(), q, n, z, n,
            work.get(), lwork, rwork.get(), bwork.get(), info, effective_stake, 1, 1, 1);
    return info;
}
