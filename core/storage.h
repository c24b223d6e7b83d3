// Work storage of one call.  Every array that a command obtains for itself
// comes from here: obtaining never throws, a failure is reported as a null
// array, and the array is released on every way out of the scope that holds it.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <new>
#include <type_traits>

#include "core/lapack_api.h"

// Status that a driver or copy layer hands back when its work arrays cannot
// be obtained.  No LAPACK INFO takes this value.
inline constexpr la_int no_storage = std::numeric_limits<la_int>::min();

namespace storage {

// Element counts of the work arrays, in 64 bits and without overflow: a
// product that does not fit saturates at the largest count, which obtain()
// then refuses.  A negative order counts as 0.
inline std::int64_t times(std::int64_t factor, std::int64_t order) noexcept {
    if (factor <= 0 || order <= 0) return 0;
    constexpr std::int64_t largest = std::numeric_limits<std::int64_t>::max();
    return order > largest / factor ? largest : factor * order;
}
inline std::int64_t square(std::int64_t order) noexcept { return times(order, order); }

// The sum of two counts, saturating like times(); a negative count counts as 0.
inline std::int64_t plus(std::int64_t a, std::int64_t b) noexcept {
    a = a < 0 ? 0 : a;
    b = b < 0 ? 0 : b;
    constexpr std::int64_t largest = std::numeric_limits<std::int64_t>::max();
    return a > largest - b ? largest : a + b;
}

// A count as LAPACK's integer: one beyond its range saturates at the largest
// la_int, a workspace length that no caller's LWORK exceeds.
inline la_int lapack_count(std::int64_t count) noexcept {
    if constexpr (sizeof(la_int) < sizeof(std::int64_t)) {
        if (count > std::numeric_limits<la_int>::max()) return std::numeric_limits<la_int>::max();
    }
    return static_cast<la_int>(count);
}

// The workspace length that a LAPACK query answers in WORK(1), a double: its
// whole part, 0 for NaN or an answer below 1, and the largest la_int for one
// beyond LAPACK's integer, which obtain() then refuses where la_int has 64 bits.
inline la_int answered_length(double answer) noexcept {
    const double whole = std::trunc(answer);
    // -min is a power of two, exact in a double; max is not, for 64 bits.
    const double bound = -static_cast<double>(std::numeric_limits<la_int>::min());
    if (!(whole > 0.0)) return 0;
    if (whole >= bound) return std::numeric_limits<la_int>::max();
    return static_cast<la_int>(whole);
}

struct release {
    void operator()(void* p) const noexcept { ::operator delete[](p); }
};

template <class T>
using array = std::unique_ptr<T[], release>;

// Whether `count` elements of T can exist at all: their size in bytes fits
// half the address space.
template <class T>
constexpr bool addressable(std::int64_t count) noexcept {
    return count < 0 || static_cast<std::uint64_t>(count) <=
                            std::numeric_limits<std::size_t>::max() / 2 / sizeof(T);
}

// Uninitialised storage for `count` elements (at least one element is taken,
// so that a null array always means failure).  Null when the storage cannot
// be obtained or its size in bytes does not fit the address space.
template <class T>
array<T> obtain(std::int64_t count) noexcept {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);
    if (count < 1) count = 1;
    if (!addressable<T>(count)) return array<T>(nullptr);
    void* p = ::operator new[](static_cast<std::size_t>(count) * sizeof(T), std::nothrow);
    return array<T>(static_cast<T*>(p));
}

}  // namespace storage
