// How dggesa's check pass counts and judges the rule's verdicts on real
// eigenvalues and complex pairs.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "dgges_call.h"

namespace {

using dgges_call::call;
using dgges_call::setup;

// The check pass on scripted verdicts.  The rule turns every eigenvalue down
// before the reordering, so nothing moves, and then answers from the script.
std::vector<la_logical> check_script;
std::size_t scripted_calls = 0;

la_logical scripted_rule(const double&, const double&, const double&, const double&) {
    const std::size_t k = scripted_calls++;
    return k < check_script.size() ? 0 : check_script[k - check_script.size()];
}

// Quasi-triangular pairs of order 4 with a complex pair at rows 1-2 ("PRR")
// or at rows 2-3 ("RPR"), the other eigenvalues real.
dgges_call::pair layout_pair(bool pair_first) {
    std::vector<double> a = pair_first ? std::vector<double>{1, -2, 0, 0, 2, 1, 0, 0,
                                                             0.3, 0.2, 3, 0, 0.1, 0.4, 0.5, 0.5}
                                       : std::vector<double>{3, 0, 0, 0, 0.3, 1, -2, 0,
                                                             0.2, 2, 1, 0, 0.1, 0.4, 0.5, 0.5};
    std::vector<double> b = {1, 0, 0, 0, 0.1, 1, 0, 0, 0.2, 0.1, 1, 0, 0.3, 0.2, 0.1, 1};
    return {a, b};
}

struct script_case {
    const char* what;
    bool pair_first;
    std::vector<la_logical> verdicts;  // of the check pass, for I = 1..4
    la_int sdim;
    bool out_of_order;  // INFO = N + 2
};

void PrintTo(const script_case& c, std::ostream* os) { *os << c.what; }

class DggesaCheckPass : public ::testing::TestWithParam<script_case> {};

TEST_P(DggesaCheckPass, CountsPairsWholeAndFlagsSelectedAfterUnselected) {
    const script_case& c = GetParam();
    const la_int n = 4;
    const auto pr = layout_pair(c.pair_first);
    setup p = dgges_call::standard(n);
    p.rule = scripted_rule;
    call run(p, pr.a, pr.b);
    check_script = c.verdicts;
    scripted_calls = 0;
    run.run_dggesa();

    // The layout that the case assumes.
    const int first = c.pair_first ? 0 : 1;
    for (int i = 0; i < n; ++i) {
        if (i == first) {
            EXPECT_GT(run.alphai[i], 0.0);
        } else if (i == first + 1) {
            EXPECT_LT(run.alphai[i], 0.0);
        } else {
            EXPECT_EQ(run.alphai[i], 0.0) << "eigenvalue " << i + 1;
        }
    }
    EXPECT_EQ(scripted_calls, 2u * n);
    EXPECT_EQ(run.sdim, c.sdim);
    EXPECT_EQ(run.info, c.out_of_order ? n + 2 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DggesaCheckPass,
    ::testing::Values(
        script_case{"leading pair by its first member", true, {1, 0, 0, 0}, 2, false},
        script_case{"leading pair by its second member", true, {0, 1, 0, 0}, 2, false},
        script_case{"a later real one after an unselected pair", true, {0, 0, 0, 1}, 1, true},
        script_case{"the next real one after an unselected pair", true, {0, 0, 1, 0}, 1, true},
        script_case{"pair, gap, real", true, {1, 1, 0, 1}, 3, true},
        script_case{"everything", true, {1, 1, 1, 1}, 4, false},
        script_case{"real, then the pair by its first member", false, {1, 1, 0, 0}, 3, false},
        script_case{"pair by its first member after an unselected real", false, {0, 1, 0, 0}, 2,
                    true},
        script_case{"pair by its second member after an unselected real", false, {0, 0, 1, 0},
                    2, true},
        script_case{"nothing", false, {0, 0, 0, 0}, 0, false}));

}  // namespace
