#include "mex/gateway.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "core/arrival.h"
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

// The order N of a square matrix input: a full 2-D double matrix with finite
// entries whose order fits LAPACK's integer.
la_int square_order(const mxArray* input, const char* name, parts read) {
    full_double_matrix(input, name);
    const std::size_t rows = bridge::mxGetM(input);
    if (bridge::mxGetN(input) != rows) fail(message("%s must be square.", name).text);
    if (rows > static_cast<std::size_t>(std::numeric_limits<la_int>::max()))
        fail(message("The order of %s is too large for LAPACK.", name).text);
    finite_entries(input, name, read);
    return static_cast<la_int>(rows);
}

// A full 2-D double matrix of n x n with finite entries, like `first_name`.
void same_size(const mxArray* input, la_int n, const char* name, const char* first_name,
               parts read) {
    full_double_matrix(input, name);
    const auto order = static_cast<std::size_t>(n);
    if (bridge::mxGetM(input) != order || bridge::mxGetN(input) != order)
        fail(message("%s must have the size of %s.", name, first_name).text);
    finite_entries(input, name, read);
}

// A non-empty full double array, whose first element is read.
void nonempty_double(const mxArray* input, const char* name) {
    if (!bridge::mxIsDouble(input) || bridge::mxIsSparse(input) ||
        bridge::mxGetNumberOfElements(input) == 0)
        fail(message("%s must be a non-empty full double array.", name).text);
}

// A position: a non-empty full double array whose first element truncates
// toward zero to a row number in 1..n.
void position(const mxArray* input, la_int n, const char* name) {
    nonempty_double(input, name);
    if (n == 0) fail(message("%s must name a row, but the pair is empty.", name).text);
    const la_int row = truncate_position(bridge::mxGetPr(input)[0]);
    if (row < 1 || row > n)
        fail(message("%s must be a row number from 1 to %lld.", name,
                     static_cast<long long>(n))
                 .text);
}

// Warns that a nonzero imaginary part of `input` is ignored.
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

}  // namespace

void count_check(const int& nlhs, const int& nrhs, int min_inputs) {
    if (nlhs != 4 || nrhs < min_inputs)
        bridge::mexErrMsgTxt(count_error, sizeof count_error - 1);
}

void fail(const char* text) { bridge::mexErrMsgTxt(text, std::strlen(text)); }

void warn(const char* text) { bridge::mexWarnMsgTxt(text, std::strlen(text)); }

la_int qz_inputs(const mxArray* prhs[]) {
    const la_int n = square_order(prhs[0], "A", parts::real);
    same_size(prhs[1], n, "B", "A", parts::real);
    nonempty_double(prhs[2], "stake");
    imaginary_ignored(prhs[0], "A");
    imaginary_ignored(prhs[1], "B");
    imaginary_ignored(prhs[2], "stake");
    return n;
}

la_int reordering_inputs(const mxArray* prhs[], parts read) {
    static const char* const names[6] = {"S", "T", "Q", "Z", "IFST", "ILST"};
    const la_int n = square_order(prhs[0], names[0], read);
    for (int k = 1; k < 4; ++k) same_size(prhs[k], n, names[k], names[0], read);
    position(prhs[4], n, names[4]);
    position(prhs[5], n, names[5]);
    for (int k = read == parts::real ? 0 : 4; k < 6; ++k) imaginary_ignored(prhs[k], names[k]);
    return n;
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
    else if (info == n + 2)  // the check pass's verdict, which also replaces a failed reordering
        warn("Not all of the eigenvalues that pass the stake test lead: the reordering "
             "failed, or rounding changed some of them.");
    else if (info == n + 3)
        warn("The reordering failed: the outputs are a generalized Schur form, but the "
             "eigenvalues that pass the stake test may not all lead.");
}

void warn_swap_status(la_int info) {
    if (info == 1)
        warn("A swap was refused as too ill-conditioned: the outputs hold the partly "
             "reordered pair.");
    if (info == arrival::not_arrived)
        warn("The eigenvalues did not arrive in the order asked for, though no swap was "
             "refused: the pair is graded beyond what scaling can bring into LAPACK's range, "
             "and the outputs hold it as far as it was reordered.");
}

}  // namespace gateway
