// A driver's column-major matrix as the stand-in host array that a plug-in
// returns for it: real, or complex with split parts.
#pragma once

#include <cstddef>
#include <vector>

#include "core/lapack_api.h"
#include "host/standin.h"

namespace host_arrays {

inline standin::array of(const std::vector<double>& m, int n) {
    const std::size_t o = static_cast<std::size_t>(n);
    return standin::array::real({o, o}, m);
}

inline standin::array of(const std::vector<la_complex>& m, int n) {
    const std::size_t o = static_cast<std::size_t>(n);
    std::vector<double> re, im;
    for (const auto& v : m) {
        re.push_back(v.real());
        im.push_back(v.imag());
    }
    return standin::array::complex({o, o}, re, im);
}

}  // namespace host_arrays
