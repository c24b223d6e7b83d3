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

// All checks of the QZ commands' inputs A, B and stake, with the warnings
// for the imaginary parts that they ignore; gives the order N.
la_int qz_inputs(const mxArray* prhs[]);

// All checks of the reordering commands' inputs S, T, Q, Z, IFST and ILST,
// S and T a generalized Schur form among them; gives the order N.  `read`
// says which parts of S, T, Q, Z the command reads, and so whether the form
// is complex (S and T upper triangular) or real (S upper quasi-triangular);
// an imaginary part that it ignores draws a warning.
la_int reordering_inputs(const mxArray* prhs[], parts read);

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
// The warning for a nonzero status of the reordering copy layers (a refused
// swap, or a move reported done whose eigenvalues did not arrive); none for 0.
void warn_swap_status(la_int info);

}  // namespace gateway
