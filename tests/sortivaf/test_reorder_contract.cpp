// What both reordering commands promise about their positions, copies and
// status, whatever the eigenvalues: checked on the complex copy layer and
// step (sortiva_4g, sortiva) and on the real ones (sortiva_r_4g, sortiva_r).
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <vector>

#include "core/storage.h"
#include "reorder_pair.h"
#include "sortivaf/sortiva.h"
#include "sortivaf_r/sortiva_r.h"
#include "support/xerbla_recorder.h"

namespace {

using reorder::same_bits;
using reorder::schur_form;

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// One call of the copy layer that also checks that the call leaves its
// inputs, the pair and both position values, as it found them.
template <class T>
struct call {
    schur_form<T> out;
    la_int info = 0;

    call(const schur_form<T>& in, const std::vector<double>& ifst,
         const std::vector<double>& ilst) {
        const schur_form<T> in_before = in;
        const std::vector<double> ifst_before = ifst, ilst_before = ilst;
        info = reorder::copy_layer(in, ifst.data(), ilst.data(), out);
        EXPECT_TRUE(same_bits(in, in_before)) << "the pair was written";
        EXPECT_TRUE(same_bits(ifst, ifst_before) && same_bits(ilst, ilst_before))
            << "a position value was written";
    }
};

template <class T>
class ReorderContract : public ::testing::Test {};
using scalar_types = ::testing::Types<la_complex, double>;
TYPED_TEST_SUITE(ReorderContract, scalar_types);

TYPED_TEST(ReorderContract, EqualPositionsGiveExactCopies) {
    struct equal_case {
        int n;
        double row;
    };
    for (const equal_case c : {equal_case{1, 1}, {6, 1}, {6, 4}, {6, 6}}) {
        SCOPED_TRACE(::testing::Message() << "N = " << c.n << ", row " << c.row);
        const auto in = reorder::schur<TypeParam>(c.n, 21);
        xerbla_recorder::reset();
        const call<TypeParam> r(in, {c.row}, {c.row});
        EXPECT_EQ(r.info, 0);
        EXPECT_TRUE(same_bits(r.out, in));
        EXPECT_EQ(xerbla_recorder::last().calls, 0);
    }
}

// Each position is its first element truncated toward zero: the calls below
// must give, bit for bit, what the whole rows give.
TYPED_TEST(ReorderContract, PositionsAreTheirFirstElementTruncated) {
    struct position_case {
        std::vector<double> ifst, ilst;
        double ifst_row, ilst_row;
    };
    const std::vector<position_case> cases = {
        {{2.1}, {7.9}, 2, 7},
        {{2.9}, {7.0}, 2, 7},
        {{3.0}, {9.5}, 3, 9},
        {{9.99}, {1.5}, 9, 1},
        {{5.0, 1.0, nan}, {2.0, 10.0}, 5, 2},
        {{1.0, 99.0}, {10.0, -3.0}, 1, 10},
    };
    const auto in = reorder::schur<TypeParam>(10, 8);
    for (const position_case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "rows " << c.ifst_row << " to " << c.ilst_row);
        const call<TypeParam> whole(in, {c.ifst_row}, {c.ilst_row});
        const call<TypeParam> given(in, c.ifst, c.ilst);
        EXPECT_EQ(whole.info, 0);
        EXPECT_FALSE(same_bits(whole.out, in)) << "nothing moved";
        EXPECT_EQ(given.info, whole.info);
        EXPECT_TRUE(same_bits(given.out, whole.out));
    }
}

// A position outside 1..N after truncation: LAPACK's error handler is called
// once, from the workspace query in the real step, and nothing moves.
TYPED_TEST(ReorderContract, PositionsOutsideTheOrderChangeNothing) {
    struct outside_case {
        std::vector<double> ifst, ilst;
        la_int argument;
    };
    const std::vector<outside_case> cases = {
        {{-2.9}, {1}, 12}, {{-0.5}, {1}, 12},   {{0.99}, {1}, 12}, {{7}, {1}, 12},
        {{nan}, {1}, 12},  {{-1e300}, {1}, 12}, {{1}, {-2.9}, 13}, {{1}, {-0.5}, 13},
        {{1}, {7.0}, 13},  {{1}, {1e300}, 13},  {{-1}, {7}, 12},
    };
    const auto in = reorder::schur<TypeParam>(6, 31);
    for (const outside_case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "IFST " << c.ifst[0] << ", ILST " << c.ilst[0]);
        xerbla_recorder::reset();
        const call<TypeParam> r(in, c.ifst, c.ilst);
        EXPECT_EQ(r.info, -c.argument);
        EXPECT_TRUE(same_bits(r.out, in));
        EXPECT_EQ(xerbla_recorder::last().calls, 1);
        EXPECT_EQ(xerbla_recorder::last().routine, reorder::routine(TypeParam{}));
        EXPECT_EQ(xerbla_recorder::last().argument, c.argument);

        // The step itself, on arrays that it reorders in place.
        xerbla_recorder::reset();
        auto f = in;
        EXPECT_EQ(reorder::step(f, c.ifst.data(), c.ilst.data()), -c.argument);
        EXPECT_TRUE(same_bits(f, in));
        EXPECT_EQ(xerbla_recorder::last().calls, 1);
    }
}

la_int copy_layer_of_order(const la_int& n, const la_complex* in, la_complex* out) {
    const double row = 1.0;
    return sortiva_4g(in, in, in, in, &row, &row, n, out, out, out, out);
}
la_int copy_layer_of_order(const la_int& n, const double* in, double* out) {
    const double row = 1.0;
    return sortiva_r_4g(in, in, in, in, &row, &row, n, out, out, out, out);
}

// The work arrays of the largest order do not fit the address space: the copy
// layer must say so before it reads or writes an element.
TYPED_TEST(ReorderContract, WorkArraysThatCannotBeHadWriteNothing) {
    const la_int n = std::numeric_limits<la_int>::max();
    const std::vector<TypeParam> in(4, TypeParam(1.0));
    std::vector<TypeParam> out(4, TypeParam(-7.0));
    const std::vector<TypeParam> out_before = out;
    xerbla_recorder::reset();
    EXPECT_EQ(copy_layer_of_order(n, in.data(), out.data()), no_storage);
    EXPECT_TRUE(same_bits(out, out_before));
    EXPECT_EQ(xerbla_recorder::last().calls, 0);
}

}  // namespace
