// Graded Schur pairs: principal blocks of S and T scaled far below or above
// the rest, so that the products that LAPACK's swaps form on them underflow
// or overflow, and the moves on them that the copy layers reorder in full
// or report as not arrived.
#pragma once

#include <string>
#include <vector>

#include "reorder_pair.h"

namespace graded {

// Rows and columns first..last (from 1) of S and T scaled by 2^exponent.
struct grading {
    int first, last, exponent;
};

enum class outcome { reordered, warned };

struct move {
    double ifst, ilst;
    outcome expected;
};

struct pair_case {
    const char* name;
    int n;
    std::uint64_t seed;
    std::vector<grading> gradings;
    std::vector<move> moves;
};

// The table for the complex command (all 1 x 1 blocks) and for the real one
// (2 x 2 blocks among them).
template <class T>
const std::vector<pair_case>& cases();

template <class T>
reorder::schur_form<T> make(const pair_case& c) {
    auto f = reorder::schur<T>(c.n, c.seed);
    for (const grading& g : c.gradings) f = reorder::graded(f, g.first, g.last, g.exponent);
    return f;
}

// "tiny_leading 1 to 5" and the like.
std::string move_name(const pair_case& c, const move& m);

}  // namespace graded
