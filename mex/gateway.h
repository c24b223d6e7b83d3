// What the four gateways share: the command's entry into its gateway, the
// count check, and the checks and messages that keep bad input away from the
// numerical layers.  Every check runs before any storage is taken or any
// output is created, so an error leaves nothing behind.
#pragma once

#include <cstddef>
#include <cstdint>

#include <mex.h>

#include "core/lapack_api.h"

// The command's gateway, called by the entry with the host's arguments.
void mexfunction(const int& nlhs, mxArray* plhs[], const int& nrhs, const mxArray* prhs[]);

namespace gateway {

// The one message of the commands' own.
inline constexpr char count_error[] =
    "Wrong number of outputs and/or inputs: remember to give stake for reordering";
static_assert(sizeof count_error - 1 == 76);

// Raises the count error unless there are exactly four outputs and at least
// `min_inputs` inputs.  Nothing is read or taken before it.
void count_check(const int& nlhs, const int& nrhs, int min_inputs);

[[noreturn]] void fail(const char* text);
void warn(const char* text);

// Which data of a matrix input a command reads, and so checks for Inf and NaN.
enum class parts { real, real_and_imaginary };

// The order N of a square matrix input: a full 2-D double matrix with finite
// entries whose order fits LAPACK's integer.
la_int square_order(const mxArray* input, const char* name, parts read);

// A full 2-D double matrix of n x n with finite entries, like `first_name`.
void same_size(const mxArray* input, la_int n, const char* name, const char* first_name,
               parts read);

// A non-empty full double array, whose first element is read.
void nonempty_double(const mxArray* input, const char* name);

// A position input: a non-empty full double array whose first element
// truncates toward zero to a row number in 1..n.
void position(const mxArray* input, la_int n, const char* name);

// Warns that a nonzero imaginary part of `input` is ignored.
void imaginary_ignored(const mxArray* input, const char* name);

// Creates the four n x n outputs, each stored in its slot at once.  When the
// host cannot create one, those already created are destroyed, the slots are
// cleared and false comes back.
bool create_outputs(mxArray* plhs[], la_int n, int complexity);
// Destroys the four outputs of a call that cannot complete and clears the slots.
void destroy_outputs(mxArray* plhs[]);

// Outcome of the numerical work of a call, reported once its storage is gone:
// nothing for `done`, else an error.
enum class outcome { done, no_storage, no_output };
void report(outcome what);

// The warning for a nonzero INFO of the QZ drivers (order n); none for 0.
void warn_qz_status(la_int info, la_int n);
// The warning for a nonzero INFO of the reordering steps; none for 0.
void warn_swap_status(la_int info);

}  // namespace gateway
