// Whether a move of the reordering commands arrived.  LAPACK's INFO = 0 says
// only that no swap was refused: a swap whose products underflow is made as
// the identity and reported done.  So the copy layers compare the
// eigenvalues on the path of the move before and after it, as normalised
// (alpha, beta) pairs in the chordal metric, which cannot underflow.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "core/lapack_api.h"
#include "core/move_path.h"
#include "core/scaling.h"

namespace arrival {

// Status of a copy layer whose step reported the move done while the
// eigenvalues did not arrive in the order asked for.  No LAPACK INFO takes
// this value.
inline constexpr la_int not_arrived = std::numeric_limits<la_int>::min() + 1;

// A generalized eigenvalue alpha / beta, scaled so that the larger part of
// the pair lies in [1, 2); alpha = beta = 0 where it is indeterminate.
struct eigenvalue {
    la_complex alpha, beta;
};

// (alpha * 2^exponent) / beta as such a pair.
inline eigenvalue normalised(la_complex alpha, la_complex beta, int exponent = 0) {
    const double a = std::max(std::fabs(alpha.real()), std::fabs(alpha.imag()));
    const double b = std::max(std::fabs(beta.real()), std::fabs(beta.imag()));
    if (!std::isfinite(a) || !std::isfinite(b) || (a == 0.0 && b == 0.0)) return {};
    const int k = a == 0.0   ? std::ilogb(b)
                  : b == 0.0 ? std::ilogb(a) + exponent
                             : std::max(std::ilogb(a) + exponent, std::ilogb(b));
    return {scaling::times_power_of_two(alpha, exponent - k),
            scaling::times_power_of_two(beta, -k)};
}

// The chordal distance of two eigenvalues; an indeterminate one is at
// distance 0 from every other.
inline double chordal(const eigenvalue& x, const eigenvalue& y) {
    const double nx = std::sqrt(std::norm(x.alpha) + std::norm(x.beta));
    const double ny = std::sqrt(std::norm(y.alpha) + std::norm(y.beta));
    if (nx == 0.0 || ny == 0.0) return 0.0;
    return std::abs(x.alpha * y.beta - y.alpha * x.beta) / (nx * ny);
}

// Eigenvalues closer than sqrt(eps) cannot be told apart: a backward stable
// swap moves them by about eps over their distance, as much as they differ.
inline bool alike(const eigenvalue& x, const eigenvalue& y) {
    return chordal(x, y) <= 0x1p-26;
}

// The largest part of a 2 x 2 block, as the exponent of its power of two
// (0 for a zero block).
inline int exponent_of(const double* block) {
    const double largest = scaling::largest_part(block, 4);
    return largest > 0.0 ? std::ilogb(largest) : 0;
}

// The eigenvalues of the diagonal block of (S, T) of `rows` rows at `row`.
inline void block_eigenvalues(const la_complex* s, const la_complex* t, la_int n, la_int row,
                              la_int, eigenvalue* e) {
    e[0] = normalised(move_path::at(s, n, row, row), move_path::at(t, n, row, row));
}
inline void block_eigenvalues(const double* s, const double* t, la_int n, la_int row,
                              la_int rows, eigenvalue* e) {
    using move_path::at;
    if (rows == 1) {
        e[0] = normalised(at(s, n, row, row), at(t, n, row, row));
        return;
    }
    // DLAG2 on the block with S and T each scaled to a largest entry near 1.
    double a[4] = {at(s, n, row, row), at(s, n, row + 1, row), at(s, n, row, row + 1),
                   at(s, n, row + 1, row + 1)};
    double b[4] = {at(t, n, row, row), 0.0, at(t, n, row, row + 1), at(t, n, row + 1, row + 1)};
    const int ea = exponent_of(a), eb = exponent_of(b);
    for (double& v : a) v = std::ldexp(v, -ea);
    for (double& v : b) v = std::ldexp(v, -eb);
    const la_int two = 2;
    static const double safmin = LAPACK_dlamch("S");
    double scale1 = 0, scale2 = 0, wr1 = 0, wr2 = 0, wi = 0;
    dlag2_(a, &two, b, &two, &safmin, &scale1, &scale2, &wr1, &wr2, &wi);
    if (wi != 0.0) {
        e[0] = normalised({wr1, wi}, scale1, ea - eb);
        e[1] = normalised({wr1, -wi}, scale1, ea - eb);
    } else {
        e[0] = normalised(wr1, scale1, ea - eb);
        e[1] = normalised(wr2, scale2, ea - eb);
    }
}

// The eigenvalues of (S, T) on the rows of path p, one per row, by the
// blocks that S holds there.
template <class T>
void record(const T* s, const T* t, la_int n, const move_path::path& p, eigenvalue* e) {
    for (la_int row = p.first; row <= p.last;) {
        const la_int rows = std::min(move_path::block_rows(s, n, row), p.last - row + 1);
        block_eigenvalues(s, t, n, row, rows, e + (row - p.first));
        row += rows;
    }
}

// How closely an eigenvalue must arrive.  Where LAPACK meets the blocks on
// the path inside its safe range (scaled or not), the swaps are backward
// stable: an eigenvalue that differs from the one wanted was perturbed as
// its conditioning allows (as those of a singular pencil are), and only one
// left in another's place is a failure.  Elsewhere underflow may have made
// a swap of anything, and each eigenvalue must arrive.
enum class judgement { left_in_place, each_alike };

// Whether `got` may stand where `wanted` should: it is alike `wanted`, or,
// judging by left_in_place, alike no eigenvalue of the path (`before`) that
// is unlike `wanted`.  An eigenvalue left where it was fails either way,
// unless it cannot be told from the one that should have come.
inline bool in_place(const eigenvalue& got, const eigenvalue& wanted, const eigenvalue* before,
                     la_int rows, judgement how) {
    if (alike(got, wanted)) return true;
    if (how == judgement::each_alike) return false;
    for (la_int j = 0; j < rows; ++j)
        if (alike(got, before[j]) && !alike(before[j], wanted)) return false;
    return true;
}

// Whether the eigenvalues `after` on the path are those `before` in the
// order of the move: the moved block's at the far end of the path, every
// other block's shifted by one towards where it came from.  `s` is the S of
// `before`, whose blocks are the ones moved.
template <class T>
bool arrived(const T* s, la_int n, const move_path::path& p, const eigenvalue* before,
             const eigenvalue* after, judgement how) {
    const la_int rows = p.rows(), rest = rows - p.moved;
    // Where the row i of the path (counted from 0) belongs after the move.
    auto place = [&](la_int i) {
        if (p.down) return i < p.moved ? rest + i : i - p.moved;
        return i >= rest ? i - rest : i + p.moved;
    };
    auto in_place_of = [&](la_int got, la_int wanted) {
        return in_place(after[place(got)], before[wanted], before, rows, how);
    };
    for (la_int row = p.first; row <= p.last;) {
        const la_int size = std::min(move_path::block_rows(s, n, row), p.last - row + 1);
        const la_int i = row - p.first;
        // The two eigenvalues of a block may come back in either order.
        const bool ok = size == 1 ? in_place_of(i, i)
                                  : (in_place_of(i, i) && in_place_of(i + 1, i + 1)) ||
                                        (in_place_of(i, i + 1) && in_place_of(i + 1, i));
        if (!ok) return false;
        row += size;
    }
    return true;
}

// The status of a copy layer whose step reported `info` for the move along p
// from (S, T) to (S2, T2): 0 where the eigenvalues arrived, also when LAPACK
// refused a swap that no eigenvalue needed (one of two equal eigenvalues);
// where they did not, 1 for a refused swap and not_arrived for a move
// reported done.  Other values stand as they are.  `seen` holds room for
// twice the rows of the path.
template <class T>
la_int judge(la_int info, const T* s, const T* t, const T* s2, const T* t2, la_int n,
             const move_path::path& p, judgement how, eigenvalue* seen) {
    if ((info != 0 && info != 1) || p.empty()) return info;
    record(s, t, n, p, seen);
    record(s2, t2, n, p, seen + p.rows());
    if (arrived(s, n, p, seen, seen + p.rows(), how)) return 0;
    return info == 1 ? 1 : not_arrived;
}

}  // namespace arrival
