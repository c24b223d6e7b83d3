#include "mex/gateway.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "core/position.h"
#include "mex/lib/bridge.h"

namespace gateway {
namespace {

// A message naming one or two inputs, kept on the stack.
struct message {
    char text[256];
    template <class... Args>
    explicit message(const char* format, Args... args) {
        std::snprintf(text, sizeof text, format, args...);
    }
};

void full_double_matrix(const mxArray* input, const char* name) {
    if (!bridge::mxIsDouble(input) || bridge::mxIsSparse(input) ||
        bridge::mxGetNumberOfDimensions(input) != 2)
        fail(message("%s must be a full 2-D double matrix.", name).text);
}

bool finite(const double* data, std::size_t count) {
    if (data == nullptr) return true;
    for (std::size_t k = 0; k < count; ++k)
        if (!std::isfinite(data[k])) return false;
    return true;
}

void finite_entries(const mxArray* input, const char* name, parts read) {
    const std::size_t count = bridge::mxGetNumberOfElements(input);
    const bool ok = finite(bridge::mxGetPr(input), count) &&
                    (read == parts::real || finite(bridge::mxGetPi(input), count));
    if (!ok) fail(message("%s must not contain Inf or NaN.", name).text);
}

}  // namespace

void count_check(const int& nlhs, const int& nrhs, int min_inputs) {
    if (nlhs != 4 || nrhs < min_inputs)
        bridge::mexErrMsgTxt(count_error, sizeof count_error - 1);
}

void fail(const char* text) { bridge::mexErrMsgTxt(text, std::strlen(text)); }

void warn(const char* text) { bridge::mexWarnMsgTxt(text, std::strlen(text)); }

la_int square_order(const mxArray* input, const char* name, parts read) {
    full_double_matrix(input, name);
    const std::size_t rows = bridge::mxGetM(input);
    if (bridge::mxGetN(input) != rows) fail(message("%s must be square.", name).text);
    if (rows > static_cast<std::size_t>(std::numeric_limits<la_int>::max()))
        fail(message("The order of %s is too large for LAPACK.", name).text);
    finite_entries(input, name, read);
    return static_cast<la_int>(rows);
}

void same_size(const mxArray* input, la_int n, const char* name, const char* first_name,
               parts read) {
    full_double_matrix(input, name);
    const auto order = static_cast<std::size_t>(n);
    if (bridge::mxGetM(input) != order || bridge::mxGetN(input) != order)
        fail(message("%s must have the size of %s.", name, first_name).text);
    finite_entries(input, name, read);
}

void nonempty_double(const mxArray* input, const char* name) {
    if (!bridge::mxIsDouble(input) || bridge::mxIsSparse(input) ||
        bridge::mxGetNumberOfElements(input) == 0)
        fail(message("%s must be a non-empty full double array.", name).text);
}

void position(const mxArray* input, la_int n, const char* name) {
    nonempty_double(input, name);
    if (n == 0) fail(message("%s must name a row, but the pair is empty.", name).text);
    const la_int row = truncate_position(bridge::mxGetPr(input)[0]);
    if (row < 1 || row > n)
        fail(message("%s must be a row number from 1 to %lld.", name,
                     static_cast<long long>(n))
                 .text);
}

void imaginary_ignored(const mxArray* input, const char* name) {
    const double* pi = bridge::mxGetPi(input);
    if (pi == nullptr) return;
    const std::size_t count = bridge::mxGetNumberOfElements(input);
    for (std::size_t k = 0; k < count; ++k)
        if (pi[k] != 0.0) {
            warn(message("The imaginary part of %s is ignored.", name).text);
            return;
        }
}

bool create_outputs(mxArray* plhs[], la_int n, int complexity) {
    const auto order = static_cast<std::size_t>(n);
    for (int k = 0; k < 4; ++k) plhs[k] = nullptr;
    for (int k = 0; k < 4; ++k) {
        plhs[k] = bridge::mxCreateDoubleMatrix(order, order, complexity);
        if (plhs[k] == nullptr) {
            destroy_outputs(plhs);
            return false;
        }
    }
    return true;
}

void destroy_outputs(mxArray* plhs[]) {
    for (int k = 0; k < 4; ++k) {
        if (plhs[k] != nullptr) bridge::mxDestroyArray(plhs[k]);
        plhs[k] = nullptr;
    }
}

void report(outcome what) {
    switch (what) {
        case outcome::done:
            return;
        case outcome::no_storage:
            fail("Not enough memory for the work arrays of the call.");
        case outcome::no_output:
            fail("The host could not create an output array.");
    }
}

void warn_qz_status(la_int info, la_int n) {
    if (info == 0) return;
    if (info >= 1 && info <= n + 1)
        warn("The QZ iteration did not converge: the outputs are not a generalized Schur "
             "form.");
    else if (info == n + 2)
        warn("After reordering, rounding changed some eigenvalues: not all of the leading "
             "ones pass the stake test any more.");
    else if (info == n + 3)
        warn("The reordering failed: the outputs are a generalized Schur form, but the "
             "eigenvalues that pass the stake test may not all lead.");
}

void warn_swap_status(la_int info) {
    if (info == 1)
        warn("A swap was refused as too ill-conditioned: the outputs hold the partly "
             "reordered pair.");
}

}  // namespace gateway
