// zggesmy on scaled pairs: it selects in the caller's units, where the linked
// LAPACK's own ZGGES selects among eigenvalues scaled twice; on pairs that are
// not scaled the two agree bit for bit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "qz_call.h"
#include "support/measures.h"
#include "support/scaled_pairs.h"

namespace {

using qz_call::call;
using qz_call::expect_same_result;
using qz_call::same_bits;
using qz_call::setup;

// The safe scaling range of zggesmy in IEEE double.
const double smlnum = std::ldexp(1.0, -459);
const double bignum = std::ldexp(1.0, 459);

// Runs zggesmy and ZGGES on the same pair with the same arguments.
struct both {
    call ours, ref;
    both(const setup& p, const qz_call::pair& pr) : ours(p, pr.a, pr.b), ref(p, pr.a, pr.b) {
        ours.run_zggesmy();
        ref.run_zgges();
    }
};

// A stake that leaves work for the reordering, judged on eigenvalue moduli.
double stake_to_reorder(const qz_call::pair& pr, la_int n) {
    call unsorted(qz_call::standard(n, 1.0, 'N'), pr.a, pr.b);
    unsorted.run_zggesmy();
    std::vector<double> m;
    for (la_int i = 0; i < n; ++i)
        m.push_back(std::abs(unsorted.alpha[i]) / std::abs(unsorted.beta[i]));
    return scaled_pairs::stake_to_reorder(m);
}

// The pair with largest entry moduli exactly amax and bmax.
qz_call::pair pair_with_norms(int n, std::uint64_t seed, double amax, double bmax) {
    auto pr = qz_call::random_pair(n, seed);
    scaled_pairs::scale_largest_to(pr.a, amax);
    scaled_pairs::scale_largest_to(pr.b, bmax);
    return pr;
}

// Multiplies by 2^e, exactly, so that the measures see moduli near 1.
std::vector<la_complex> times_power_of_two(std::vector<la_complex> m, int e) {
    for (la_complex& v : m) v = la_complex(std::ldexp(v.real(), e), std::ldexp(v.imag(), e));
    return m;
}

// The rule holds for the first SDIM eigenvalues and for no other.
void expect_selected_lead(const call& run) {
    for (la_int i = 0; i < run.p.n; ++i)
        EXPECT_EQ(delctg(run.alpha[i], run.beta[i], run.p.stake) != 0, i < run.sdim)
            << "eigenvalue " << i + 1 << " of " << run.p.n << ", SDIM " << run.sdim;
}

TEST(ZggesmyScaling, ScaledPairSelectsInTheCallersUnitsWhereZggesDoesNot) {
    // An upper triangular pair with eigenvalues (1..6) * 1e-200 in rising
    // order.  A lies far below the safe range and B does not: ZGGES multiplies
    // ALPHA by SMLNUM / ANRM once more before its selection, so it selects
    // all six and moves nothing.
    const la_int n = 6;
    auto pr = qz_call::random_pair(n, 400);
    for (la_int j = 0; j < n; ++j)
        for (la_int i = 0; i < n; ++i) {
            la_complex& a = pr.a[j * n + i];
            la_complex& b = pr.b[j * n + i];
            a = i > j ? 0.0 : i == j ? (i + 1) * 1e-200 : a * 1e-200;
            b = i > j ? 0.0 : i == j ? 1.0 : b;
        }
    both r(qz_call::standard(n, 3.5e-200), pr);

    EXPECT_EQ(r.ours.info, 0);
    EXPECT_EQ(r.ours.sdim, 3);
    expect_selected_lead(r.ours);
    // ZGGES's own check pass, in the caller's units, then finds them unordered.
    EXPECT_EQ(r.ref.info, n + 2);
    EXPECT_EQ(r.ref.sdim, 3);
    EXPECT_FALSE(delctg(r.ref.alpha[0], r.ref.beta[0], 3.5e-200));
    EXPECT_TRUE(delctg(r.ref.alpha[n - 1], r.ref.beta[n - 1], 3.5e-200));
}

struct scaling_case {
    const char* what;
    double amax, bmax;
    bool scaled;
};

void PrintTo(const scaling_case& c, std::ostream* os) { *os << c.what; }

class ZggesmyScalingCase : public ::testing::TestWithParam<scaling_case> {};

TEST_P(ZggesmyScalingCase, ResultsComeBackInTheCallersUnits) {
    const scaling_case& c = GetParam();
    const la_int n = 14;
    const auto pr = pair_with_norms(n, 500, c.amax, c.bmax);
    const double stake = stake_to_reorder(pr, n);
    both r(qz_call::standard(n, stake), pr);
    const call& ours = r.ours;

    EXPECT_EQ(ours.info, 0);
    EXPECT_GT(ours.sdim, 0);
    EXPECT_LT(ours.sdim, n);
    expect_selected_lead(ours);
    // ALPHA and BETA are the diagonals of S and T, unscaled alike.
    const auto s = ours.s(), t = ours.t();
    for (la_int i = 0; i < n; ++i) {
        EXPECT_TRUE(same_bits(std::vector{ours.alpha[i]}, std::vector{s[i * n + i]}));
        EXPECT_TRUE(same_bits(std::vector{ours.beta[i]}, std::vector{t[i * n + i]}));
    }
    const int ea = -std::ilogb(c.amax), eb = -std::ilogb(c.bmax);
    EXPECT_LT(measures::factor_residual(times_power_of_two(pr.a, ea).data(), ours.vsl.data(),
                                        times_power_of_two(s, ea).data(), ours.vsr.data(), n),
              20.0);
    EXPECT_LT(measures::factor_residual(times_power_of_two(pr.b, eb).data(), ours.vsl.data(),
                                        times_power_of_two(t, eb).data(), ours.vsr.data(), n),
              20.0);
    EXPECT_LT(measures::unitarity(ours.vsl.data(), n), 20.0);
    EXPECT_LT(measures::unitarity(ours.vsr.data(), n), 20.0);
    // Where nothing is scaled, zggesmy and ZGGES select alike.
    if (!c.scaled) expect_same_result(ours, r.ref);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ZggesmyScalingCase,
    ::testing::Values(scaling_case{"both below the range", 4e-200, 1e-200, true},
                      scaling_case{"both above the range", 4e200, 1e200, true},
                      scaling_case{"A below, B above", 1e-150, 1e150, true},
                      scaling_case{"A exactly SMLNUM", smlnum, 1.0, false},
                      scaling_case{"A exactly BIGNUM", bignum, 1.0, false},
                      scaling_case{"B exactly SMLNUM", 1.0, smlnum, false},
                      scaling_case{"B exactly BIGNUM", 1.0, bignum, false}));

}  // namespace
