// The contract of the driver pelluxreal: an ordered real generalized Schur
// pair of the caller's pair, with the threshold as the driver interprets it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

#include "dgges_call.h"
#include "support/measures.h"
#include "support/xerbla_recorder.h"

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

using dgges_call::same_bits;

// One call of pelluxreal; A, B and the stake are kept to show them unchanged.
struct real_run {
    int n;
    std::vector<double> a, b, stake;
    std::vector<double> s, t, q, z;
    la_int info;

    real_run(int n_, std::vector<double> a_, std::vector<double> b_, std::vector<double> stake_)
        : n(n_), a(std::move(a_)), b(std::move(b_)), stake(std::move(stake_)),
          s(static_cast<std::size_t>(std::max(n, 0)) * std::max(n, 0), dgges_call::sentinel),
          t(s), q(s), z(s) {
        const std::vector<double> a0 = a, b0 = b, stake0 = stake;
        info = pelluxreal(a.data(), b.data(), stake.data(), n, s.data(), t.data(), q.data(),
                          z.data());
        EXPECT_TRUE(same_bits(a, a0)) << "A changed";
        EXPECT_TRUE(same_bits(b, b0)) << "B changed";
        EXPECT_TRUE(same_bits(stake, stake0)) << "stake changed";
    }
    double s_at(int i, int j) const { return s[static_cast<std::size_t>(j) * n + i]; }
    double t_at(int i, int j) const { return t[static_cast<std::size_t>(j) * n + i]; }

    // |Re| + |Im| of the eigenvalue at row i, from its 1 x 1 or 2 x 2 block.
    double size_at(int i) const {
        const bool upper = i + 1 < n && s_at(i + 1, i) != 0.0;
        const bool lower = i > 0 && s_at(i, i - 1) != 0.0;
        if (!upper && !lower) return std::fabs(s_at(i, i) / t_at(i, i));
        const int k = upper ? i : i - 1;
        // det(S_k - lambda T_k) = qa lambda^2 + qb lambda + qc, complex roots.
        const double s11 = s_at(k, k), s12 = s_at(k, k + 1), s21 = s_at(k + 1, k),
                     s22 = s_at(k + 1, k + 1);
        const double t11 = t_at(k, k), t12 = t_at(k, k + 1), t22 = t_at(k + 1, k + 1);
        const double qa = t11 * t22, qb = -(s11 * t22 + s22 * t11 - t12 * s21),
                     qc = s11 * s22 - s12 * s21;
        const double re = -qb / (2 * qa), im = std::sqrt(4 * qa * qc - qb * qb) / (2 * std::fabs(qa));
        return std::fabs(re) + std::fabs(im);
    }

    // Number of leading eigenvalues that pass the stake test; fails the test
    // unless every later one fails it.  Sizes within 1e-8 of the stake are
    // left to rounding.
    int selected_lead(double effective) const {
        int lead = 0;
        while (lead < n && !(size_at(lead) < effective * (1 - 1e-8))) ++lead;
        for (int i = lead; i < n; ++i)
            EXPECT_FALSE(size_at(i) > effective * (1 + 1e-8))
                << "eigenvalue " << i + 1 << " of " << n << " passes after one that fails";
        return lead;
    }
};

real_run random_run(int n, std::uint64_t seed, std::vector<double> stake) {
    const auto pr = dgges_call::random_pair(n, seed);
    return real_run(n, pr.a, pr.b, std::move(stake));
}

void expect_same_result(const real_run& x, const real_run& y) {
    EXPECT_EQ(x.info, y.info);
    EXPECT_TRUE(same_bits(x.s, y.s)) << "S";
    EXPECT_TRUE(same_bits(x.t, y.t)) << "T";
    EXPECT_TRUE(same_bits(x.q, y.q)) << "Q";
    EXPECT_TRUE(same_bits(x.z, y.z)) << "Z";
}

// S quasi-upper-triangular with isolated 2 x 2 blocks of complex eigenvalues
// and T upper triangular, its 2 x 2 blocks diagonal.
void expect_real_schur_form(const real_run& r) {
    const int n = r.n;
    for (int j = 0; j < n; ++j) {
        for (int i = j + 1; i < n; ++i)
            EXPECT_EQ(r.t_at(i, j), 0.0) << "T(" << i + 1 << ", " << j + 1 << ")";
        for (int i = j + 2; i < n; ++i)
            EXPECT_EQ(r.s_at(i, j), 0.0) << "S(" << i + 1 << ", " << j + 1 << ")";
    }
    for (int k = 0; k + 1 < n; ++k) {
        if (r.s_at(k + 1, k) == 0.0) continue;
        EXPECT_TRUE(k + 2 == n || r.s_at(k + 2, k + 1) == 0.0) << "blocks meet at row " << k + 2;
        EXPECT_EQ(r.t_at(k, k + 1), 0.0) << "T(" << k + 1 << ", " << k + 2 << ")";
        const double s11 = r.s_at(k, k), s12 = r.s_at(k, k + 1), s21 = r.s_at(k + 1, k),
                     s22 = r.s_at(k + 1, k + 1), t11 = r.t_at(k, k), t22 = r.t_at(k + 1, k + 1);
        const double qb = s11 * t22 + s22 * t11, qa = t11 * t22, qc = s11 * s22 - s12 * s21;
        EXPECT_LT(qb * qb - 4 * qa * qc, 0.0) << "block at row " << k + 1 << " is not complex";
    }
}

TEST(Pelluxreal, OrderedSchurPairOfTheCallersPair) {
    std::vector<int> orders;
    for (int n = 1; n <= 60; ++n) orders.push_back(n);
    for (int n : {100, 150, 200}) orders.push_back(n);
    const double bound = 20.0;  // in units of N eps
    double worst_residual = 0.0, worst_orthogonality = 0.0;

    for (int n : orders) {
        SCOPED_TRACE(::testing::Message() << "N = " << n);
        const real_run r = random_run(n, 700 + n, {1.0});
        EXPECT_EQ(r.info, 0);
        const double residual =
            std::max(measures::factor_residual(r.a.data(), r.q.data(), r.s.data(), r.z.data(), n),
                     measures::factor_residual(r.b.data(), r.q.data(), r.t.data(), r.z.data(), n));
        const double orthogonality =
            std::max(measures::unitarity(r.q.data(), n), measures::unitarity(r.z.data(), n));
        EXPECT_LT(residual, bound);
        EXPECT_LT(orthogonality, bound);
        worst_residual = std::max(worst_residual, residual);
        worst_orthogonality = std::max(worst_orthogonality, orthogonality);
        expect_real_schur_form(r);
        r.selected_lead(1.0);
    }
    std::printf("worst residual %.2f, worst orthogonality %.2f (N eps)\n", worst_residual,
                worst_orthogonality);
}

TEST(Pelluxreal, IsDggesaWithTheDriversWorkspaceAndItsBlocksAreTheComplexPairs) {
    for (int n : {2, 9, 31}) {
        SCOPED_TRACE(::testing::Message() << "N = " << n);
        const auto pr = dgges_call::random_pair(n, 750 + n);
        const real_run r(n, pr.a, pr.b, {0.8});
        dgges_call::setup p = dgges_call::standard(n, 0.8);
        p.lwork = dgges_call::driver_lwork(n);
        dgges_call::call direct(p, pr.a, pr.b);
        direct.run_dggesa();

        EXPECT_EQ(r.info, direct.info);
        EXPECT_TRUE(same_bits(r.s, direct.s())) << "S";
        EXPECT_TRUE(same_bits(r.t, direct.t())) << "T";
        EXPECT_TRUE(same_bits(r.q, direct.vsl)) << "Q";
        EXPECT_TRUE(same_bits(r.z, direct.vsr)) << "Z";
        // 2 x 2 blocks of S stand exactly where ALPHAI is nonzero, +/- in turn.
        int pairs = 0;
        for (int i = 0; i < n; ++i) {
            const bool in_block = (i + 1 < n && r.s_at(i + 1, i) != 0.0) ||
                                  (i > 0 && r.s_at(i, i - 1) != 0.0);
            EXPECT_EQ(direct.alphai[i] != 0.0, in_block) << "eigenvalue " << i + 1;
            if (i + 1 < n && r.s_at(i + 1, i) != 0.0) {
                EXPECT_GT(direct.alphai[i], 0.0);
                EXPECT_LT(direct.alphai[i + 1], 0.0);
                ++pairs;
            }
        }
        if (n > 2) {
            EXPECT_GT(pairs, 0);
        }
    }
}

TEST(Pelluxreal, StakeNotAboveZeroCountsAsOne) {
    // A pair whose unsorted order puts an eigenvalue above 1 after one below.
    const int n = 15;
    const real_run one = random_run(n, 822, {1.0});
    const int lead = one.selected_lead(1.0);
    EXPECT_GT(lead, 0);
    EXPECT_LT(lead, n);
    dgges_call::call unsorted(dgges_call::standard(n, 1.0, 'N'), one.a, one.b);
    unsorted.run_dggesa();
    EXPECT_FALSE(same_bits(one.s, unsorted.s())) << "nothing to reorder";
    for (double stake : {0.0, -0.0, -3.0, -inf, nan}) {
        SCOPED_TRACE(::testing::Message() << "stake = " << stake);
        expect_same_result(random_run(n, 822, {stake}), one);
    }
}

TEST(Pelluxreal, PositiveStakesStandAsGivenAndOnlyTheFirstElementCounts) {
    const int n = 15;
    // The least positive threshold selects everything.
    EXPECT_EQ(random_run(n, 822, {1e-300}).selected_lead(1e-300), n);
    const int lead_half = random_run(n, 822, {0.5}).selected_lead(0.5);
    const int lead_one = random_run(n, 822, {1.0}).selected_lead(1.0);
    const int lead_two = random_run(n, 822, {2.0}).selected_lead(2.0);
    EXPECT_GT(lead_half, lead_one);
    EXPECT_GT(lead_one, lead_two);
    expect_same_result(random_run(n, 822, {1.0, 0.1, 2.0}), random_run(n, 822, {1.0}));

    // +Inf selects nothing and moves nothing: the pair as an unsorted run leaves it.
    const real_run none = random_run(n, 822, {inf});
    EXPECT_EQ(none.info, 0);
    dgges_call::call unsorted(dgges_call::standard(n, 1.0, 'N'), none.a, none.b);
    unsorted.run_dggesa();
    EXPECT_TRUE(same_bits(none.s, unsorted.s())) << "S";
    EXPECT_TRUE(same_bits(none.t, unsorted.t())) << "T";
    EXPECT_TRUE(same_bits(none.q, unsorted.vsl)) << "Q";
    EXPECT_TRUE(same_bits(none.z, unsorted.vsr)) << "Z";
}

// A pair with known eigenvalues: A block upper triangular, its diagonal
// blocks from `blocks` (1 x 1 or 2 x 2, column-major each) and 0.25 above
// them, so that the balancing keeps the order; B = I.
real_run block_run(const std::vector<std::vector<double>>& blocks, double stake) {
    int n = 0;
    for (const auto& blk : blocks) n += blk.size() == 1 ? 1 : 2;
    std::vector<double> a(static_cast<std::size_t>(n) * n, 0.0), b(a);
    int k = 0;
    for (const auto& blk : blocks) {
        const int m = blk.size() == 1 ? 1 : 2;
        for (int j = 0; j < m; ++j)
            for (int i = 0; i < m; ++i) a[(k + j) * n + k + i] = blk[j * m + i];
        for (int j = k + m; j < n; ++j)
            for (int i = k; i < k + m; ++i) a[j * n + i] = 0.25;
        k += m;
    }
    for (int i = 0; i < n; ++i) b[i * n + i] = 1.0;
    return real_run(n, a, b, {stake});
}

TEST(Pelluxreal, SelectsBySumOfPartsAndStrictly) {
    const std::vector<double> one_plus_i = {1, -1, 1, 1};  // eigenvalues 1 +- 1i
    {
        // |Re| + |Im| = 2 passes 1.5 (the modulus, 1.414, would not): the pair
        // moves ahead of 0.5.
        const real_run r = block_run({{0.5}, one_plus_i}, 1.5);
        EXPECT_EQ(r.info, 0);
        EXPECT_NE(r.s_at(1, 0), 0.0);
        EXPECT_EQ(r.s_at(2, 1), 0.0);
        EXPECT_NEAR(r.size_at(0), 2.0, 1e-14);
        EXPECT_NEAR(r.s_at(2, 2) / r.t_at(2, 2), 0.5, 1e-14);
    }
    {
        // Against 2.5 the pair stays behind 0.5.
        const real_run r = block_run({{0.5}, one_plus_i}, 2.5);
        EXPECT_EQ(r.info, 0);
        EXPECT_EQ(r.s_at(1, 0), 0.0);
        EXPECT_NE(r.s_at(2, 1), 0.0);
    }
    {
        // 1.5 equals the stake and is not selected: only 3 moves to the front.
        const real_run r = block_run({{0.5}, {1.5}, {3.0}}, 1.5);
        EXPECT_EQ(r.info, 0);
        EXPECT_NEAR(r.s_at(0, 0) / r.t_at(0, 0), 3.0, 1e-14);
        EXPECT_NEAR(r.s_at(1, 1) / r.t_at(1, 1), 0.5, 1e-14);
        EXPECT_NEAR(r.s_at(2, 2) / r.t_at(2, 2), 1.5, 1e-14);
    }
}

TEST(Pelluxreal, OrderOne) {
    // The single eigenvalue -1.5 is selected against 1, not against 2.
    for (double stake : {1.0, 2.0}) {
        SCOPED_TRACE(::testing::Message() << "stake = " << stake);
        const real_run r(1, {-3.0}, {2.0}, {stake});
        EXPECT_EQ(r.info, 0);
        EXPECT_EQ(std::fabs(r.q[0]), 1.0);
        EXPECT_EQ(std::fabs(r.z[0]), 1.0);
        EXPECT_EQ(r.s[0] / r.t[0], -1.5);
        EXPECT_EQ(r.q[0] * r.s[0] * r.z[0], -3.0);
        EXPECT_EQ(r.q[0] * r.t[0] * r.z[0], 2.0);
        EXPECT_EQ(r.selected_lead(stake), stake < 1.5 ? 1 : 0);
    }
}

TEST(Pelluxreal, ReturnsDggesasStatus) {
    {
        // A NaN entry keeps the QZ iteration from converging.
        auto pr = dgges_call::random_pair(8, 900);
        pr.a[3 * 8 + 5] = nan;
        const real_run r(8, pr.a, pr.b, {1.0});
        EXPECT_GE(r.info, 1);
        EXPECT_LE(r.info, 8 + 1);
    }
    // Orders below 1 lie outside the contract: the queries and dggesa reject
    // them, nothing is copied, and pelluxreal hands dggesa's INFO on.
    for (int n : {0, -3}) {
        SCOPED_TRACE(::testing::Message() << "N = " << n);
        std::vector<double> s(9, dgges_call::sentinel), a(9, 1.0);
        const double stake = 1.0;
        xerbla_recorder::reset();
        EXPECT_EQ(pelluxreal(a.data(), a.data(), &stake, n, s.data(), s.data(), s.data(),
                             s.data()),
                  -19);
        EXPECT_EQ(xerbla_recorder::last().routine, "DGGES ");
        EXPECT_EQ(xerbla_recorder::last().argument, 19);
        EXPECT_TRUE(std::all_of(s.begin(), s.end(),
                                [](double v) { return v == dgges_call::sentinel; }));
    }
}

}  // namespace
