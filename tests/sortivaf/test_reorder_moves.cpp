// Moves of one eigenvalue (complex) or one 1 x 1 or 2 x 2 block (real) on
// generalized Schur pairs from the linked LAPACK: the eigenvalues end in the
// expected order, and the pair stays an equivalent (quasi-)triangular pair.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "reorder_pair.h"

namespace {

using reorder::schur_form;

// In units of N eps, as LAPACK's own tests measure.
constexpr double figure_bound = 10.0;

struct move_case {
    const char* what;
    int n;
    std::uint64_t seed;
    const char* layout;  // of the pair that the seed gives; "" for a complex pair
    double ifst, ilst;
};

template <class T>
std::vector<move_case> move_cases();

template <>
std::vector<move_case> move_cases<la_complex>() {
    return {
        {"down by one", 2, 5, "", 1, 2},    {"up by one", 2, 5, "", 2, 1},
        {"down inside", 6, 3, "", 2, 5},    {"up inside", 6, 3, "", 5, 2},
        {"first to last", 6, 3, "", 1, 6},  {"last to first", 6, 3, "", 6, 1},
        {"down, N = 12", 12, 4, "", 3, 11}, {"up, N = 12", 12, 4, "", 12, 1},
    };
}

// Rows of the pairs: N = 10, seed 16: 1 | 2-3 | 4-5 | 6 | 7-8 | 9-10;
// N = 8, seed 15: 1-2 | 3-4 | 5-6 | 7 | 8.
template <>
std::vector<move_case> move_cases<double>() {
    const char* l10 = "1 2 2 1 2 2";
    const char* l8 = "2 2 2 1 1";
    return {
        {"2x2 up across a 1x1", 10, 16, l10, 2, 1},
        {"2x2 down across a 1x1", 10, 16, l10, 4, 6},
        {"2x2 down across a 2x2", 10, 16, l10, 2, 4},
        {"2x2 up across a 2x2", 10, 16, l10, 9, 7},
        {"2x2 up across all", 10, 16, l10, 9, 1},
        {"2x2 down across all", 10, 16, l10, 2, 10},
        {"2x2 named by its second row", 10, 16, l10, 8, 2},
        {"2x2 named by its second row, down", 10, 16, l10, 5, 9},
        {"1x1 up across 2x2s", 10, 16, l10, 6, 2},
        {"1x1 down across all", 10, 16, l10, 1, 10},
        {"1x1 to the second row of a 2x2", 10, 16, l10, 1, 5},
        {"2x2 down across 2x2s and 1x1s", 8, 15, l8, 1, 8},
        {"1x1 up across 2x2s", 8, 15, l8, 8, 1},
        {"1x1 across a 1x1", 8, 15, l8, 7, 8},
    };
}

template <class T>
class ReorderMoves : public ::testing::Test {};
using scalar_types = ::testing::Types<la_complex, double>;
TYPED_TEST_SUITE(ReorderMoves, scalar_types);

TYPED_TEST(ReorderMoves, KeepTheProductsAndMoveInOrder) {
    double worst = 0.0;
    for (const move_case& c : move_cases<TypeParam>()) {
        SCOPED_TRACE(c.what);
        const auto in = reorder::schur<TypeParam>(c.n, c.seed);
        if (*c.layout) {
            ASSERT_EQ(reorder::layout(reorder::blocks(in)), c.layout) << "seed " << c.seed;
        }
        schur_form<TypeParam> out;
        EXPECT_EQ(reorder::copy_layer(in, &c.ifst, &c.ilst, out), 0);
        EXPECT_TRUE(reorder::moved_as_asked(in, out, c.ifst, c.ilst));
        EXPECT_TRUE(reorder::quasi_triangular(out));
        const reorder::figures f = reorder::measure(in, out);
        EXPECT_LE(f.residual_s, figure_bound);
        EXPECT_LE(f.residual_t, figure_bound);
        EXPECT_LE(f.unitarity_q, figure_bound);
        EXPECT_LE(f.unitarity_z, figure_bound);
        worst = std::max(worst, f.worst());
    }
    ::testing::Test::RecordProperty("worst_figure_in_n_eps", std::to_string(worst));
}

// Both positions on the rows of one 2 x 2 block name that block: no move.
TEST(RealReorder, BothRowsOfOneBlockGiveExactCopies) {
    const auto in = reorder::real_schur(10, 16);
    ASSERT_EQ(reorder::layout(reorder::blocks(in)), "1 2 2 1 2 2");
    for (const auto& [ifst, ilst] :
         {std::pair{2.0, 3.0}, {3.0, 2.0}, {8.0, 7.0}, {9.0, 10.0}}) {
        SCOPED_TRACE(::testing::Message() << "rows " << ifst << " and " << ilst);
        schur_form<double> out;
        EXPECT_EQ(reorder::copy_layer(in, &ifst, &ilst, out), 0);
        EXPECT_TRUE(reorder::same_bits(out, in));
    }
}

}  // namespace
