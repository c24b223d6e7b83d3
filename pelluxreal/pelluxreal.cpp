// The driver of the pelluxreal command and its selection rule.
#include "pelluxreal/pelluxreal.h"

#include <algorithm>
#include <cmath>

#include "core/storage.h"

namespace {

// DGGES's query never calls its rule, but wants one of its own three-argument form.
la_logical query_rule(const double*, const double*, const double*) { return 0; }

}  // namespace

la_logical delctg(const double& alphar, const double& alphai, const double& beta,
                  const double& stake) {
    const double q = (std::fabs(alphar) + std::fabs(alphai)) / std::fabs(stake);
    return q > std::fabs(beta) ? 1 : 0;
}

la_int pelluxreal(const double* a, const double* b, const double* stake, const la_int& n,
                  double* s, double* t, double* q, double* z) {
    const std::int64_t nn = n;
    // No pair of this order can exist: nothing to order.
    const std::int64_t count = storage::square(nn);
    if (!storage::addressable<double>(count)) return no_storage;
    auto alphar = storage::obtain<double>(nn);
    auto alphai = storage::obtain<double>(nn);
    auto beta = storage::obtain<double>(nn);
    auto bwork = storage::obtain<la_logical>(nn);
    auto answer = storage::obtain<double>(1);
    if (!alphar || !alphai || !beta || !bwork || !answer) return no_storage;

    // An order below 1 copies nothing (its square would not be the size).
    for (std::int64_t k = 0; k < count; ++k) {
        s[k] = a[k];
        t[k] = b[k];
    }

    // A threshold that is not > 0 (NaN included) counts as 1; +Inf stands.
    double effective_stake = stake[0];
    if (!(0.0 < effective_stake)) effective_stake = 1.0;

    // Ask DGGES, then dggesa itself: the linked LAPACK may answer less than
    // dggesa's minimum.  A query that rejects its arguments leaves 0.
    la_int info = 0;
    la_int sdim = 0;
    const la_int query = -1;
    answer[0] = 0.0;
    LAPACK_dgges("v", "v", "s", query_rule, &n, s, &n, t, &n, &sdim, alphar.get(),
                 alphai.get(), beta.get(), q, &n, z, &n, answer.get(), &query, bwork.get(),
                 &info);
    la_int lwork = storage::answered_length(answer[0]);
    answer[0] = 0.0;
    dggesa('v', 'v', 's', delctg, n, s, n, t, n, sdim, alphar.get(), alphai.get(), beta.get(),
           q, n, z, n, answer.get(), query, bwork.get(), info, effective_stake, 1, 1, 1);
    lwork = std::max(lwork, storage::answered_length(answer[0]));
    answer.reset();

    auto work = storage::obtain<double>(lwork);
    if (!work) return no_storage;
    info = 0;
    dggesa('v', 'v', 's', delctg, n, s, n, t, n, sdim, alphar.get(), alphai.get(), beta.get(),
           q, n, z, n, work.get(), lwork, bwork.get(), info, effective_stake, 1, 1, 1);
    return info;
}
