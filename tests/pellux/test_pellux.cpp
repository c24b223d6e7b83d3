// The contract of the driver pellux: an ordered generalized Schur pair of the
// caller's real pair, with the threshold as the driver interprets it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

#include "qz_call.h"
#include "support/measures.h"
#include "support/xerbla_recorder.h"

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// One call of pellux; A, B and the stake are kept to show them unchanged.
struct pellux_run {
    int n;
    // The stake is a one-element vector so that pellux can take its address and same_bits can
    // compare it like the matrices.
    std::vector<double> a, b, stake;
    // Members initialize in declaration order: n must precede s, which it sizes, and s must
    // precede t, q and z, which copy its sentinels.
    std::vector<la_complex> s, t, q, z;
    la_int info;

    pellux_run(int n_, std::vector<double> a_, std::vector<double> b_, double stake_)
        : n(n_), a(std::move(a_)), b(std::move(b_)), stake{stake_},
          s(static_cast<std::size_t>(n) * n, qz_call::sentinel), t(s), q(s), z(s) {
        // The copies must be taken before the call. They are compared by bits because == would
        // report a change for a NaN stake or entry, and would miss 0.0 turning into -0.0.
        const std::vector<double> a0 = a, b0 = b, stake0 = stake;
        info = pellux(a.data(), b.data(), stake.data(), n, s.data(), t.data(), q.data(),
                      z.data());
        EXPECT_TRUE(qz_call::same_bits(a, a0)) << "A changed";
        EXPECT_TRUE(qz_call::same_bits(b, b0)) << "B changed";
        EXPECT_TRUE(qz_call::same_bits(stake, stake0)) << "stake changed";
    }
    // Column-major with zero-based indices: for n = 15, s_at(2, 1) reads s[17].
    la_complex s_at(int i, int j) const { return s[static_cast<std::size_t>(j) * n + i]; }
    la_complex t_at(int i, int j) const { return t[static_cast<std::size_t>(j) * n + i]; }

    // Number of leading eigenvalues that pass the rule against `effective`;
    // fails the test unless every later one fails it.
    int selected_lead(double effective) const {
        // Counts up to the first eigenvalue that fails. Verdicts 1, 1, 0, 1 give lead = 2, and the
        // loop below then reports eigenvalue 4.
        int lead = 0;
        while (lead < n && delctg(s_at(lead, lead), t_at(lead, lead), effective)) ++lead;
        for (int i = lead; i < n; ++i)
            EXPECT_FALSE(delctg(s_at(i, i), t_at(i, i), effective))
                << "eigenvalue " << i + 1 << " of " << n << " passes after one that fails";
        return lead;
    }
};

// The stake plays no part in building the pair, so runs with equal n and seed differ in the
// threshold alone. The XOR with a nonzero constant gives B a seed other than A's.
pellux_run random_run(int n, std::uint64_t seed, double stake) {
    return pellux_run(n, measures::random_matrix(n, seed),
                      measures::random_matrix(n, seed ^ 0x5851f42d4c957f2dULL), stake);
}

// Leaves the stakes out, since callers compare runs whose stakes differ on purpose.
void expect_same_result(const pellux_run& x, const pellux_run& y) {
    EXPECT_EQ(x.info, y.info);
    EXPECT_TRUE(qz_call::same_bits(x.s, y.s)) << "S";
    EXPECT_TRUE(qz_call::same_bits(x.t, y.t)) << "T";
    EXPECT_TRUE(qz_call::same_bits(x.q, y.q)) << "Q";
    EXPECT_TRUE(qz_call::same_bits(x.z, y.z)) << "Z";
}

TEST(Pellux, OrderedSchurPairOfTheCallersPair) {
    std::vector<int> orders;
    for (int n = 1; n <= 60; ++n) orders.push_back(n);
    for (int n : {100, 150, 200}) orders.push_back(n);
    const double bound = 20.0;  // in units of N eps
    double worst_residual = 0.0, worst_unitarity = 0.0;

    for (int n : orders) {
        SCOPED_TRACE(::testing::Message() << "N = " << n);
        const pellux_run r = random_run(n, 700 + n, 1.0);
        EXPECT_EQ(r.info, 0);
        // Each complexify temporary lives until the end of the full expression, so its data()
        // stays valid throughout the measurement.
        const double residual =
            std::max(measures::factor_residual(measures::complexify(r.a).data(), r.q.data(),
                                               r.s.data(), r.z.data(), n),
                     measures::factor_residual(measures::complexify(r.b).data(), r.q.data(),
                                               r.t.data(), r.z.data(), n));
        const double unitarity =
            std::max(measures::unitarity(r.q.data(), n), measures::unitarity(r.z.data(), n));
        // EXPECT rather than ASSERT lets the remaining orders run, so that the worst figures
        // printed at the end cover them all.
        EXPECT_LT(residual, bound);
        EXPECT_LT(unitarity, bound);
        worst_residual = std::max(worst_residual, residual);
        worst_unitarity = std::max(worst_unitarity, unitarity);

        for (int j = 0; j < n; ++j)
            for (int i = j + 1; i < n; ++i) {
                // Entries below the diagonal must be exactly zero, not merely small; -0.0 passes
                // too.
                EXPECT_EQ(r.s_at(i, j), la_complex(0.0, 0.0)) << "S(" << i + 1 << ", " << j + 1 << ")";
                EXPECT_EQ(r.t_at(i, j), la_complex(0.0, 0.0)) << "T(" << i + 1 << ", " << j + 1 << ")";
            }
        // Called for the order check inside it; the count itself is not needed.
        r.selected_lead(1.0);
    }
    std::printf("worst residual %.2f, worst unitarity %.2f (N eps)\n", worst_residual,
                worst_unitarity);
}

TEST(Pellux, StakeNotAboveZeroCountsAsOne) {
    const int n = 15;
    const pellux_run one = random_run(n, 800, 1.0);
    const int lead = one.selected_lead(1.0);
    // A lead strictly between 0 and n shows that threshold 1 splits this pair, so the comparisons
    // below do not rest on an all-or-nothing selection.
    EXPECT_GT(lead, 0);
    EXPECT_LT(lead, n);
    // Passed to delctg unchanged, these would act differently: zero selects every nonzero alpha
    // over a finite beta, -3 counts as 3, and -Inf and NaN select nothing.
    for (double stake : {0.0, -0.0, -3.0, -inf, nan}) {
        SCOPED_TRACE(::testing::Message() << "stake = " << stake);
        expect_same_result(random_run(n, 800, stake), one);
    }
}

TEST(Pellux, PositiveStakesStandAsGiven) {
    const int n = 15;
    // The least positive threshold selects everything, +Inf nothing.
    EXPECT_EQ(random_run(n, 800, 1e-300).selected_lead(1e-300), n);
    const int lead_half = random_run(n, 800, 0.5).selected_lead(0.5);
    const int lead_one = random_run(n, 800, 1.0).selected_lead(1.0);
    const int lead_two = random_run(n, 800, 2.0).selected_lead(2.0);
    // The strict inequalities need this seed's pair to have an eigenvalue with modulus between 0.5
    // and 1 and another between 1 and 2; a new seed or order may break that.
    EXPECT_GT(lead_half, lead_one);
    EXPECT_GT(lead_one, lead_two);

    // +Inf moves nothing: the pair as an unsorted run leaves it.
    const pellux_run none = random_run(n, 800, inf);
    EXPECT_EQ(none.info, 0);
    EXPECT_EQ(none.selected_lead(inf), 0);
    // Sort 'N' leaves out the reordering, so the 1.0 has no effect. The workspace is the one
    // pellux passes, which lets the diagonals be compared exactly.
    qz_call::call unsorted(qz_call::standard(n, 1.0, 'N'), measures::complexify(none.a),
                           measures::complexify(none.b));
    unsorted.run_zggesmy();
    for (int i = 0; i < n; ++i) {
        EXPECT_EQ(none.s_at(i, i), unsorted.alpha[i]) << "S(" << i + 1 << ", " << i + 1 << ")";
        EXPECT_EQ(none.t_at(i, i), unsorted.beta[i]) << "T(" << i + 1 << ", " << i + 1 << ")";
    }
}

TEST(Pellux, OrderOne) {
    // The single eigenvalue -1.5 is selected against 1, not against 2.
    for (double stake : {1.0, 2.0}) {
        SCOPED_TRACE(::testing::Message() << "stake = " << stake);
        const pellux_run r(1, {-3.0}, {2.0}, stake);
        EXPECT_EQ(r.info, 0);
        // Q and Z are fixed only up to a unit complex factor, so their moduli are tested, not
        // their values.
        EXPECT_NEAR(std::abs(r.q[0]), 1.0, 4e-16);
        EXPECT_NEAR(std::abs(r.z[0]), 1.0, 4e-16);
        EXPECT_LT(std::abs(r.s[0] / r.t[0] - la_complex(-1.5, 0.0)), 1e-15);
        // Q S Z^H must give back A = -3, so adding 3 leaves only rounding; the next line does the
        // same for B = 2.
        EXPECT_LT(std::abs(r.q[0] * r.s[0] * std::conj(r.z[0]) + 3.0), 1e-15);
        EXPECT_LT(std::abs(r.q[0] * r.t[0] * std::conj(r.z[0]) - 2.0), 1e-15);
        EXPECT_EQ(r.selected_lead(stake), stake < 1.5 ? 1 : 0);
    }
}

TEST(Pellux, ZeroASelectsNothing) {
    const int n = 7;
    const pellux_run r(n, std::vector<double>(n * n, 0.0), measures::random_matrix(n, 900), 1.0);
    EXPECT_EQ(r.info, 0);
    EXPECT_TRUE(std::all_of(r.s.begin(), r.s.end(), [](la_complex v) { return v == 0.0; }));
    EXPECT_EQ(r.selected_lead(1.0), 0);
    // With A and S both zero, A = Q S Z^H holds for any Q and Z, which leaves B to show that the
    // factors are right.
    EXPECT_LT(measures::factor_residual(measures::complexify(r.b).data(), r.q.data(),
                                        r.t.data(), r.z.data(), n),
              20.0);
}

TEST(Pellux, ReturnsZggesmysStatus) {
    {
        // A NaN entry keeps the QZ iteration from converging.
        auto a = measures::random_matrix(8, 900);
        // Row 6, column 4 in one-based terms.
        a[3 * 8 + 5] = nan;
        const pellux_run r(8, a, measures::random_matrix(8, 901), 1.0);
        // INFO from 1 to N + 1 stands for a failed QZ step; N + 2, the report of a wrong order
        // after sorting, would not pass here.
        EXPECT_GE(r.info, 1);
        EXPECT_LE(r.info, 8 + 1);
    }
    // Order zero lies outside the contract: zggesmy rejects the empty
    // workspace, and pellux hands its INFO on.
    xerbla_recorder::reset();
    const pellux_run r(0, {}, {}, 1.0);
    // LWORK is argument 18, and a bad argument gives its negated position as INFO, while xerbla
    // receives the positive number.
    EXPECT_EQ(r.info, -18);
    EXPECT_EQ(xerbla_recorder::last().calls, 1);
    EXPECT_EQ(xerbla_recorder::last().routine, "ZGGES ");
    EXPECT_EQ(xerbla_recorder::last().argument, 18);
}

}  // namespace
