/*
 * Runs zggesmy and the linked LAPACK's ZGGES on equal arguments and compares what they leave
 * behind. A setup fixes the scalar arguments, the call constructor sizes the arrays from it and
 * copies the pair in, and a run method then overwrites those arrays in place. A second run on the
 * same object would therefore start from the first one's output. The two routines differ in how
 * the threshold reaches the rule: zggesmy takes it as an argument, while ZGGES needs a
 * thread-local variable set just before the call.
 */
#include "qz_call.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/arrays.h"
#include "support/measures.h"

namespace qz_call {
namespace {

// The reference side's rule has two arguments; the threshold comes this way.
thread_local double reference_stake = 1.0;

// Reads the threshold when LAPACK calls it, so it must run on the thread that called run_zgges;
// another thread would see its own copy, still 1.0.
la_logical reference_rule(const la_complex* alpha, const la_complex* beta) {
    return delctg(*alpha, *beta, reference_stake);
}

}  // namespace

setup standard(la_int n, double stake, char sort) {
    setup p;
    p.n = n;
    // LAPACK wants leading dimensions of at least 1 even for N = 0. The workspace is 2N, so 6 for
    // N = 3, and 1 for N = 0.
    p.lda = p.ldb = p.ldvsl = p.ldvsr = std::max<la_int>(1, n);
    p.lwork = std::max<la_int>(1, 2 * n);
    p.stake = stake;
    p.sort = sort;
    return p;
}

// Sizes are raised to at least 1 where N or LWORK may be zero or negative, so WORK(1) exists even
// for calls meant to be rejected. p is declared first in the struct, as the other initializers
// read it.
call::call(const setup& p_, const std::vector<la_complex>& a0, const std::vector<la_complex>& b0)
    : p(p_),
      a(arrays::count(p.lda, p.n), sentinel),
      b(arrays::count(p.ldb, p.n), sentinel),
      alpha(std::max<la_int>(p.n, 1), sentinel),
      beta(std::max<la_int>(p.n, 1), sentinel),
      vsl(arrays::count(p.ldvsl, p.n), sentinel),
      vsr(arrays::count(p.ldvsr, p.n), sentinel),
      work(std::max<la_int>(p.lwork, 1), sentinel),
      rwork(8 * static_cast<std::size_t>(std::max<la_int>(p.n, 1)), sentinel.real()),
      bwork(std::max<la_int>(p.n, 1), int_sentinel) {
    // The source has stride N and the target LDA. With N = 3 and LDA = 5 column 2 starts at a[5],
    // and a[3] and a[4] keep the sentinel.
    for (la_int j = 0; j < p.n && !a0.empty(); ++j)
        for (la_int i = 0; i < p.n; ++i) {
            a[j * p.lda + i] = a0[j * p.n + i];
            b[j * p.ldb + i] = b0[j * p.n + i];
        }
}

void call::run_zggesmy() {
    zggesmy(p.jobvsl, p.jobvsr, p.sort, p.rule, p.n, a.data(), p.lda, b.data(), p.ldb, sdim,
            alpha.data(), beta.data(), vsl.data(), p.ldvsl, vsr.data(), p.ldvsr, work.data(),
            p.lwork, rwork.data(), bwork.data(), info, p.stake, 1, 1, 1);
}

void call::run_zgges() {
    reference_stake = p.stake;
    LAPACK_zgges(&p.jobvsl, &p.jobvsr, &p.sort, reference_rule, &p.n, a.data(), &p.lda,
                 b.data(), &p.ldb, &sdim, alpha.data(), beta.data(), vsl.data(), &p.ldvsl,
                 vsr.data(), &p.ldvsr, work.data(), &p.lwork, rwork.data(), bwork.data(),
                 &info);
}

std::vector<la_complex> call::s() const { return arrays::leading_block(a, p.lda, p.n); }
std::vector<la_complex> call::t() const { return arrays::leading_block(b, p.ldb, p.n); }

void expect_same_arrays(const call& x, const call& y) {
    EXPECT_TRUE(same_bits(x.a, y.a)) << "A (S)";
    EXPECT_TRUE(same_bits(x.b, y.b)) << "B (T)";
    EXPECT_TRUE(same_bits(x.vsl, y.vsl)) << "VSL (Q)";
    EXPECT_TRUE(same_bits(x.vsr, y.vsr)) << "VSR (Z)";
    EXPECT_TRUE(same_bits(x.alpha, y.alpha)) << "ALPHA";
    EXPECT_TRUE(same_bits(x.beta, y.beta)) << "BETA";
}

void expect_same_result(const call& x, const call& y) {
    EXPECT_EQ(x.info, y.info);
    EXPECT_EQ(x.sdim, y.sdim);
    expect_same_arrays(x, y);
}

pair random_pair(int n, std::uint64_t seed, bool isolated) {
    pair pr{measures::complexify(measures::random_matrix(n, seed)),
            measures::complexify(measures::random_matrix(n, seed ^ 0x9e3779b97f4a7c15ULL))};
    // For N = 4 this clears elements 1, 2, 3 and 3, 7, 11; the corner is hit twice and the
    // diagonal stays. Orders below 3 come back unchanged.
    if (isolated && n >= 3) {
        for (auto* m : {&pr.a, &pr.b})
            for (int k = 1; k < n; ++k) {
                (*m)[k] = 0.0;                           // column 1 below the diagonal
                (*m)[static_cast<std::size_t>(k - 1) * n + n - 1] = 0.0;  // row N left of it
            }
    }
    return pr;
}

}  // namespace qz_call
