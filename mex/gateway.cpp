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
        // The size bound cuts a longer text to 255 characters and still terminates it.
        std::snprintf(text, sizeof text, format, args...);
    }
};

// What the checks have read of a matrix input.
struct matrix {
    const double* re;
    const double* im;  // null for an array without imaginary data
    std::size_t rows, cols;
    // Every part read is zero on the subdiagonal that the check named, and below.
    bool zero_below = true;
};

// No subdiagonal to check: the scan tests finiteness alone.
constexpr std::size_t no_form = std::numeric_limits<std::size_t>::max();

// A full 2-D double matrix.  Its data addresses are read before its
// dimensions: Octave 7.3 leaks on a size query of a complex array whose data
// has not yet been read.
matrix full_double_matrix(const mxArray* input, const char* name) {
    if (!bridge::mxIsDouble(input) || bridge::mxIsSparse(input))
        fail(message("%s must be a full 2-D double matrix.", name).text);
    const double* re = bridge::mxGetPr(input);
    const double* im = bridge::mxGetPi(input);
    if (bridge::mxGetNumberOfDimensions(input) != 2)
        fail(message("%s must be a full 2-D double matrix.", name).text);
    return {re, im, bridge::mxGetM(input), bridge::mxGetN(input)};
}

bool finite(const double* data, std::size_t count) {
    for (std::size_t k = 0; k < count; ++k)
        if (!std::isfinite(data[k])) return false;
    return true;
}

// What one pass over an n x n part finds: whether its entries are finite, and
// whether those on its `zero_from` subdiagonal (1: the first) and below are
// zero.  A zero is finite, so those entries need only the one test, and a
// large pair is read once.  A missing imaginary part is zero.
struct part_scan {
    bool finite = true;
    bool zero_below = true;
};

part_scan scan(const double* part, std::size_t n, std::size_t zero_from) {
    if (part == nullptr) return {};
    for (std::size_t j = 0; j < n; ++j) {
        const double* column = part + j * n;
        const std::size_t first_zero = zero_from < n - j ? j + zero_from : n;
        if (!finite(column, first_zero)) return {false, false};
        for (std::size_t i = first_zero; i < n; ++i)
            if (column[i] != 0.0)  // not the form: only finiteness is left to tell
                return {finite(column + i, n * n - j * n - i), false};
    }
    return {};
}

// Raises the error unless the parts that the command reads are finite; gives
// the matrix with what the scan found below its `zero_from` subdiagonal.
matrix finite_entries(matrix m, const char* name, parts read, std::size_t zero_from) {
    const part_scan re = scan(m.re, m.rows, zero_from);
    const part_scan im = read == parts::real ? part_scan{} : scan(m.im, m.rows, zero_from);
    if (!re.finite || !im.finite) fail(message("%s must not contain Inf or NaN.", name).text);
    m.zero_below = re.zero_below && im.zero_below;
    return m;
}

// A square matrix input: a full 2-D double matrix with finite entries whose
// order fits LAPACK's integer.
matrix square_matrix(const mxArray* input, const char* name, parts read,
                     std::size_t zero_from = no_form) {
    const matrix m = full_double_matrix(input, name);
    if (m.cols != m.rows) fail(message("%s must be square.", name).text);
    if (m.rows > static_cast<std::size_t>(std::numeric_limits<la_int>::max()))
        fail(message("The order of %s is too large for LAPACK.", name).text);
    return finite_entries(m, name, read, zero_from);
}

// A full 2-D double matrix of n x n with finite entries, like `first_name`.
matrix same_size(const mxArray* input, std::size_t n, const char* name, const char* first_name,
                 parts read, std::size_t zero_from = no_form) {
    const matrix m = full_double_matrix(input, name);
    if (m.rows != n || m.cols != n)
        fail(message("%s must have the size of %s.", name, first_name).text);
    return finite_entries(m, name, read, zero_from);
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
    // Without an element, the read of index 0 below would be out of bounds.
    nonempty_double(input, name);
    // An empty pair gets its own message, since the range 1 to 0 names no row.
    if (n == 0) fail(message("%s must name a row, but the pair is empty.", name).text);
    // With n = 4, a value of 4.9 gives row 4 and is accepted, while 0.9 gives 0 and is rejected.
    const la_int row = truncate_position(bridge::mxGetPr(input)[0]);
    if (row < 1 || row > n)
        fail(message("%s must be a row number from 1 to %lld.", name,
                     static_cast<long long>(n))
                 .text);
}

// No two consecutive nonzero subdiagonal entries: diagonal blocks of 1 x 1
// and 2 x 2 only.
bool blocks_apart(const double* part, std::size_t n) {
    for (std::size_t j = 0; j + 2 < n; ++j)
        if (part[j * n + j + 1] != 0.0 && part[(j + 1) * n + j + 2] != 0.0) return false;
    return true;
}

// A missing part is zero.
bool all_zero(const double* part, std::size_t count) {
    if (part == nullptr) return true;
    for (std::size_t k = 0; k < count; ++k)
        if (part[k] != 0.0) return false;
    return true;
}

bool real_valued(const matrix& m) { return all_zero(m.im, m.rows * m.cols); }

// LAPACK's reordering steps take a generalized Schur form and return a wrong
// pair for anything else: S and T upper triangular (complex), or T upper
// triangular and S upper quasi-triangular (real).  The inputs' checks have
// scanned S from its first (complex) or second (real) subdiagonal down, T from
// its first.
void schur_form(const matrix& s, const matrix& t, parts read) {
    if (read == parts::real) {
        if (!s.zero_below || !blocks_apart(s.re, s.rows))
            fail("S must be upper quasi-triangular, as in a real generalized Schur form: zeros "
                 "below the first subdiagonal and no two consecutive nonzero subdiagonal "
                 "entries.");
    } else if (!s.zero_below) {
        // Mixing up the commands is easy, since the complex one takes real matrices.
        if (real_valued(s) && scan(s.re, s.rows, 2).zero_below && blocks_apart(s.re, s.rows) &&
            real_valued(t) && t.zero_below)
            fail("S must be upper triangular; with its 2 x 2 diagonal blocks it is a real "
                 "generalized Schur form, which sortivaf_r takes.");
        fail("S must be upper triangular, with zeros below the diagonal, as in a complex "
             "generalized Schur form.");
    }
    if (!t.zero_below)
        fail("T must be upper triangular, with zeros below the diagonal, as in a generalized "
             "Schur form.");
}

// Warns that a nonzero imaginary part of `input` is ignored.
void imaginary_ignored(const mxArray* input, const char* name) {
    const double* pi = bridge::mxGetPi(input);
    if (pi != nullptr && !all_zero(pi, bridge::mxGetNumberOfElements(input)))
        warn(message("The imaginary part of %s is ignored.", name).text);
}

}  // namespace

void count_check(const int& nlhs, const int& nrhs, int min_inputs) {
    // The length leaves out the terminating null. Requiring exactly four outputs also ensures the
    // four plhs slots that create_outputs fills.
    if (nlhs != 4 || nrhs < min_inputs)
        bridge::mexErrMsgTxt(count_error, sizeof count_error - 1);
}

void fail(const char* text) { bridge::mexErrMsgTxt(text, std::strlen(text)); }

void warn(const char* text) { bridge::mexWarnMsgTxt(text, std::strlen(text)); }

la_int qz_inputs(const mxArray* prhs[]) {
    const std::size_t n = square_matrix(prhs[0], "A", parts::real).rows;
    same_size(prhs[1], n, "B", "A", parts::real);
    nonempty_double(prhs[2], "stake");
    imaginary_ignored(prhs[0], "A");
    imaginary_ignored(prhs[1], "B");
    imaginary_ignored(prhs[2], "stake");
    return static_cast<la_int>(n);
}

la_int reordering_inputs(const mxArray* prhs[], parts read) {
    static const char* const names[6] = {"S", "T", "Q", "Z", "IFST", "ILST"};
    const matrix s = square_matrix(prhs[0], names[0], read, read == parts::real ? 2 : 1);
    const matrix t = same_size(prhs[1], s.rows, names[1], names[0], read, 1);
    for (int k = 2; k < 4; ++k) same_size(prhs[k], s.rows, names[k], names[0], read);
    schur_form(s, t, read);
    const auto n = static_cast<la_int>(s.rows);
    position(prhs[4], n, names[4]);
    position(prhs[5], n, names[5]);
    for (int k = read == parts::real ? 0 : 4; k < 6; ++k) imaginary_ignored(prhs[k], names[k]);
    return n;
}

bool create_outputs(mxArray* plhs[], la_int n, int complexity) {
    const auto order = static_cast<std::size_t>(n);
    // All slots are cleared before the first creation, so that a failure at k = 2 makes
    // destroy_outputs destroy slots 0 and 1 and skip 2 and 3.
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
        // A cleared slot keeps the host from receiving a dead handle and makes a repeated call
        // harmless.
        plhs[k] = nullptr;
    }
}

void report(outcome what) {
    switch (what) {
        case outcome::done:
            return;
        case outcome::no_storage:
            // No break is needed, because fail does not return.
            fail("Not enough memory for the work arrays of the call.");
        case outcome::no_output:
            fail("The host could not create an output array.");
    }
}

void warn_qz_status(la_int info, la_int n) {
    if (info == 0) return;
    // With n = 3, INFO 1 to 4 means no convergence, 5 the failed order check and 6 the failed
    // reordering.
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
