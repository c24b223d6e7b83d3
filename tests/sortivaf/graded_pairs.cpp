#include "graded_pairs.h"

namespace graded {
namespace {

// 2^-664 is about 1e-200, 2^-1000 about 1e-301: blocks that far down keep
// their eigenvalues but underflow every product of two of their entries.
constexpr int tiny = -664, tinier = -1000, huge = 500, tiny_rest = -565;
constexpr outcome reordered = outcome::reordered, warned = outcome::warned;

}  // namespace

// N = 5, all 1 x 1.
template <>
const std::vector<pair_case>& cases<la_complex>() {
    static const std::vector<pair_case> table = {
        {"tiny_leading", 5, 3, {{1, 2, tiny}},
         {{1, 2, reordered}, {2, 1, reordered}, {1, 5, reordered}, {5, 1, reordered}}},
        {"tiny_trailing", 5, 3, {{4, 5, tiny}},
         {{4, 5, reordered}, {5, 4, reordered}, {5, 1, reordered}, {1, 5, reordered}}},
        // The path of the second move spans more than the safe range.
        {"huge_block_tiny_rest", 5, 3, {{1, 2, huge}, {3, 5, tiny_rest}},
         {{5, 3, reordered}, {5, 1, warned}}},
        {"tinier_leading", 5, 3, {{1, 2, tinier}}, {{1, 2, reordered}, {1, 5, warned}}},
    };
    return table;
}

// N = 5, seed 12: blocks 1 | 2 | 3-4 | 5; and N = 6, seed 2: blocks 1-2 | 3 |
// 4-5 | 6.  DTGEXC refuses to swap a 2 x 2 block with a block whose size
// differs from its own by more than about 2^30 to 2^60, scaled or not.
template <>
const std::vector<pair_case>& cases<double>() {
    static const std::vector<pair_case> table = {
        // Each third move swaps a tiny 1 x 1 block with an O(1) 2 x 2 one.
        {"tiny_leading", 5, 12, {{1, 2, tiny}},
         {{1, 2, reordered}, {2, 1, reordered}, {1, 5, warned}, {5, 1, reordered}}},
        {"tiny_trailing", 5, 25, {{4, 5, tiny}},
         {{4, 5, reordered}, {5, 4, reordered}, {5, 1, warned}, {1, 5, reordered}}},
        {"huge_block_tiny_rest", 5, 25, {{1, 3, huge}, {4, 5, tiny_rest}},
         {{5, 4, reordered}, {5, 1, warned}}},
        {"tinier_leading", 5, 12, {{1, 2, tinier}}, {{1, 2, reordered}, {1, 5, warned}}},
        {"tiny_leading_blocks", 6, 2, {{1, 3, tiny}}, {{1, 3, reordered}, {1, 6, warned}}},
    };
    return table;
}

std::string move_name(const pair_case& c, const move& m) {
    return std::string(c.name) + " " + std::to_string(static_cast<int>(m.ifst)) + " to " +
           std::to_string(static_cast<int>(m.ilst));
}

}  // namespace graded
