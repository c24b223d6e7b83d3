#include <gtest/gtest.h>

#include <limits>

#include "pelluxreal/pelluxreal.h"

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

struct rule_case {
    double alphar, alphai, beta, stake;
    bool selected;
};

class RealRule : public ::testing::TestWithParam<rule_case> {};

TEST_P(RealRule, SelectsByTheSumOfAbsolutePartsStrictly) {
    const rule_case& c = GetParam();
    EXPECT_EQ(delctg(c.alphar, c.alphai, c.beta, c.stake), c.selected ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RealRule,
    ::testing::Values(
        // 1 + 1i against 1.5: the sum 2 passes, although the modulus does not.
        rule_case{1, 1, 1, 1.5, true}, rule_case{3, 4, 1, 6.9, true},
        // A sum equal to the threshold does not pass.
        rule_case{1, 0.5, 1, 1.5, false}, rule_case{1.5, 0, 1, 1.5, false},
        rule_case{1.5, 0, 1, 1.4999999999999998, true},
        // Signs do not count, of the parts, of beta or of the threshold.
        rule_case{-2, -3, -4, 1, true}, rule_case{-2, 3, 5, 1, false},
        rule_case{3, 0, 1, -2, true}, rule_case{1, 0, 1, -2, false},
        // Infinite eigenvalues pass, 0 / 0 does not.
        rule_case{2, 0, 0, 1, true}, rule_case{0, -1, 0, 1, true}, rule_case{0, 0, 0, 1, false},
        rule_case{inf, 0, 1, 1, true}, rule_case{2, 0, inf, 1, false},
        // NaN anywhere fails.
        rule_case{nan, 0, 1, 1, false}, rule_case{1, nan, 1, 1, false},
        rule_case{2, 0, nan, 1, false}, rule_case{2, 0, 1, nan, false},
        // stake = 0: every nonzero numerator, unless |beta| is infinite.
        rule_case{1e-300, 0, 1e300, 0.0, true}, rule_case{0, 0, 1, 0.0, false},
        rule_case{1, 0, inf, 0.0, false},
        // stake = +Inf selects nothing, infinite eigenvalues included.
        rule_case{1e300, 1e300, 1e-300, inf, false}, rule_case{1, 0, 0, inf, false},
        rule_case{inf, 0, 1, inf, false},
        // A sum that overflows still passes against a finite beta.
        rule_case{1e308, 1e308, 1e308, 1, true}));

}  // namespace
