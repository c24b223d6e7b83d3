// The direct LAPACK calls that the layers are measured against.
#include "bench/direct.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "pellux/pellux.h"
#include "pelluxreal/pelluxreal.h"

namespace direct {

namespace {

// n is widened before the multiplication, so n = 50000 gives 2500000000 instead of overflowing a
// 32-bit product.
std::int64_t square(la_int n) { return static_cast<std::int64_t>(n) * n; }

// LAPACK's rules take no threshold: the threshold of the call in progress.
// One call at a time, as the layers themselves run.
double rule_stake = 1.0;

// LAPACK passes only the eigenvalue as alpha / beta, so the threshold has to come in through
// rule_stake. A nonzero answer moves the eigenvalue to the leading block of the Schur form.
la_logical complex_rule(const la_complex* alpha, const la_complex* beta) {
    return delctg(*alpha, *beta, rule_stake);
}

// The eigenvalue arrives as (alphar + i alphai) / beta. For a complex pair DGGES keeps both
// members together if either one is selected.
la_logical real_rule(const double* alphar, const double* alphai, const double* beta) {
    return delctg(*alphar, *alphai, *beta, rule_stake);
}

}  // namespace

la_int zgges(la_int n, const double* a, const double* b, double stake, la_complex* s,
             la_complex* t, la_complex* q, la_complex* z) {
    // ZGGES overwrites its matrix arguments, so it works on copies and a and b stay intact for the
    // next timed call.
    for (std::int64_t k = 0; k < square(n); ++k) {
        s[k] = la_complex(a[k], 0.0);
        t[k] = la_complex(b[k], 0.0);
    }
    // Must be set before the LAPACK call, since complex_rule reads it while ZGGES runs.
    rule_stake = stake;
    std::vector<la_complex> alpha(n), beta(n), work(2 * static_cast<std::size_t>(n));
    std::vector<double> rwork(8 * static_cast<std::size_t>(n));
    std::vector<la_logical> bwork(n);
    const la_int lwork = 2 * n;
    la_int sdim = 0, info = 0;
    LAPACK_zgges("V", "V", "S", complex_rule, &n, s, &n, t, &n, &sdim, alpha.data(),
                 beta.data(), q, &n, z, &n, work.data(), &lwork, rwork.data(), bwork.data(),
                 &info);
    return info;
}

namespace {

// With LWORK = -1 DGGES only writes the wanted length into the first element of WORK, here
// `answer`, and leaves the matrices alone. That is why dgges can ask after s and t have been
// filled.
la_int dgges_answer(la_int n, double* s, double* t, double* q, double* z, double* alphar,
                    double* alphai, double* beta, la_logical* bwork) {
    double answer = 0.0;
    const la_int query = -1;
    la_int sdim = 0, info = 0;
    LAPACK_dgges("V", "V", "S", real_rule, &n, s, &n, t, &n, &sdim, alphar, alphai, beta, q,
                 &n, z, &n, &answer, &query, bwork, &info);
    return static_cast<la_int>(answer);
}

}  // namespace

la_int dgges_workspace(la_int n, double* s, double* t, double* q, double* z) {
    std::vector<double> alphar(n), alphai(n), beta(n);
    std::vector<la_logical> bwork(n);
    return dgges_answer(n, s, t, q, z, alphar.data(), alphai.data(), beta.data(), bwork.data());
}

la_int dgges(la_int n, const double* a, const double* b, double stake, double* s, double* t,
             double* q, double* z) {
    std::copy_n(a, square(n), s);
    std::copy_n(b, square(n), t);
    rule_stake = stake;
    std::vector<double> alphar(n), alphai(n), beta(n);
    std::vector<la_logical> bwork(n);
    // The query is repeated in every call, so its cost counts in the direct side's time; the
    // eigenvalue arrays and bwork serve the real call again.
    const la_int lwork =
        dgges_answer(n, s, t, q, z, alphar.data(), alphai.data(), beta.data(), bwork.data());
    std::vector<double> work(lwork);
    la_int sdim = 0, info = 0;
    LAPACK_dgges("V", "V", "S", real_rule, &n, s, &n, t, &n, &sdim, alphar.data(),
                 alphai.data(), beta.data(), q, &n, z, &n, work.data(), &lwork, bwork.data(),
                 &info);
    return info;
}

la_int ztgexc(la_int n, const la_complex* s, const la_complex* t, const la_complex* q,
              const la_complex* z, la_int ifst, la_int ilst, la_complex* s2, la_complex* t2,
              la_complex* q2, la_complex* z2) {
    std::copy_n(s, square(n), s2);
    std::copy_n(t, square(n), t2);
    std::copy_n(q, square(n), q2);
    std::copy_n(z, square(n), z2);
    const la_logical wanted = 1;
    la_int info = 0;
    // Rows count from 1. ZTGEXC may write to ilst, which is harmless because it is this function's
    // own copy.
    LAPACK_ztgexc(&wanted, &wanted, &n, s2, &n, t2, &n, q2, &n, z2, &n, &ifst, &ilst, &info);
    return info;
}

la_int dtgexc_workspace(la_int n, double* s, double* t, double* q, double* z, la_int ifst,
                        la_int ilst, la_int& info) {
    const la_logical wanted = 1;
    const la_int query = -1;
    double answer = 0.0;
    info = 0;
    LAPACK_dtgexc(&wanted, &wanted, &n, s, &n, t, &n, q, &n, z, &n, &ifst, &ilst, &answer,
                  &query, &info);
    return static_cast<la_int>(answer);
}

la_int dtgexc(la_int n, const double* s, const double* t, const double* q, const double* z,
              la_int ifst, la_int ilst, double* s2, double* t2, double* q2, double* z2) {
    std::copy_n(s, square(n), s2);
    std::copy_n(t, square(n), t2);
    std::copy_n(q, square(n), q2);
    std::copy_n(z, square(n), z2);
    la_int info = 0;
    // ifst and ilst go in by value, so the move below starts from the caller's rows whatever the
    // query does to them.
    const la_int lwork = dtgexc_workspace(n, s2, t2, q2, z2, ifst, ilst, info);
    if (info != 0) return info;
    std::vector<double> work(lwork);
    const la_logical wanted = 1;
    // INFO = 1 means that a swap was refused as too ill-conditioned; s2, t2, q2 and z2 then hold a
    // partly reordered form.
    LAPACK_dtgexc(&wanted, &wanted, &n, s2, &n, t2, &n, q2, &n, z2, &n, &ifst, &ilst,
                  work.data(), &lwork, &info);
    return info;
}

}  // namespace direct
