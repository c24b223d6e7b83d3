/*
 * Runs dggesa and the linked DGGES on private copies of one pair and compares what they leave
 * behind. A setup fixes the arguments, the constructor of call sizes and fills the arrays from it,
 * and a run overwrites them in place, so each run on a given pair needs a freshly built call. The
 * threshold reaches DGGES through a per-thread variable that run_dgges sets just before the call.
 */
#include "dgges_call.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/arrays.h"
#include "support/measures.h"

namespace dgges_call {
namespace {

// The reference side's rule has three arguments; the threshold comes this way.
thread_local double reference_stake = 1.0;

la_logical reference_rule(const double* alphar, const double* alphai, const double* beta) {
    return delctg(*alphar, *alphai, *beta, reference_stake);
}

}  // namespace

la_int minwrk(la_int n) { return 7 * (n + 1) + 16; }

la_int maxwrk(la_int n, bool ilvsl) {
    la_int w = 7 * (n + 1) + n * lapack::ilaenv(1, "DGEQRF", " ", n, 1, n, 0) + 16;
    // The DORGQR term leaves out the 16, so it wins only when N times its block size exceeds N
    // times DGEQRF's by more than 16. For N = 0 the result is 23, equal to minwrk(0).
    if (ilvsl) w = std::max(w, 7 * (n + 1) + n * lapack::ilaenv(1, "DORGQR", " ", n, 1, n, -1));
    return w;
}

la_int driver_lwork(la_int n) {
    setup p = standard(n);
    p.lwork = -1;
    // A query reads no matrix, so both calls do without a pair; the constructor still gives WORK
    // the one element that takes the answer.
    call ref(p), ours(p);
    ref.run_dgges();
    ours.run_dggesa();
    return std::max(static_cast<la_int>(ref.work[0]), static_cast<la_int>(ours.work[0]));
}

setup standard(la_int n, double stake, char sort) {
    setup p;
    p.n = n;
    p.lda = p.ldb = p.ldvsl = p.ldvsr = std::max<la_int>(1, n);
    p.lwork = minwrk(n);
    p.stake = stake;
    p.sort = sort;
    return p;
}

// alphai and beta copy alphar, which relies on the header declaring alphar before them.
call::call(const setup& p_, const std::vector<double>& a0, const std::vector<double>& b0)
    : p(p_),
      a(arrays::count(p.lda, p.n), sentinel),
      b(arrays::count(p.ldb, p.n), sentinel),
      alphar(std::max<la_int>(p.n, 1), sentinel),
      alphai(alphar),
      beta(alphar),
      vsl(arrays::count(p.ldvsl, p.n), sentinel),
      vsr(arrays::count(p.ldvsr, p.n), sentinel),
      work(std::max<la_int>(p.lwork, 1), sentinel),
      bwork(std::max<la_int>(p.n, 1), int_sentinel) {
    for (la_int j = 0; j < p.n && !a0.empty(); ++j)
        for (la_int i = 0; i < p.n; ++i) {
            a[j * p.lda + i] = a0[j * p.n + i];
            b[j * p.ldb + i] = b0[j * p.n + i];
        }
}

void call::run_dggesa() {
    dggesa(p.jobvsl, p.jobvsr, p.sort, p.rule, p.n, a.data(), p.lda, b.data(), p.ldb, sdim,
           alphar.data(), alphai.data(), beta.data(), vsl.data(), p.ldvsl, vsr.data(), p.ldvsr,
           work.data(), p.lwork, bwork.data(), info, p.stake, 1, 1, 1);
}

void call::run_dgges() {
    reference_stake = p.stake;
    LAPACK_dgges(&p.jobvsl, &p.jobvsr, &p.sort, reference_rule, &p.n, a.data(), &p.lda,
                 b.data(), &p.ldb, &sdim, alphar.data(), alphai.data(), beta.data(), vsl.data(),
                 &p.ldvsl, vsr.data(), &p.ldvsr, work.data(), &p.lwork, bwork.data(), &info);
}

std::vector<double> call::s() const { return arrays::leading_block(a, p.lda, p.n); }
std::vector<double> call::t() const { return arrays::leading_block(b, p.ldb, p.n); }

pair random_pair(int n, std::uint64_t seed, bool isolated) {
    pair pr{measures::random_matrix(n, seed),
            measures::random_matrix(n, seed ^ 0x9e3779b97f4a7c15ULL)};
    // Below order 3, ILO = 2 would lie beyond IHI = N - 1. For N = 3 the loop clears offsets 1, 2
    // and 5, the shared corner at 2 twice.
    if (isolated && n >= 3) {
        for (auto* m : {&pr.a, &pr.b})
            for (int k = 1; k < n; ++k) {
                (*m)[k] = 0.0;                                            // column 1 below the diagonal
                (*m)[static_cast<std::size_t>(k - 1) * n + n - 1] = 0.0;  // row N left of it
            }
    }
    return pr;
}

// Whole arrays are compared, rows beyond N included, so both calls need the same leading
// dimensions. WORK and BWORK are scratch and are left out.
void expect_same_result(const call& x, const call& y) {
    EXPECT_EQ(x.info, y.info);
    EXPECT_EQ(x.sdim, y.sdim);
    EXPECT_TRUE(same_bits(x.a, y.a)) << "S";
    EXPECT_TRUE(same_bits(x.b, y.b)) << "T";
    EXPECT_TRUE(same_bits(x.vsl, y.vsl)) << "Q";
    EXPECT_TRUE(same_bits(x.vsr, y.vsr)) << "Z";
    EXPECT_TRUE(same_bits(x.alphar, y.alphar)) << "ALPHAR";
    EXPECT_TRUE(same_bits(x.alphai, y.alphai)) << "ALPHAI";
    EXPECT_TRUE(same_bits(x.beta, y.beta)) << "BETA";
}

}  // namespace dgges_call
