// Swaps that ZTGEXC and DTGEXC refuse (INFO = 1): the status comes back, and
// the copy layer hands on the pair as far as it was reordered.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "reorder_pair.h"

namespace {

using reorder::schur_form;

// Entries near 2^530 overflow the products that the swap of two such rows
// forms for its stability test.  With a row near 2^-400 between them the pair
// spans more than the range that the copy layers can scale it into, so LAPACK
// meets it as it is: the swap of rows 3 and 2 is made, that of 2 and 1 refused.
constexpr int big = 530;
constexpr int small = -400;

template <class T>
schur_form<T> identity_pair(int n) {
    schur_form<T> f;
    f.n = n;
    const std::size_t nn = static_cast<std::size_t>(n) * n;
    f.s.assign(nn, T(0));
    f.t.assign(nn, T(0));
    f.q.assign(nn, T(0));
    f.z.assign(nn, T(0));
    for (std::size_t i = 0; i < nn; i += n + 1) f.q[i] = f.z[i] = T(1);
    return f;
}

// Upper triangular (S, T), eigenvalues 1, 2, 3 - i (3 in the real pair), with
// rows 1 and 3 scaled by 2^outer and row 2 by 2^inner.
template <class T>
schur_form<T> scaled_rows_pair(int outer = big, int inner = small) {
    auto f = identity_pair<T>(3);
    T im(0);
    if constexpr (!std::is_same_v<T, double>) im = T(0, 1);
    // Column by column.
    const std::vector<T> s = {T(1), T(0), T(0),                //
                              T(0.5) + 0.25 * im, T(2), T(0),  //
                              T(-0.3) + 0.1 * im, T(0.7), T(3) - im};
    const std::vector<T> t = {T(1), T(0), T(0),    //
                              T(0.2), T(1), T(0),  //
                              T(0.1) + 0.4 * im, T(-0.6), T(1)};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            const double d = std::ldexp(1.0, i == 1 ? inner : outer);
            f.s[j * 3 + i] = s[j * 3 + i] * d;
            f.t[j * 3 + i] = t[j * 3 + i] * d;
        }
    return f;
}

// The residuals and unitarity of `out` against `in` (a pair whose rows are
// scaled by 2^outer and 2^inner), measured with S and T scaled by the power
// of two that keeps the squares of the residual finite.
template <class T>
double scaled_residual(const schur_form<T>& in, const schur_form<T>& out, int outer, int inner) {
    const int e = -(outer + inner) / 2;
    return reorder::measure(reorder::scaled(in, e), reorder::scaled(out, e)).worst();
}

template <class T>
class RefusedSwap : public ::testing::Test {};
using scalar_types = ::testing::Types<la_complex, double>;
TYPED_TEST_SUITE(RefusedSwap, scalar_types);

// Row 3 to row 1: the swap with row 2 is made, the swap with row 1 refused.
TYPED_TEST(RefusedSwap, LeavesThePartlyReorderedPair) {
    const auto in = scaled_rows_pair<TypeParam>();
    const double ifst = 3, ilst = 1;
    schur_form<TypeParam> out;
    EXPECT_EQ(reorder::copy_layer(in, &ifst, &ilst, out), 1);

    const auto before = reorder::blocks(in), after = reorder::blocks(out);
    ASSERT_EQ(after.size(), 3u);
    const int order[3] = {0, 2, 1};
    for (int k = 0; k < 3; ++k) {
        const la_complex want = reorder::eigenvalues(in, before[order[k]])[0];
        EXPECT_LE(std::abs(reorder::eigenvalues(out, after[k])[0] - want),
                  1e-12 * std::abs(want))
            << "row " << k + 1;
    }
    EXPECT_TRUE(reorder::quasi_triangular(out));
    EXPECT_LE(scaled_residual(in, out, big, small), 10.0);
}

// Pairs that lie outside the safe range but fit it once scaled by a power of
// two are reordered in full; without the scaling ZTGEXC's products overflow
// (every swap refused) or underflow (the swap silently not made).
TYPED_TEST(RefusedSwap, PairsScaledIntoRangeReorderInFull) {
    struct scaled_case {
        int outer, inner;
    };
    for (const scaled_case c : {scaled_case{530, 0}, scaled_case{-700, -700},
                                scaled_case{-1000, -990}, scaled_case{600, 600}}) {
        const auto in = scaled_rows_pair<TypeParam>(c.outer, c.inner);
        const double ifst = 3, ilst = 1;
        schur_form<TypeParam> out;
        EXPECT_EQ(reorder::copy_layer(in, &ifst, &ilst, out), 0) << c.outer << " " << c.inner;
        const auto before = reorder::blocks(in), after = reorder::blocks(out);
        ASSERT_EQ(after.size(), 3u);
        const int order[3] = {2, 0, 1};
        for (int k = 0; k < 3; ++k) {
            const la_complex want = reorder::eigenvalues(in, before[order[k]])[0];
            EXPECT_LE(std::abs(reorder::eigenvalues(out, after[k])[0] - want),
                      1e-12 * std::abs(want))
                << "scaled " << c.outer << ", " << c.inner << ": row " << k + 1;
        }
        EXPECT_TRUE(reorder::quasi_triangular(out));
        EXPECT_LE(scaled_residual(in, out, c.outer, c.inner), 10.0) << c.outer << " " << c.inner;
    }
}

// A pair inside the safe range is not scaled: the copy layer gives exactly
// what the step gives on a copy.
TYPED_TEST(RefusedSwap, PairsInsideTheRangeAreNotScaled) {
    const auto in = scaled_rows_pair<TypeParam>(400, -400);
    const double ifst = 3, ilst = 1;
    schur_form<TypeParam> out, direct = in;
    reorder::copy_layer(in, &ifst, &ilst, out);
    reorder::step(direct, &ifst, &ilst);
    EXPECT_TRUE(reorder::same_bits(out, direct));
}

// Equal eigenvalues need no swap: DTGEXC refuses to exchange two of them
// (S = 0, T = I), but they stand in the order asked for, and the copy layer
// reports no failure.
TYPED_TEST(RefusedSwap, EqualEigenvaluesNeedNoSwap) {
    auto in = identity_pair<TypeParam>(4);
    in.t = in.q;
    for (const auto& [ifst, ilst] : {std::pair{1.0, 4.0}, {4.0, 1.0}, {2.0, 3.0}}) {
        SCOPED_TRACE(::testing::Message() << ifst << " to " << ilst);
        schur_form<TypeParam> out, direct = in;
        const la_int refused = std::is_same_v<TypeParam, double> ? 1 : 0;
        EXPECT_EQ(reorder::step(direct, &ifst, &ilst), refused);
        EXPECT_EQ(reorder::copy_layer(in, &ifst, &ilst, out), 0);
        EXPECT_TRUE(reorder::same_bits(out, direct));
        EXPECT_TRUE(reorder::moved_as_asked(in, out, ifst, ilst));
    }
}

// Two equal 2 x 2 blocks cannot be swapped: the first swap is refused and the
// pair comes back as it was.
TEST(RefusedSwapReal, EqualBlocksComeBackUnchanged) {
    auto in = identity_pair<double>(5);
    auto s = [&](int i, int j) -> double& { return in.s[(j - 1) * 5 + i - 1]; };
    auto t = [&](int i, int j) -> double& { return in.t[(j - 1) * 5 + i - 1]; };
    s(1, 1) = 3;
    for (int b : {2, 4}) {
        s(b, b) = s(b + 1, b + 1) = 1;
        s(b, b + 1) = 2;
        s(b + 1, b) = -0.5;
    }
    s(1, 2) = 0.3, s(1, 3) = -0.2, s(1, 4) = 0.1, s(1, 5) = 0.4;
    s(2, 4) = 0.5, s(2, 5) = -0.7, s(3, 4) = 0.6, s(3, 5) = 0.2;
    for (int i = 1; i <= 5; ++i) t(i, i) = 1;
    t(1, 2) = 0.1, t(1, 4) = 0.2, t(1, 5) = 0.5, t(2, 4) = -0.3, t(3, 5) = 0.25;
    ASSERT_EQ(reorder::layout(reorder::blocks(in)), "1 2 2");

    const double ifst = 4, ilst = 1;
    schur_form<double> out;
    EXPECT_EQ(reorder::copy_layer(in, &ifst, &ilst, out), 1);
    EXPECT_TRUE(reorder::same_bits(out, in));
}

}  // namespace
