// Moves on graded pairs through the copy layers: either the eigenvalues
// arrive in the order asked for, with the pair still an equivalent Schur
// form, or the status says that they did not; never neither.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include "core/arrival.h"
#include "graded_pairs.h"
#include "reorder_pair.h"

namespace {

using reorder::schur_form;

constexpr double figure_bound = 10.0;  // residuals and unitarity, in units of N eps

template <class T>
class GradedMoves : public ::testing::Test {};
using scalar_types = ::testing::Types<la_complex, double>;
TYPED_TEST_SUITE(GradedMoves, scalar_types);

TYPED_TEST(GradedMoves, ArriveOrSayThatTheyDidNot) {
    double worst = 0.0;
    for (const graded::pair_case& c : graded::cases<TypeParam>()) {
        const auto in = graded::make<TypeParam>(c);
        ASSERT_TRUE(reorder::quasi_triangular(in)) << c.name;
        for (const graded::move& m : c.moves) {
            SCOPED_TRACE(graded::move_name(c, m));
            schur_form<TypeParam> out;
            const la_int status = reorder::copy_layer(in, &m.ifst, &m.ilst, out);
            const ::testing::AssertionResult arrived =
                reorder::moved_as_asked(in, out, m.ifst, m.ilst);
            if (m.expected == graded::outcome::reordered) {
                EXPECT_EQ(status, 0);
                EXPECT_TRUE(arrived);
            } else {
                EXPECT_TRUE(status == 1 || status == arrival::not_arrived) << "status " << status;
                EXPECT_FALSE(arrived) << "a warning for eigenvalues that arrived";
            }
            EXPECT_TRUE(reorder::quasi_triangular(out));
            const reorder::figures f = reorder::measure(in, out);
            EXPECT_LE(f.worst(), figure_bound)
                << "residuals " << f.residual_s << ", " << f.residual_t << ", unitarity "
                << f.unitarity_q << ", " << f.unitarity_z;
            worst = std::max(worst, f.worst());
        }
    }
    ::testing::Test::RecordProperty("worst_figure_in_n_eps", std::to_string(worst));
}

// Seeded pairs with one principal block scaled by 2^-1000 to 2^100, moved
// at random: the status is 0 exactly where the eigenvalues arrived.
TYPED_TEST(GradedMoves, RandomGradedMovesArriveExactlyWhereTheStatusSaysSo) {
    std::mt19937_64 draw(2);
    int warned = 0, moves = 0;
    for (int seed = 1; seed <= 200; ++seed) {
        const int n = 4 + seed % 8;
        auto in = reorder::schur<TypeParam>(n, 3 * seed);
        // Whole blocks, from a random row to a later one.
        const auto b = reorder::blocks(in);
        const int first = 1 + static_cast<int>(draw() % n);
        const reorder::block& from = b[reorder::block_of(b, first)];
        const reorder::block& to =
            b[reorder::block_of(b, first + static_cast<int>(draw() % (n - first + 1)))];
        const int exponent = 100 - static_cast<int>(draw() % 1100);
        in = reorder::graded(in, from.first, to.first + to.size - 1, exponent);
        for (int k = 0; k < 10; ++k, ++moves) {
            const double ifst = 1.0 + draw() % n, ilst = 1.0 + draw() % n;
            SCOPED_TRACE(::testing::Message() << "N = " << n << ", seed " << 3 * seed << ", rows "
                                              << from.first << " to " << to.first + to.size - 1
                                              << " by 2^" << exponent << ", " << ifst << " to "
                                              << ilst);
            schur_form<TypeParam> out;
            const la_int status = reorder::copy_layer(in, &ifst, &ilst, out);
            EXPECT_EQ(status == 0, static_cast<bool>(reorder::moved_as_asked(in, out, ifst, ilst)))
                << "status " << status;
            warned += status != 0;
        }
    }
    ::testing::Test::RecordProperty("warned", std::to_string(warned) + " of " +
                                                  std::to_string(moves));
}

// Moves whose path lies inside the safe range are not scaled, whatever the
// rest of the pair holds: the copy layer gives exactly what the step gives
// on a copy.
TYPED_TEST(GradedMoves, PathsInsideTheRangeAreNotScaled) {
    for (const graded::pair_case& c : graded::cases<TypeParam>()) {
        const auto in = graded::make<TypeParam>(c);
        const auto b = reorder::blocks(in);
        // From the first block outside the first grading to the last block.
        const int rest = reorder::block_of(b, c.gradings.front().last + 1);
        if (rest < 0 || c.gradings.size() > 1 || rest + 1 >= static_cast<int>(b.size())) continue;
        const double ifst = b[rest].first, ilst = b.back().first;
        SCOPED_TRACE(::testing::Message() << c.name << " " << ifst << " to " << ilst);
        schur_form<TypeParam> out, direct = in;
        const la_int status = reorder::copy_layer(in, &ifst, &ilst, out);
        EXPECT_EQ(reorder::step(direct, &ifst, &ilst), status);
        EXPECT_TRUE(reorder::same_bits(out, direct));
    }
}

// Rows 1 and 2 near 2^-1000 under an entry of 2^600: no power of two brings
// them into range with that entry representable, so LAPACK meets the pair
// as it is.  ZTGEXC's swap of rows 1 and 2 then does nothing: where their
// eigenvalues cannot be told apart that is no failure, where they can the
// status says so.  DTGEXC's exchanges the two columns and makes eigenvalues
// that were never there: the status says so whatever the split.
TYPED_TEST(GradedMoves, EigenvaluesThatCannotBeToldApartNeedNotMove) {
    constexpr bool real = std::is_same_v<TypeParam, double>;
    struct split_case {
        double split;  // the eigenvalue of row 2 less that of row 1
        bool warned;
    };
    for (const split_case c : {split_case{0.0, real}, {1e-12, real}, {0.5, true}}) {
        SCOPED_TRACE(::testing::Message() << "eigenvalues 1 and " << 1 + c.split);
        const double d = 0x1p-1000;
        schur_form<TypeParam> in;
        in.n = 3;
        // Column by column.
        in.s = {TypeParam(d), 0, 0, TypeParam(0.5 * d), TypeParam((1 + c.split) * d), 0,
                TypeParam(0x1p600), TypeParam(0.3), TypeParam(2)};
        in.t = {TypeParam(d), 0, 0, TypeParam(0.2 * d), TypeParam(d), 0,
                TypeParam(0.1), TypeParam(0.4), TypeParam(1)};
        in.q = in.z = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        const double ifst = 1, ilst = 2;
        schur_form<TypeParam> out;
        const la_int status = reorder::copy_layer(in, &ifst, &ilst, out);
        if (c.warned) {
            EXPECT_TRUE(status == 1 || status == arrival::not_arrived) << "status " << status;
            EXPECT_FALSE(reorder::moved_as_asked(in, out, ifst, ilst));
        } else {
            EXPECT_EQ(status, 0);
            EXPECT_TRUE(reorder::moved_as_asked(in, out, ifst, ilst));
        }
        EXPECT_TRUE(reorder::quasi_triangular(out));
    }
}

}  // namespace
