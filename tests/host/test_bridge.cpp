// The bridge's moves between split and interleaved complex storage.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "mex/lib/bridge.h"

namespace {

TEST(Bridge, SplitAndInterleavedCopiesRoundTripBitForBit) {
    const double inf = std::numeric_limits<double>::infinity();
    const double sub = std::numeric_limits<double>::denorm_min();
    // Values that a conversion or an arithmetic step could change: signed zeros, infinities, a
    // subnormal and a NaN with a payload.
    const std::vector<double> re = {0.0, -0.0, 1.5, -inf, sub, std::nan("0x5"), 1e308};
    const std::vector<double> im = {-0.0, 2.0, inf, -sub, 0.0, -1e-308, std::nan("")};
    const std::int64_t count = static_cast<std::int64_t>(re.size());
    std::vector<la_complex> joined(re.size());
    bridge::mxCopyPtrToComplex16(re.data(), im.data(), joined.data(), count);

    // Filled with 7.0, which neither input holds, so an element the copy skips shows up.
    std::vector<double> re2(re.size(), 7.0), im2(im.size(), 7.0);
    double* pr = re2.data();
    double* pi = im2.data();
    bridge::mxCopyComplex16ToPtr(joined.data(), pr, pi, count);
    // Bytes are compared because == takes -0.0 for 0.0 and finds a NaN unequal to itself.
    EXPECT_EQ(std::memcmp(re.data(), re2.data(), re.size() * sizeof(double)), 0);
    EXPECT_EQ(std::memcmp(im.data(), im2.data(), im.size() * sizeof(double)), 0);
}

TEST(Bridge, ARealArrayJoinsWithZeroImaginaryParts) {
    const std::vector<double> re = {1.0, -2.0, 3.0};
    std::vector<la_complex> joined(3, la_complex(9.0, 9.0));
    // A null imaginary pointer is what mxGetPi gives for a real array. The 9.0 already in joined
    // shows whether zeros are really written.
    const double* no_imaginary = nullptr;
    bridge::mxCopyPtrToComplex16(re.data(), no_imaginary, joined.data(), 3);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(joined[k], la_complex(re[k], 0.0));
}

}  // namespace
