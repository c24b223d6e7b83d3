// Work storage that cannot be had: for every work array a command asks for,
// refusing it gives the error, leaves nothing alive and sets no slot, and
// the same call succeeds, bit for bit as before, once storage is there.
#include <cstdio>

#include "failing_new.h"
#include "host/commands.h"

namespace host_tests {
namespace {

const std::string no_storage_error = "Not enough memory for the work arrays of the call.";

class StorageFault : public HostTest,
                     public ::testing::WithParamInterface<std::tuple<command, int>> {
protected:
    void TearDown() override {
        failing_new::arm(0);
        HostTest::TearDown();
    }
};

TEST_P(StorageFault, EachRefusedWorkArrayGivesTheErrorAndLeavesNothing) {
    const auto& [cmd, n] = GetParam();
    standin::plugin p(plugin_path(cmd));
    const auto in = valid_inputs(cmd, n, 13);

    failing_new::arm(0);
    auto base = p.call(4, handles(in));
    ASSERT_FALSE(base.failed) << base.error;
    const std::size_t asked = failing_new::allocations();
    std::vector<standin::array> want;
    for (std::size_t j = 0; j < 4; ++j) want.push_back(base.output(j));
    base.release();
    // Zero would mean that the plug-in does not bind to this executable's
    // operator new[], and the test below proves nothing.
    ASSERT_GT(asked, 0u) << "the plug-in took no work array from the replaced operator new[]";

    std::size_t k = 1;
    for (;; ++k) {
        ASSERT_LE(k, asked + 1) << "a call asks for more work arrays than the first did";
        failing_new::arm(k);
        auto r = p.call(4, handles(in));
        const bool refused = failing_new::refused();
        failing_new::arm(0);
        if (!refused) {  // the k-th work array was never asked for: the call is whole
            EXPECT_FALSE(r.failed) << r.error;
            break;
        }
        EXPECT_TRUE(rejected_cleanly(r, no_storage_error)) << "work array " << k << " refused";
        EXPECT_TRUE(r.warnings.empty()) << "work array " << k << " refused";

        auto again = p.call(4, handles(in));
        ASSERT_FALSE(again.failed) << again.error;
        for (std::size_t j = 0; j < 4; ++j)
            EXPECT_TRUE(same_bits(again.output(j), want[j]))
                << "work array " << k << " refused, output " << j + 1;
    }
    EXPECT_EQ(k, asked + 1);
    std::printf("%s, N = %d: %zu work arrays, each refused in turn\n", cmd.name, n, asked);
}

std::string storage_case_name(const ::testing::TestParamInfo<std::tuple<command, int>>& info) {
    return std::string(std::get<0>(info.param).name) + "_N" +
           std::to_string(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(Commands, StorageFault,
                         ::testing::Combine(::testing::ValuesIn(all_commands),
                                            ::testing::Values(1, 7)),
                         storage_case_name);

}  // namespace
}  // namespace host_tests
