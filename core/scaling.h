// Scaling of a Schur pair into the range where LAPACK's reordering works.
//
// ZTGEXC and DTGEXC form products of entries for their stability tests; for
// a pair whose entries lie below about sqrt(safmin) those products underflow
// and the swaps silently do nothing, above about 1e160 they overflow and
// every swap is refused.  The QZ drivers scale a matrix whose largest entry
// lies outside [SMLNUM, BIGNUM] = [sqrt(safmin)/eps, 1/SMLNUM]; the
// reordering copy layers do the same, by a power of two.  S and T each get
// their own factor: the transformations that reorder (aS, bT) reorder (S, T).
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "core/lapack_api.h"

namespace scaling {

// The parts of an entry, as doubles.
inline const double* parts_of(const double* m) { return m; }
inline const double* parts_of(const la_complex* m) { return reinterpret_cast<const double*>(m); }
inline std::int64_t part_count(const double*, std::int64_t count) { return count; }
inline std::int64_t part_count(const la_complex*, std::int64_t count) { return 2 * count; }

// The largest magnitude of the parts; a plain reduction that vectorises.
inline double largest_part(const double* p, std::int64_t count) {
    double largest = 0.0;
    for (std::int64_t k = 0; k < count; ++k) {
        const double a = std::fabs(p[k]);
        largest = a > largest ? a : largest;
    }
    return largest;
}

// The smallest nonzero magnitude of the parts.
inline double smallest_nonzero_part(const double* p, std::int64_t count) {
    double smallest = std::numeric_limits<double>::infinity();
    for (std::int64_t k = 0; k < count; ++k) {
        const double a = std::fabs(p[k]);
        if (a != 0.0 && a < smallest) smallest = a;
    }
    return smallest;
}

inline double times_power_of_two(double v, int e) { return std::ldexp(v, e); }
inline la_complex times_power_of_two(const la_complex& v, int e) {
    return {std::ldexp(v.real(), e), std::ldexp(v.imag(), e)};
}

// The exponent e of the scaling of m: 0 (m untouched) when its largest entry
// lies inside the safe range; otherwise the power of two that centres the
// magnitudes of its nonzero entries on 1, provided that all of them then lie
// inside the safe range; none when they cannot.  (A matrix below the range
// always fits: its nonzero entries span less than 2^615.)
template <class T>
std::optional<int> safe_range_exponent(const T* m, std::int64_t count) {
    const double* p = parts_of(m);
    const std::int64_t parts = part_count(m, count);
    const double largest = largest_part(p, parts);
    const double smlnum = std::sqrt(LAPACK_dlamch("S")) / LAPACK_dlamch("P");
    const double bignum = 1.0 / smlnum;
    if (!(largest > 0.0) || (largest >= smlnum && largest <= bignum)) return 0;
    // Only a pair outside the range pays for the second pass.
    const double smallest = smallest_nonzero_part(p, parts);
    const int e = -(std::ilogb(largest) + std::ilogb(smallest)) / 2;
    if (std::ldexp(largest, e) > bignum || std::ldexp(smallest, e) < smlnum)
        return std::nullopt;
    return e;
}

// The exponents for S and T.  A pair with a matrix graded over more than the
// safe range is not scaled at all: it keeps LAPACK's own behaviour, whose
// swaps are then refused, and that is reported.
template <class T>
std::array<int, 2> pair_exponents(const T* s, const T* t, std::int64_t count) {
    const auto es = safe_range_exponent(s, count);
    const auto et = safe_range_exponent(t, count);
    if (!es || !et) return {0, 0};
    return {*es, *et};
}

// to[k] = from[k] * 2^e.
template <class T>
void copy_scaled(const T* from, std::int64_t count, int e, T* to) {
    if (e == 0) {
        std::copy_n(from, count, to);
        return;
    }
    for (std::int64_t k = 0; k < count; ++k) to[k] = times_power_of_two(from[k], e);
}

}  // namespace scaling
