// What the drivers' scaling tests share: a stake that leaves work for the
// reordering, and pairs with chosen largest entries.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <vector>

namespace scaled_pairs {

// A stake in a gap of at least 5% between eigenvalue sizes, so that no
// rounding moves an eigenvalue across it, and where `sizes`, in the order of
// an unsorted run, do not already put the selected eigenvalues first.
inline double stake_to_reorder(const std::vector<double>& sizes) {
    std::vector<double> sorted = sizes;
    std::sort(sorted.begin(), sorted.end());
    for (std::size_t k = 0; k + 1 < sorted.size(); ++k) {
        if (!(sorted[k + 1] > 1.05 * sorted[k])) continue;
        const double stake = sorted[k] * std::sqrt(sorted[k + 1] / sorted[k]);
        if (!std::is_partitioned(sizes.begin(), sizes.end(), [&](double v) { return v > stake; }))
            return stake;
    }
    ADD_FAILURE() << "no stake leaves work for the reordering";
    return 1.0;
}

// Scales m so that its largest entry modulus is exactly `target`.
template <class T>
void scale_largest_to(std::vector<T>& m, double target) {
    double big = 0.0;
    for (const T& v : m) big = std::max(big, static_cast<double>(std::abs(v)));
    for (T& v : m) v = v / big * target;
}

}  // namespace scaled_pairs
