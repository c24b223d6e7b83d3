// dggesa against the linked LAPACK's own DGGES on scaled pairs, where the two
// still agree bit for bit, and where they part: DGGES turns a purely imaginary
// pair of a scaled pair into NaN, and (a release after 3.0) checks its
// arguments differently.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "dgges_call.h"
#include "support/scaled_pairs.h"
#include "support/xerbla_recorder.h"

namespace {

using dgges_call::call;
using dgges_call::expect_same_result;
using dgges_call::same_bits;
using dgges_call::setup;

// Runs dggesa and DGGES on the same pair with the same arguments.
struct both {
    call ours, ref;
    both(const setup& p, const dgges_call::pair& pr) : ours(p, pr.a, pr.b), ref(p, pr.a, pr.b) {
        ours.run_dggesa();
        ref.run_dgges();
    }
};

// |Re| + |Im| of eigenvalue i, the size that the rule compares.
double rule_size(const call& run, la_int i) {
    return (std::fabs(run.alphar[i]) + std::fabs(run.alphai[i])) / std::fabs(run.beta[i]);
}

// A stake that leaves work for the reordering, judged on the rule's sizes.
double stake_to_reorder(const dgges_call::pair& pr, la_int n) {
    call unsorted(dgges_call::standard(n, 1.0, 'N'), pr.a, pr.b);
    unsorted.run_dggesa();
    std::vector<double> m;
    for (la_int i = 0; i < n; ++i) m.push_back(rule_size(unsorted, i));
    return scaled_pairs::stake_to_reorder(m);
}

// The pair with largest entry moduli exactly amax and bmax.
dgges_call::pair pair_with_norms(int n, std::uint64_t seed, double amax, double bmax) {
    auto pr = dgges_call::random_pair(n, seed);
    scaled_pairs::scale_largest_to(pr.a, amax);
    scaled_pairs::scale_largest_to(pr.b, bmax);
    return pr;
}

// The safe scaling range of dggesa in IEEE double.
const double smlnum = std::ldexp(1.0, -459);
const double bignum = std::ldexp(1.0, 459);

struct scaling_case {
    const char* what;
    double amax, bmax;
    // The scaled pair's eigenvalues are of order one, so the reordering can
    // swap them; otherwise they all lie near 0 or infinity in the chordal
    // metric and DTGSEN refuses the swaps, in DGGES as in dggesa.
    bool reorders;
};

void PrintTo(const scaling_case& c, std::ostream* os) { *os << c.what; }

class DggesaScaling : public ::testing::TestWithParam<scaling_case> {};

TEST_P(DggesaScaling, BitEqualToDggesSelectingInTheCallersUnits) {
    const scaling_case& c = GetParam();
    for (la_int n : {5, 17, 33}) {
        SCOPED_TRACE(::testing::Message() << "N = " << n);
        const auto pr = pair_with_norms(n, 500 + n, c.amax, c.bmax);
        const double stake = c.reorders ? stake_to_reorder(pr, n) : c.amax / c.bmax;
        setup p = dgges_call::standard(n, stake);
        p.lwork = dgges_call::driver_lwork(n);
        both r(p, pr);
        expect_same_result(r.ours, r.ref);
        if (!c.reorders) continue;

        // The rule saw the eigenvalues as the caller's pair has them.
        EXPECT_EQ(r.ours.info, 0);
        EXPECT_GT(r.ours.sdim, 0);
        EXPECT_LT(r.ours.sdim, n);
        for (la_int i = 0; i < n; ++i)
            EXPECT_EQ(rule_size(r.ours, i) > stake, i < r.ours.sdim) << "eigenvalue " << i + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, DggesaScaling,
    ::testing::Values(
        scaling_case{"A below the range, B near its foot", 1e-200, 4 * smlnum, true},
        scaling_case{"A above the range, B near its top", 1e200, bignum / 4, true},
        scaling_case{"B below the range, A near its foot", 4 * smlnum, 1e-200, true},
        scaling_case{"B above the range, A near its top", bignum / 4, 1e200, true},
        scaling_case{"both below the range", 4e-200, 1e-200, true},
        scaling_case{"both above the range", 4e200, 1e200, true},
        scaling_case{"A below the range, B of order one", 1e-200, 1.0, false},
        scaling_case{"A above the range, B of order one", 1e200, 1.0, false},
        scaling_case{"A below, B above", 1e-150, 1e150, false}));

TEST(DggesaReference, PurelyImaginaryPairOfAScaledPairStaysFinite) {
    // s (0.5, [0 1; -1 0], 2) against s I, s outside the safe range: the pair
    // +-i has ALPHAR = +0.  DGGES's re-scaling test 1 passes for it
    // (SAFMIN / +0 = +Inf) and multiplies by |S(I,I) / 0|, so the pair becomes
    // NaN and its check pass reports the leading 2 as out of order; dggesa
    // leaves a zero ALPHAR alone.  S, T, Q and Z agree bit for bit.
    for (double s : {1e-300, 1e300}) {
        SCOPED_TRACE(::testing::Message() << "scale " << s);
        const la_int n = 4;
        std::vector<double> a(n * n, 0.0), b(n * n, 0.0);
        auto at = [&](std::vector<double>& m, int i, int j) -> double& { return m[j * n + i]; };
        at(a, 0, 0) = 0.5 * s;
        at(a, 1, 2) = s;
        at(a, 2, 1) = -s;
        at(a, 3, 3) = 2 * s;
        for (int i = 0; i < n; ++i) at(b, i, i) = s;

        setup p = dgges_call::standard(n, 0.75);
        p.lwork = dgges_call::driver_lwork(n);
        both r(p, {a, b});
        EXPECT_TRUE(same_bits(r.ours.a, r.ref.a)) << "S";
        EXPECT_TRUE(same_bits(r.ours.b, r.ref.b)) << "T";
        EXPECT_TRUE(same_bits(r.ours.vsl, r.ref.vsl)) << "Q";
        EXPECT_TRUE(same_bits(r.ours.vsr, r.ref.vsr)) << "Z";

        // The pair, then 2, lead; 0.5 follows.
        EXPECT_EQ(r.ours.info, 0);
        EXPECT_EQ(r.ours.sdim, 3);
        for (int i : {0, 1}) {
            EXPECT_EQ(r.ours.alphar[i], 0.0);
            EXPECT_NEAR(r.ours.alphai[i] / r.ours.beta[i], i == 0 ? 1.0 : -1.0, 1e-15);
            EXPECT_TRUE(std::isnan(r.ref.alphar[i]) && std::isnan(r.ref.alphai[i]) &&
                        std::isnan(r.ref.beta[i]));
        }
        EXPECT_EQ(r.ref.info, n + 2);
        EXPECT_EQ(r.ref.sdim, 1);
        EXPECT_TRUE(same_bits(std::vector(r.ours.alphar.begin() + 2, r.ours.alphar.end()),
                              std::vector(r.ref.alphar.begin() + 2, r.ref.alphar.end())));
        EXPECT_TRUE(same_bits(std::vector(r.ours.beta.begin() + 2, r.ours.beta.end()),
                              std::vector(r.ref.beta.begin() + 2, r.ref.beta.end())));
    }
}

// Argument checks in which the linked DGGES (LAPACK 3.1 and later) departs
// from the 3.0 steps that dggesa keeps: it tests LWORK only when the other
// arguments pass, against max(8N, 6N + 16), and reports 1 as the workspace
// of order 0.
struct departure {
    const char* what;
    la_int n, lda, lwork;
    la_int ours_info, dgges_info;
    double ours_work1, dgges_work1;  // sentinel: not written
};

void PrintTo(const departure& c, std::ostream* os) { *os << c.what; }

class DggesDeparture : public ::testing::TestWithParam<departure> {};

TEST_P(DggesDeparture, ShownSideBySide) {
    const departure& c = GetParam();
    setup p = dgges_call::standard(c.n);
    p.lda = c.lda;
    p.lwork = c.lwork;
    const auto pr = dgges_call::random_pair(c.n, 700);
    call ours(p, pr.a, pr.b), ref(p, pr.a, pr.b);
    xerbla_recorder::reset();
    ours.run_dggesa();
    const auto ours_record = xerbla_recorder::last();
    xerbla_recorder::reset();
    ref.run_dgges();
    const auto ref_record = xerbla_recorder::last();

    EXPECT_EQ(ours.info, c.ours_info);
    EXPECT_EQ(ref.info, c.dgges_info);
    EXPECT_EQ(ours.work[0], c.ours_work1);
    EXPECT_EQ(ref.work[0], c.dgges_work1);
    EXPECT_EQ(ours_record.calls, c.ours_info < 0 ? 1 : 0);
    EXPECT_EQ(ref_record.calls, c.dgges_info < 0 ? 1 : 0);
    if (ref_record.calls == 1) {
        EXPECT_EQ(ref_record.routine, std::string("DGGES "));
        EXPECT_EQ(ref_record.argument, -c.dgges_info);
    }
}

const double nb30 = lapack::ilaenv(1, "DGEQRF", " ", 30, 1, 30, 0);

INSTANTIATE_TEST_SUITE_P(
    Table, DggesDeparture,
    ::testing::Values(
        // 7 (N + 1) + 16 = 233 is below 8N = 240 from N = 24 on.
        departure{"N 30 with LWORK 7 (N + 1) + 16", 30, 30, 233, 0, -19,
                  static_cast<double>(dgges_call::maxwrk(30, true)), 240 - 30 + 30 * nb30},
        departure{"LWORK 0 with LDA below N", 3, 2, 0, -19, -7, dgges_call::sentinel,
                  dgges_call::sentinel},
        departure{"N 0 with LWORK 23", 0, 1, 23, 0, 0, 23.0, 1.0}));

}  // namespace
