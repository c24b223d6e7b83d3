// Scaling of a Schur pair into the range where LAPACK's reordering works.
//
// ZTGEXC and DTGEXC form products of the entries of the blocks that they
// swap; for blocks below about sqrt(safmin) those products underflow and the
// swaps silently do nothing or are refused, above about 1e160 they overflow
// and every swap is refused.  The QZ drivers scale a matrix whose largest
// entry lies outside [SMLNUM, BIGNUM] = [sqrt(safmin)/eps, 1/SMLNUM]; the
// reordering copy layers do the same, by a power of two, and also where the
// blocks on the path of the move lie below SMLNUM while the largest entry
// does not.  S and T each get their own factor: the transformations that
// reorder (aS, bT) reorder (S, T).
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "core/lapack_api.h"
#include "core/move_path.h"
#include "core/storage.h"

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

struct range {
    double smlnum, bignum;
};
inline range safe_range() {
    // Asked of LAPACK once: DLAMCH is called several times on every move.
    static const range r = [] {
        const double smlnum = std::sqrt(LAPACK_dlamch("S")) / LAPACK_dlamch("P");
        return range{smlnum, 1.0 / smlnum};
    }();
    return r;
}

// The exponent e of the scaling of m, whose largest part is `largest`: 0 (m
// untouched) when that lies inside the safe range; otherwise the power of two
// that centres the magnitudes of its nonzero entries on 1, provided that all
// of them then lie inside the safe range; none when they cannot.  (A matrix
// below the range always fits: its nonzero entries span less than 2^615.)
template <class T>
std::optional<int> safe_range_exponent(const T* m, std::int64_t count, double largest) {
    const range r = safe_range();
    if (!(largest > 0.0) || (largest >= r.smlnum && largest <= r.bignum)) return 0;
    // Only a pair outside the range pays for the second pass.
    const double smallest = smallest_nonzero_part(parts_of(m), part_count(m, count));
    const int e = -(std::ilogb(largest) + std::ilogb(smallest)) / 2;
    if (std::ldexp(largest, e) > r.bignum || std::ldexp(smallest, e) < r.smlnum)
        return std::nullopt;
    return e;
}

// The exponents for S and T, from their largest parts.  A pair with a matrix
// graded over more than the safe range is not scaled at all: it keeps
// LAPACK's own behaviour, whose swaps are then refused, and that is reported.
template <class T>
std::array<int, 2> pair_exponents(const T* s, const T* t, std::int64_t count,
                                  const std::array<double, 2>& largest) {
    const auto es = safe_range_exponent(s, count, largest[0]);
    const auto et = safe_range_exponent(t, count, largest[1]);
    if (!es || !et) return {0, 0};
    return {*es, *et};
}

// The least e with v * 2^e >= x, and the greatest e with v * 2^e <= x
// (v and x positive and finite).
inline int least_exponent_reaching(double v, double x) {
    int e = std::ilogb(x) - std::ilogb(v);
    while (std::ldexp(v, e) < x) ++e;
    while (std::ldexp(v, e - 1) >= x) --e;
    return e;
}
inline int greatest_exponent_within(double v, double x) {
    int e = std::ilogb(x) - std::ilogb(v);
    while (std::ldexp(v, e) > x) --e;
    while (std::ldexp(v, e + 1) <= x) ++e;
    return e;
}

// The largest part of the entries of m in the diagonal block of `rows` rows
// that starts at `row`.
template <class T>
double block_part(const T* m, la_int n, la_int row, la_int rows) {
    double largest = 0.0;
    for (la_int j = row; j < row + rows; ++j)
        for (la_int i = row; i < row + rows; ++i)
            largest = std::max(largest, largest_part(parts_of(&move_path::at(m, n, i, j)),
                                                     part_count(m, 1)));
    return largest;
}

// The smallest nonzero block of m on the path (the blocks as S holds them),
// by its largest part; infinity when all of them are zero.
template <class T>
double smallest_block_on_path(const T* s, const T* m, la_int n, const move_path::path& p) {
    double smallest = std::numeric_limits<double>::infinity();
    for (la_int row = p.first; row <= p.last;) {
        const la_int rows = std::min(move_path::block_rows(s, n, row), p.last - row + 1);
        const double b = block_part(m, n, row, rows);
        if (b != 0.0 && b < smallest) smallest = b;
        row += rows;
    }
    return smallest;
}

// The largest part of the entries of m that the swaps on the path multiply:
// its rows and columns of the path, on and above the first subdiagonal.
template <class T>
double largest_on_path(const T* m, la_int n, const move_path::path& p) {
    double largest = 0.0;
    for (la_int j = p.first; j <= p.last; ++j) {
        const la_int bottom = std::min(p.last, j + 1);
        largest = std::max(largest, largest_part(parts_of(&move_path::at(m, n, p.first, j)),
                                                 part_count(m, bottom - p.first + 1)));
    }
    return largest;
}

// No scaled entry may come within 2^17 of overflow: the orthogonal
// transformations can grow an entry by sqrt(N), and N fits in 31 bits.
inline double representable_limit() { return std::ldexp(1.0, 1024 - 17); }

// The exponent that brings the blocks on the path of m into the safe range,
// with the path's entries at most BIGNUM, while every entry stays
// representable and a scaling down stays exact (no entry becomes subnormal):
// 0 where that holds unscaled, else the one that centres the path's
// magnitudes as nearly as the bounds allow; none when no exponent does.
template <class T>
std::optional<int> path_exponent(const T* s, const T* m, la_int n, const move_path::path& p,
                                 std::int64_t count, double largest) {
    const range r = safe_range();
    const double low = smallest_block_on_path(s, m, n, p);
    const double high = largest_on_path(m, n, p);
    if (!(high > 0.0)) return 0;
    constexpr int unbounded = std::numeric_limits<int>::min();
    int lowest = std::isinf(low) ? unbounded : least_exponent_reaching(low, r.smlnum);
    int highest = std::min(greatest_exponent_within(high, r.bignum),
                           greatest_exponent_within(largest, representable_limit()));
    const double smallest = smallest_nonzero_part(parts_of(m), part_count(m, count));
    lowest = std::max(lowest, std::min(0, least_exponent_reaching(
                                              smallest, std::numeric_limits<double>::min())));
    if (lowest > highest) return std::nullopt;
    if (lowest <= 0 && highest >= 0) return 0;
    const int centre = std::isinf(low) ? -std::ilogb(high)
                                       : -(std::ilogb(high) + std::ilogb(low)) / 2;
    return std::clamp(centre, lowest, highest);
}

// The exponents for S and T of a move along path p, and whether they bring
// the path inside the safe range: those of pair_exponents() wherever they
// leave the path inside the range (so that such pairs are reordered exactly
// as before), else those of path_exponent(); where even these cannot be had,
// those of pair_exponents(), and LAPACK meets the pair as they leave it.
struct move_scaling {
    std::array<int, 2> exponents;
    bool path_in_range;
};

template <class T>
move_scaling move_exponents(const T* s, const T* t, la_int n, const move_path::path& p) {
    const std::int64_t count = storage::square(n);
    const std::array<double, 2> largest = {largest_part(parts_of(s), part_count(s, count)),
                                           largest_part(parts_of(t), part_count(t, count))};
    const std::array<int, 2> plain = pair_exponents(s, t, count, largest);
    if (p.empty()) return {plain, true};
    const range r = safe_range();
    const T* m[2] = {s, t};
    move_scaling result = {plain, true};
    for (int k = 0; k < 2; ++k) {
        // A nonzero exponent of pair_exponents() brings every entry into the range.
        if (plain[k] != 0) continue;
        if (largest[k] <= r.bignum && smallest_block_on_path(s, m[k], n, p) >= r.smlnum) continue;
        const auto rescue = path_exponent(s, m[k], n, p, count, largest[k]);
        if (!rescue) return {plain, false};
        result.exponents[k] = *rescue;
    }
    return result;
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
