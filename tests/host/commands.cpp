/*
 * Builds the inputs that the command tests feed to the plug-ins and judges what comes back. A
 * command's record decides how its inputs are made: either a random pair with a scalar, or the
 * four matrices that a direct library call computes from such a pair. Tests turn those arrays into
 * handles for the call, then check the result bit for bit or as a clean rejection.
 */
#include "commands.h"

#include <cstring>

#include "pellux/pellux.h"
#include "pelluxreal/pelluxreal.h"
#include "support/measures.h"

namespace host_tests {

const command pellux_cmd{"pellux", 3, true};
const command pelluxreal_cmd{"pelluxreal", 3, false};
const command sortivaf_cmd{"sortivaf", 6, true};
const command sortivaf_r_cmd{"sortivaf_r", 6, false};
// Holds copies, so it must stay below the four records: objects in one file are initialised in
// order.
const command all_commands[4] = {pellux_cmd, pelluxreal_cmd, sortivaf_cmd, sortivaf_r_cmd};

std::string plugin_path(const command& c) {
    return std::string(QZ_STANDIN_DIR) + "/" + c.name + ".so";
}

namespace {

// Separates interleaved complex values into two real arrays, so 3+4i puts 3 in re and 4 in im at
// the same index.
standin::array split(const std::vector<la_complex>& m, int n) {
    std::vector<double> re(m.size()), im(m.size());
    for (std::size_t k = 0; k < m.size(); ++k) {
        re[k] = m[k].real();
        im[k] = m[k].imag();
    }
    // The cast comes first because int to size_t inside the braces would be a narrowing error.
    const std::size_t order = static_cast<std::size_t>(n);
    return standin::array::complex({order, order}, std::move(re), std::move(im));
}

}  // namespace

std::vector<standin::array> valid_inputs(const command& c, int n, std::uint64_t seed) {
    const auto a = measures::random_matrix(n, seed);
    // The offset gives b its own seed: seed 5 draws a from 5 and b from 1005.
    const auto b = measures::random_matrix(n, seed + 1000);
    const std::size_t order = static_cast<std::size_t>(n);
    const double stake = 1.0;
    std::vector<standin::array> in;
    if (c.min_inputs == 3) {
        in.push_back(standin::array::real({order, order}, a));
        in.push_back(standin::array::real({order, order}, b));
        in.push_back(standin::array::scalar(stake));
        return in;
    }
    const std::size_t nn = order * order;
    const la_int ln = n;
    if (c.complex_outputs) {
        std::vector<la_complex> m[4];
        for (auto& x : m) x.resize(nn);
        pellux(a.data(), b.data(), &stake, ln, m[0].data(), m[1].data(), m[2].data(),
               m[3].data());
        for (auto& x : m) in.push_back(split(x, n));
    } else {
        std::vector<double> m[4];
        for (auto& x : m) x.resize(nn);
        pelluxreal(a.data(), b.data(), &stake, ln, m[0].data(), m[1].data(), m[2].data(),
                   m[3].data());
        for (auto& x : m) in.push_back(standin::array::real({order, order}, x));
    }
    // The last two inputs are positions counted from 1: for n = 7 they are 7 and 1, the longest
    // move.
    in.push_back(standin::array::scalar(n));
    in.push_back(standin::array::scalar(1));
    return in;
}

// The handles stay owned by the inputs, which must outlive the call.
std::vector<const mxArray*> handles(const std::vector<standin::array>& inputs) {
    std::vector<const mxArray*> h;
    for (const auto& a : inputs) h.push_back(a.handle());
    return h;
}

::testing::AssertionResult same_bits(const standin::array& a, const standin::array& b) {
    if (a.type() != b.type() || a.dims() != b.dims() || a.is_complex() != b.is_complex())
        return ::testing::AssertionFailure() << "class, size or complexity differ";
    // Comparing bytes tells 0.0 from -0.0 and accepts identical NaNs, unlike ==. Empty data skips
    // memcmp, which must not get a null pointer.
    auto bits_equal = [](std::span<const double> x, std::span<const double> y) {
        return x.size() == y.size() &&
               (x.empty() || std::memcmp(x.data(), y.data(), x.size_bytes()) == 0);
    };
    if (!bits_equal(a.re(), b.re())) return ::testing::AssertionFailure() << "real data differ";
    if (!bits_equal(a.im(), b.im()))
        return ::testing::AssertionFailure() << "imaginary data differ";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult rejected_cleanly(const standin::call_result& r,
                                            const std::string& text) {
    if (!r.failed) return ::testing::AssertionFailure() << "the call did not fail";
    if (r.error != text) return ::testing::AssertionFailure() << "error: \"" << r.error << '"';
    for (mxArray* slot : r.slots)
        if (slot != nullptr) return ::testing::AssertionFailure() << "an output slot is set";
    // Callers still hold their inputs here, yet expect zero, so release earlier outputs first.
    if (standin::live_arrays() != 0)
        return ::testing::AssertionFailure() << standin::live_arrays() << " arrays left alive";
    return ::testing::AssertionSuccess();
}

}  // namespace host_tests
