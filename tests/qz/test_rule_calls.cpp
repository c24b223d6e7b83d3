// How each driver calls its selection rule: 2N times in rising order with the
// caller's stake when it sorts, never when it does not or when the QZ
// iteration has failed, and any nonzero answer counts as true.
#include <gtest/gtest.h>

#include <algorithm>

#include "driver_traits.h"

namespace {

using namespace qz_drivers;

// Typed suite: each test body below is instantiated once per driver in the drivers list, with D
// supplying that driver's setup, call and rules.
template <class D>
class DriverRule : public ::testing::Test {};
TYPED_TEST_SUITE(DriverRule, drivers);

TYPED_TEST(DriverRule, CalledTwicePerEigenvalueInRisingOrderWithTheCallersStake) {
    using D = TypeParam;
    for (la_int n : {1, 6, 25}) {
        SCOPED_TRACE(::testing::Message() << "N = " << n);
        auto p = D::standard(n);
        p.rule = D::recording_rule;
        const auto pr = D::random_pair(static_cast<int>(n), 200 + n);
        typename D::call run(p, pr.a, pr.b);
        // The record is shared by the tests here, so it is emptied just before the run; calls left
        // from an earlier order would break the count.
        recorded_rule_calls.clear();
        D::run(run);

        EXPECT_EQ(run.info, 0);
        ASSERT_EQ(recorded_rule_calls.size(), static_cast<std::size_t>(2 * n));
        // The first N calls and the second N are both held against the values left in run, so this
        // needs a reordering that moves nothing. With N = 6, calls 0 and 6 both compare with
        // eigenvalue 0, and call 11 with eigenvalue 5.
        for (std::size_t k = 0; k < recorded_rule_calls.size(); ++k)
            EXPECT_EQ(recorded_rule_calls[k], D::operands(run, k % n)) << "call " << k;
    }
}

TYPED_TEST(DriverRule, NotCalledWithoutSortingNorAfterAFailedQzIteration) {
    using D = TypeParam;
    const la_int n = 11;
    auto recorded = [&](typename D::setup p, const typename D::pair& pr) {
        p.rule = D::recording_rule;
        typename D::call run(p, pr.a, pr.b);
        recorded_rule_calls.clear();
        D::run(run);
        return run;
    };
    {
        SCOPED_TRACE("SORT = N");
        const auto run = recorded(D::standard(n, 1.0, 'N'), D::random_pair(n, 210));
        EXPECT_EQ(run.info, 0);
        EXPECT_EQ(run.sdim, 0);
        EXPECT_TRUE(recorded_rule_calls.empty());
        // BWORK must still hold its sentinel: without sorting the driver may not write to it.
        EXPECT_TRUE(std::all_of(run.bwork.begin(), run.bwork.end(),
                                [](la_logical v) { return v == D::int_sentinel; }));
    }
    {
        SCOPED_TRACE("NaN in A");
        // Zero-based column-major entry 5 * 11 + 4 = 59 is A(5, 6).
        const auto run = recorded(D::standard(n), pair_with_nan<D>(n, 210, false, 5 * n + 4));
        EXPECT_GE(run.info, 1);
        // N + 2 and N + 3 belong to the check pass and the reordering, which a failed iteration
        // must not reach.
        EXPECT_LE(run.info, n + 1);
        EXPECT_TRUE(recorded_rule_calls.empty());
        // The drivers differ here: one that does not clear SDIM before QZ leaves the sentinel in
        // place.
        EXPECT_EQ(run.sdim, D::sdim_cleared_before_qz ? 0 : D::int_sentinel);
        EXPECT_EQ(run.work[0], work_size<D>(D::maxwrk(n, true)));
    }
}

TYPED_TEST(DriverRule, AnyNonzeroAnswerSelects) {
    using D = TypeParam;
    const auto pr = D::random_pair(20, 300);
    auto p = D::standard(20);
    typename D::call ones(p, pr.a, pr.b);
    p.rule = D::minus_one_rule;
    typename D::call minus_ones(p, pr.a, pr.b);
    D::run(ones);
    D::run(minus_ones);

    // A proper split makes the comparison tell: summing the answers of -1 instead of counting them
    // would turn SDIM negative.
    EXPECT_GT(ones.sdim, 0);
    EXPECT_LT(ones.sdim, 20);
    D::expect_same_result(minus_ones, ones);
}

}  // namespace
