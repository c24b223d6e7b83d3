// The numeric environment that a plug-in's first call after each load sets:
// every floating-point exception masked and a 53-bit significand, with the
// host's rounding mode kept.
#include "commands.h"

#if defined(__x86_64__) || defined(__i386__)

#include <cfenv>
#include <cmath>
#include <cstring>

#include <xmmintrin.h>

namespace host_tests {
namespace {

unsigned short x87_control() {
    unsigned short cw = 0;
    __asm__ volatile("fnstcw %0" : "=m"(cw));
    return cw;
}

void set_x87_control(unsigned short cw) { __asm__ volatile("fldcw %0" : : "m"(cw)); }

constexpr unsigned short x87_masks = 0x003F, x87_precision = 0x0300, x87_53_bits = 0x0200,
                         x87_64_bits = 0x0300;
constexpr unsigned int sse_masks = 0x1F80;

// Each test starts from a freshly loaded plug-in and gives the process its
// floating-point state back.
class NumericEnvironment : public HostTest {
protected:
    void SetUp() override {
        std::fegetenv(&saved_env_);
        saved_cw_ = x87_control();
        saved_csr_ = _mm_getcsr();
        ASSERT_FALSE(standin::plugin::resident(plugin_path(pellux_cmd)));
    }
    void TearDown() override {
        std::fesetenv(&saved_env_);
        set_x87_control(saved_cw_);
        _mm_setcsr(saved_csr_);
        HostTest::TearDown();
    }
    // A call that the count check rejects: it computes nothing.
    static void rejected_call(standin::plugin& p) { EXPECT_TRUE(p.call(0).failed); }

    std::fenv_t saved_env_;
    unsigned short saved_cw_ = 0;
    unsigned int saved_csr_ = 0;
};

TEST_F(NumericEnvironment, FirstCallMasksEveryExceptionAndSets53Bits) {
    standin::plugin p(plugin_path(pellux_cmd));
    set_x87_control(static_cast<unsigned short>((x87_control() & ~x87_precision) | x87_64_bits));
    feenableexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW);
    rejected_call(p);  // a rejected first call sets it too

    EXPECT_EQ(fegetexcept(), 0);
    EXPECT_EQ(x87_control() & x87_masks, x87_masks);
    EXPECT_EQ(x87_control() & x87_precision, x87_53_bits);
    EXPECT_EQ(_mm_getcsr() & sse_masks, sse_masks);
    volatile double zero = 0.0;
    EXPECT_EQ(1.0 / zero, HUGE_VAL);  // no trap: an infinity
}

TEST_F(NumericEnvironment, TheHostsRoundingModeStaysAndTheCommandsUseIt) {
    const auto in = valid_inputs(pellux_cmd, 12, 4);
    auto first_result = [&](int mode) {
        standin::plugin p(plugin_path(pellux_cmd));
        std::fesetround(mode);
        auto r = p.call(4, handles(in));
        EXPECT_EQ(std::fegetround(), mode);
        std::fesetround(FE_TONEAREST);
        return r;
    };
    const auto upward = first_result(FE_UPWARD);
    const auto nearest = first_result(FE_TONEAREST);
    ASSERT_FALSE(upward.failed || nearest.failed);
    const auto& a = upward.output(0).re();
    const auto& b = nearest.output(0).re();
    EXPECT_NE(std::memcmp(a.data(), b.data(), a.size_bytes()), 0)
        << "rounding upward changed no bit of S";
}

TEST_F(NumericEnvironment, IsNotSetAgainOnLaterCalls) {
    standin::plugin p(plugin_path(pellux_cmd));
    rejected_call(p);
    feenableexcept(FE_DIVBYZERO);  // the host changes it between calls
    rejected_call(p);
    EXPECT_EQ(fegetexcept(), FE_DIVBYZERO);
}

TEST_F(NumericEnvironment, IsSetAgainAfterThePlugInIsLoadedAgain) {
    standin::plugin p(plugin_path(pellux_cmd));
    rejected_call(p);
    p.unload();
    ASSERT_FALSE(standin::plugin::resident(plugin_path(pellux_cmd)));
    feenableexcept(FE_DIVBYZERO);
    p.reload();
    rejected_call(p);
    EXPECT_EQ(fegetexcept(), 0);
}

}  // namespace
}  // namespace host_tests

#endif
