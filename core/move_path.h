// The rows that a move of the reordering commands passes: the diagonal block
// at IFST travels to the place of the block at ILST, and the blocks between
// shift by one towards where it came from.  Nothing outside these rows of the
// diagonal changes.
#pragma once

#include <cstdint>

#include "core/lapack_api.h"
#include "core/position.h"

namespace move_path {

// Entry (i, j), counted from 0, of an n x n column-major matrix.
template <class T>
const T& at(const T* m, la_int n, la_int i, la_int j) {
    return m[static_cast<std::int64_t>(j) * n + i];
}

// The order of the diagonal block that starts at `row`: always 1 in a
// triangular (complex) form; 2 where a real form has a subdiagonal entry.
inline la_int block_rows(const la_complex*, la_int, la_int) { return 1; }
inline la_int block_rows(const double* s, la_int n, la_int row) {
    return row + 1 < n && at(s, n, row + 1, row) != 0.0 ? 2 : 1;
}

// The first row of the block that holds `row`, by DTGEXC's own rule.
inline la_int block_start(const la_complex*, la_int, la_int row) { return row; }
inline la_int block_start(const double* s, la_int n, la_int row) {
    return row > 0 && at(s, n, row, row - 1) != 0.0 ? row - 1 : row;
}

struct path {
    la_int first = 0, last = -1;  // rows, counted from 0
    la_int moved = 0;             // the order of the moved block
    bool down = false;            // the block moves to higher rows
    bool empty() const { return last < first; }
    la_int rows() const { return last - first + 1; }
};

// The path of the move from IFST to ILST on (S, T); empty when nothing moves
// (both positions in one block) or a position lies outside 1..N, which
// LAPACK rejects.
template <class T>
path of(const T* s, la_int n, const double* ifst, const double* ilst) {
    const la_int f = truncate_position(ifst[0]), l = truncate_position(ilst[0]);
    if (f < 1 || f > n || l < 1 || l > n) return {};
    const la_int from = block_start(s, n, f - 1), to = block_start(s, n, l - 1);
    const la_int moved = block_rows(s, n, from);
    if (from < to) return {from, to + block_rows(s, n, to) - 1, moved, true};
    if (from > to) return {to, from + moved - 1, moved, false};
    return {};
}

}  // namespace move_path
