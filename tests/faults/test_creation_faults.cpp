// A host that cannot create the k-th output array: the command raises its
// error, destroys the arrays it did create and sets no slot, on every path
// that creates outputs (the empty pair of the QZ commands included), and
// the next call is unharmed.
#include "host/commands.h"

namespace host_tests {
namespace {

class CreationFault : public HostTest,
                      public ::testing::WithParamInterface<std::tuple<command, int>> {};

TEST_P(CreationFault, RaisesTheErrorAndLeavesNothing) {
    const auto& [cmd, k] = GetParam();
    standin::plugin p(plugin_path(cmd));
    // An empty pair has no rows to name, so the reordering commands reject it.
    const std::vector<int> orders =
        cmd.min_inputs == 3 ? std::vector<int>{0, 1, 12} : std::vector<int>{1, 12};
    for (int n : orders) {
        const auto in = valid_inputs(cmd, n, 5);
        standin::fail_create(static_cast<std::size_t>(k));
        const auto r = p.call(4, handles(in));
        EXPECT_TRUE(rejected_cleanly(r, "The host could not create an output array."))
            << "N = " << n;
        EXPECT_EQ(r.created, static_cast<std::size_t>(k - 1)) << "N = " << n;

        auto next = p.call(4, handles(in));
        ASSERT_FALSE(next.failed) << "N = " << n << ": " << next.error;
        EXPECT_EQ(next.created, 4u);
        next.release();
        EXPECT_EQ(standin::live_arrays(), 0u);
    }
}

std::string creation_case_name(const ::testing::TestParamInfo<std::tuple<command, int>>& info) {
    return std::string(std::get<0>(info.param).name) + "_creation" +
           std::to_string(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(Commands, CreationFault,
                         ::testing::Combine(::testing::ValuesIn(all_commands),
                                            ::testing::Values(1, 2, 3, 4)),
                         creation_case_name);

}  // namespace
}  // namespace host_tests
