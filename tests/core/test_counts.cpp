// The counts and lengths of core/storage.h at the edges of their types: exact
// inside, saturated beyond, never wrapped.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "core/storage.h"

namespace {

constexpr std::int64_t largest = std::numeric_limits<std::int64_t>::max();
constexpr la_int la_largest = std::numeric_limits<la_int>::max();

TEST(Counts, ProductsAndSumsSaturateAtTheLargestCount) {
    struct row {
        std::int64_t a, b, product, sum;
    };
    // The largest count is 2^63 - 1. 3037000499 squared is 9223372030926249001, still below it;
    // 3037000500 squared is 9223372037000250000, beyond it. As the limit is odd, its truncated
    // half doubled gives largest - 1, without saturating.
    const row rows[] = {
        {0, 5, 0, 5},
        {-3, 5, 0, 5},  // a negative count counts as 0
        {3037000499, 3037000499, 3037000499LL * 3037000499LL, 6074000998},
        {3037000500, 3037000500, largest, 6074001000},  // the first square beyond
        {largest, 2, largest, largest},
        {largest / 2, 2, largest - 1, largest / 2 + 2},
        {largest, largest, largest, largest},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.a << ", " << r.b);
        // Both argument orders run, since an overflow check can treat its two operands
        // differently.
        EXPECT_EQ(storage::times(r.a, r.b), r.product);
        EXPECT_EQ(storage::times(r.b, r.a), r.product);
        EXPECT_EQ(storage::plus(r.a, r.b), r.sum);
        EXPECT_EQ(storage::plus(r.b, r.a), r.sum);
    }
    EXPECT_EQ(storage::square(3037000500), largest);
}

TEST(Counts, CountsBeyondLapacksIntegerSaturateAtItsLargest) {
    EXPECT_EQ(storage::lapack_count(0), 0);
    EXPECT_EQ(storage::lapack_count(la_largest), la_largest);
    EXPECT_EQ(storage::lapack_count(largest), la_largest);
    // 2^40 tells the two builds apart: a 64-bit la_int holds it unchanged, a 32-bit one saturates.
    const std::int64_t beyond_32_bits = std::int64_t{1} << 40;
    EXPECT_EQ(storage::lapack_count(beyond_32_bits),
              sizeof(la_int) < 8 ? la_largest : static_cast<la_int>(beyond_32_bits));
}

TEST(Counts, QueryAnswersBecomeLengthsThatFitLapacksInteger) {
    // -min is a power of two, the first double beyond la_int.
    const double beyond = -static_cast<double>(std::numeric_limits<la_int>::min());
    struct row {
        double answer;
        la_int length;
    };
    // Fractions drop toward zero; negative and NaN answers give 0. The last double below the limit
    // still converts by a plain cast: to 2147483647 with 32 bits, to 2^63 - 1024 with 64.
    const row rows[] = {
        {7.0, 7},
        {7.9, 7},
        {0.5, 0},
        {-16.0, 0},
        {std::nan(""), 0},
        {std::numeric_limits<double>::infinity(), la_largest},
        {-std::numeric_limits<double>::infinity(), 0},
        {beyond, la_largest},
        {std::nextafter(beyond, 0.0), static_cast<la_int>(std::nextafter(beyond, 0.0))},
        {1e300, la_largest},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.answer);
        EXPECT_EQ(storage::answered_length(r.answer), r.length);
    }
}

TEST(Counts, StorageBeyondTheAddressSpaceIsRefused) {
    // At 8 bytes an element, the size in bytes no longer fits 64 bits. The request has to come
    // back empty, neither thrown nor wrapped to a smaller size.
    EXPECT_FALSE(storage::obtain<double>(largest));
    EXPECT_FALSE(storage::obtain<la_complex>(storage::square(la_largest)));
}

}  // namespace
