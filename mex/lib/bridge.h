// The bridge: the only code that calls the host's interface for compiled
// commands.  Each function bears the name of the host function it forwards
// to, takes its arguments by address (a text's length by value) and makes one
// call to the host.  The host's C interface passes by value, so each function
// dereferences what it is given; the two copies between split and interleaved
// complex storage are done here, since that interface has no such functions.
//
// Compiled once per host, with that host's mex.h on the include path.
#pragma once

#include <cstddef>
#include <cstdint>

#include <mex.h>

#include "core/lapack_api.h"

namespace bridge {

using handle = mxArray*;

// Array queries.  Sizes and counts are the host's own, in 64 bits.
std::size_t mxGetM(const mxArray* const& a);
std::size_t mxGetN(const mxArray* const& a);
std::size_t mxGetNumberOfDimensions(const mxArray* const& a);
std::size_t mxGetNumberOfElements(const mxArray* const& a);
bool mxIsDouble(const mxArray* const& a);
bool mxIsSparse(const mxArray* const& a);
double* mxGetPr(const mxArray* const& a);
// Null for an array without imaginary data.
double* mxGetPi(const mxArray* const& a);
double mxGetNaN();

// Creation and destruction.  A null handle when the host cannot create it.
mxArray* mxCreateDoubleMatrix(const std::size_t& m, const std::size_t& n,
                              const int& complexity);
void mxDestroyArray(mxArray* const& a);

// Interleaved <-> split complex storage, `count` elements.  A null
// imaginary address stands for an imaginary part of zero (a real array).
void mxCopyPtrToComplex16(const double* const& pr, const double* const& pi,
                          la_complex* y, const std::int64_t& count);
void mxCopyComplex16ToPtr(const la_complex* y, double* const& pr, double* const& pi,
                          const std::int64_t& count);

// Messages.  The text need not be terminated; `len` bounds it.
[[noreturn]] void mexErrMsgTxt(const char* text, std::size_t len);
void mexWarnMsgTxt(const char* text, std::size_t len);

}  // namespace bridge
