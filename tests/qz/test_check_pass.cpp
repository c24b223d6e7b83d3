// Each driver's check pass on eigenvalues that are real in both: it recounts
// SDIM from the rule's second verdicts and reports N + 2 for a selected
// eigenvalue after one that is not.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "driver_traits.h"

namespace {

using namespace qz_drivers;

// The rule turns every eigenvalue down before the reordering, so that nothing
// moves, and then answers from the script.
std::vector<la_logical> check_script;
std::size_t scripted_calls = 0;

la_logical next_verdict() {
    const std::size_t k = scripted_calls++;
    return k < check_script.size() ? 0 : check_script[k - check_script.size()];
}

struct script_case {
    const char* what;
    std::vector<la_logical> verdicts;  // of the check pass, for I = 1..4
    la_int sdim;
    bool out_of_order;  // INFO = N + 2
};

void PrintTo(const script_case& c, std::ostream* os) { *os << c.what; }

// An upper triangular pair of order 4 with eigenvalues 1, 2, 3, 4.
template <class D>
typename D::pair triangular_pair() {
    const std::vector<double> a = {1, 0, 0, 0, 0.5, 2, 0, 0, 0.25, 0.5, 3, 0, 0.1, 0.2, 0.3, 4};
    const std::vector<double> b = {1, 0, 0, 0, 0.1, 1, 0, 0, 0.2, 0.1, 1, 0, 0.3, 0.2, 0.1, 1};
    typename D::pair pr;
    pr.a.assign(a.begin(), a.end());
    pr.b.assign(b.begin(), b.end());
    return pr;
}

template <class D>
void expect_check_pass(const script_case& c) {
    const la_int n = 4;
    const auto pr = triangular_pair<D>();
    auto p = D::standard(n);
    p.rule = D::template answering<next_verdict>;
    typename D::call run(p, pr.a, pr.b);
    check_script = c.verdicts;
    scripted_calls = 0;
    D::run(run);

    EXPECT_EQ(scripted_calls, 2u * n);
    EXPECT_EQ(run.sdim, c.sdim);
    EXPECT_EQ(run.info, c.out_of_order ? n + 2 : 0);
}

const on_driver<script_case> both_drivers[] = {
    {zggesmy_driver::name, expect_check_pass<zggesmy_driver>},
    {dggesa_driver::name, expect_check_pass<dggesa_driver>}};

class DriverCheckPass
    : public ::testing::TestWithParam<std::tuple<on_driver<script_case>, script_case>> {};

TEST_P(DriverCheckPass, RecountsAndFlagsSelectedAfterUnselected) {
    const auto& [driver, c] = GetParam();
    driver.expect(c);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DriverCheckPass,
    ::testing::Combine(
        ::testing::ValuesIn(both_drivers),
        ::testing::Values(script_case{"everything", {1, 1, 1, 1}, 4, false},
                          script_case{"nothing", {0, 0, 0, 0}, 0, false},
                          script_case{"the leading two", {1, 1, 0, 0}, 2, false},
                          script_case{"the second after an unselected first", {0, 1, 0, 0}, 1,
                                      true},
                          script_case{"the last after a gap", {1, 0, 0, 1}, 2, true},
                          script_case{"every other one", {0, 1, 0, 1}, 2, true})));

}  // namespace
