// Row positions of the reordering commands.
#pragma once

#include <cmath>
#include <limits>

#include "core/lapack_api.h"

// The first element of a position value, truncated toward zero (2.9 gives 2,
// -2.9 gives -2).  A NaN, or a value whose truncation does not fit LAPACK's
// integer, gives 0: no valid row.
inline la_int truncate_position(const double& value) {
    const double t = std::trunc(value);
    // -min is a power of two, exact in a double; max is not, for 64 bits.
    const double bound = -static_cast<double>(std::numeric_limits<la_int>::min());
    if (!(t >= -bound && t < bound)) return 0;
    return static_cast<la_int>(t);
}
