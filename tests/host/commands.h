// The four plug-ins as the stand-in host loads them, with valid inputs for
// each and the checks that every test through the host shares.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "host/standin.h"

namespace host_tests {

struct command {
    const char* name;
    int min_inputs;
    bool complex_outputs;
};

// Test names and failure messages show the command's name.
inline void PrintTo(const command& c, std::ostream* os) { *os << c.name; }

extern const command pellux_cmd, pelluxreal_cmd, sortivaf_cmd, sortivaf_r_cmd;
extern const command all_commands[4];

std::string plugin_path(const command& c);

// Valid inputs of a command for a seeded pair of order n: (A, B, stake), or
// the Schur pair that pellux / pelluxreal computes with IFST = n, ILST = 1.
std::vector<standin::array> valid_inputs(const command& c, int n, std::uint64_t seed = 1);

std::vector<const mxArray*> handles(const std::vector<standin::array>& inputs);

// The same dimensions, class, complexity and data bit for bit.
::testing::AssertionResult same_bits(const standin::array& a, const standin::array& b);

// A call that ended in the error `text` and left nothing behind.
::testing::AssertionResult rejected_cleanly(const standin::call_result& r,
                                            const std::string& text);

// Every test leaves no plug-in array alive.
class HostTest : public ::testing::Test {
protected:
    void TearDown() override {
        EXPECT_EQ(standin::live_arrays(), 0u) << "arrays left alive by the plug-in";
        standin::reset();
    }
};

}  // namespace host_tests
