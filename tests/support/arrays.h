// Column-major arrays with a leading dimension, as the drivers' tests lay
// them out.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "core/lapack_api.h"

namespace arrays {

// Elements of an ld x n array, with room for at least one.
inline std::size_t count(la_int ld, la_int n) {
    return static_cast<std::size_t>(std::max<la_int>({ld, n, 1})) * std::max<la_int>(n, 1);
}

// The leading n x n block of an array with leading dimension ld.
template <class T>
std::vector<T> leading_block(const std::vector<T>& m, la_int ld, la_int n) {
    std::vector<T> out(static_cast<std::size_t>(n) * n);
    for (la_int j = 0; j < n; ++j)
        for (la_int i = 0; i < n; ++i) out[j * n + i] = m[j * ld + i];
    return out;
}

}  // namespace arrays
