// The count check of the four gateways, through the stand-in host.
#include "commands.h"

namespace host_tests {
namespace {

const std::string count_error =
    "Wrong number of outputs and/or inputs: remember to give stake for reordering";

// One rejected combination: the outputs asked for and how many inputs are cut from the end of the
// valid list.
struct counts {
    int nlhs;
    int inputs_short_of_minimum;  // 0: the minimum itself
};

void PrintTo(const counts& c, std::ostream* os) {
    *os << c.nlhs << " outputs, " << c.inputs_short_of_minimum << " inputs short";
}

class CountCheck : public HostTest,
                   public ::testing::WithParamInterface<std::tuple<command, counts>> {};

TEST_P(CountCheck, RejectsWithTheCountErrorAndCreatesNothing) {
    const auto& [cmd, c] = GetParam();
    standin::plugin p(plugin_path(cmd));
    const auto inputs = valid_inputs(cmd, 4);
    auto h = handles(inputs);
    // valid_inputs gives just the minimum, so cutting the last handles falls below it. Cutting 3
    // leaves no input at all for a command whose minimum is 3, so the count check must come before
    // any input is read.
    h.resize(h.size() - c.inputs_short_of_minimum);
    const auto r = p.call(c.nlhs, h);
    EXPECT_TRUE(rejected_cleanly(r, count_error));
    // Stronger than leaving nothing alive: an array created and then destroyed would count here.
    EXPECT_EQ(r.created, 0u);
    // Pins the length of the expected text, so an accidental edit of the constant is noticed.
    EXPECT_EQ(count_error.size(), 76u);
}

std::string count_case_name(const ::testing::TestParamInfo<std::tuple<command, counts>>& p) {
    const command& cmd = std::get<0>(p.param);
    const counts& c = std::get<1>(p.param);
    // A test name cannot contain a minus sign, so -1 is written m1, as in nlhsm1_short0.
    return std::string(cmd.name) + "_nlhs" + (c.nlhs < 0 ? "m1" : std::to_string(c.nlhs)) +
           "_short" + std::to_string(c.inputs_short_of_minimum);
}

// Every command meets every pair. Only 4 outputs are accepted, so {4, 1} and {4, 3} fail through
// their inputs alone and the other pairs through nlhs alone.
INSTANTIATE_TEST_SUITE_P(
    Commands, CountCheck,
    ::testing::Combine(::testing::ValuesIn(all_commands),
                       ::testing::Values(counts{0, 0}, counts{1, 0}, counts{2, 0}, counts{3, 0},
                                         counts{5, 0}, counts{4, 1}, counts{4, 3},
                                         counts{-1, 0})),
    count_case_name);

class AcceptedCounts : public HostTest, public ::testing::WithParamInterface<command> {};

// Inputs after the minimum are ignored, whatever they are.
TEST_P(AcceptedCounts, LaterInputsAreIgnored) {
    const command& cmd = GetParam();
    standin::plugin p(plugin_path(cmd));
    const auto inputs = valid_inputs(cmd, 5);
    const auto base = p.call(4, handles(inputs));
    ASSERT_FALSE(base.failed) << base.error;

    // Neither class would pass as a matrix or a stake, so a command that looked at the extra
    // inputs would fail.
    const auto text = standin::array::of_class(standin::class_id::char_, {1, 3});
    const auto cell = standin::array::of_class(standin::class_id::cell, {2, 2});
    auto more = handles(inputs);
    more.push_back(text.handle());
    more.push_back(cell.handle());
    const auto extended = p.call(4, more);
    ASSERT_FALSE(extended.failed) << extended.error;
    for (std::size_t k = 0; k < 4; ++k)
        EXPECT_TRUE(same_bits(base.output(k), extended.output(k))) << "output " << k + 1;
}

// A rejected call leaves nothing that a later call could see.
TEST_P(AcceptedCounts, AValidCallAfterARejectedOneIsTheSameAsFirst) {
    const command& cmd = GetParam();
    const auto inputs = valid_inputs(cmd, 6);
    standin::plugin first(plugin_path(cmd));
    const auto fresh = first.call(4, handles(inputs));
    ASSERT_FALSE(fresh.failed) << fresh.error;
    // The second load must start with new static data, or it would inherit state from the
    // successful call.
    first.unload();

    standin::plugin second(plugin_path(cmd));
    // Two outputs are refused by the count check; the next call uses the same load, where leftover
    // state would show.
    EXPECT_TRUE(second.call(2, handles(inputs)).failed);
    const auto after = second.call(4, handles(inputs));
    ASSERT_FALSE(after.failed) << after.error;
    for (std::size_t k = 0; k < 4; ++k)
        EXPECT_TRUE(same_bits(fresh.output(k), after.output(k))) << "output " << k + 1;
}

INSTANTIATE_TEST_SUITE_P(Commands, AcceptedCounts, ::testing::ValuesIn(all_commands),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace host_tests
