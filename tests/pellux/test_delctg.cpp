#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "pellux/pellux.h"

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

struct rule_case {
    la_complex alpha, beta;
    double stake;
    bool selected;
};

class ComplexRule : public ::testing::TestWithParam<rule_case> {};

TEST_P(ComplexRule, SelectsByModulusStrictly) {
    const rule_case& c = GetParam();
    EXPECT_EQ(delctg(c.alpha, c.beta, c.stake), c.selected ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ComplexRule,
    ::testing::Values(
        // |3 + 4i| is exactly 5: 5 / 5 > 1 is false, 5 / 4.9 > 1 is true.
        rule_case{{3, 4}, {1, 0}, 5.0, false}, rule_case{{3, 4}, {1, 0}, 4.9, true},
        // Infinite eigenvalue, and alpha = beta = 0.
        rule_case{{2, 0}, {0, 0}, 1.0, true}, rule_case{{0, 0}, {0, 0}, 1.0, false},
        rule_case{{inf, 0}, {1, 0}, 1.0, true}, rule_case{{2, 0}, {inf, 0}, 1.0, false},
        // Two equal infinite parts give a NaN modulus.
        rule_case{{inf, inf}, {1, 0}, 1.0, false},
        rule_case{{nan, 0}, {1, 0}, 1.0, false}, rule_case{{2, 0}, {0, nan}, 1.0, false},
        rule_case{{2, 0}, {1, 0}, nan, false},
        // The absolute value of the threshold counts.
        rule_case{{3, 0}, {1, 0}, -2.0, true}, rule_case{{1, 0}, {1, 0}, -2.0, false},
        // stake = 0: every nonzero alpha, unless |beta| is infinite.
        rule_case{{1e-300, 0}, {1e300, 0}, 0.0, true}, rule_case{{0, 0}, {1, 0}, 0.0, false},
        rule_case{{1, 0}, {inf, 0}, 0.0, false},
        // stake = +Inf selects nothing, infinite eigenvalues included.
        rule_case{{1e300, 0}, {1e-300, 0}, inf, false}, rule_case{{1, 0}, {0, 0}, inf, false},
        // The scaled formula avoids overflow where |alpha|^2 would not fit.
        rule_case{{1e300, 1e300}, {1e300, 0}, 1.0, true},
        rule_case{{0, -6}, {2, 0}, 2.9, true}, rule_case{{0, -6}, {2, 0}, 3.0, false}));

}  // namespace
