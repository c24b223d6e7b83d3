// The plug-in's entry: the one function the host calls.  On the first call
// after each load it sets the numeric environment; every call then goes on,
// unchanged, to the command's gateway.
#include <cfenv>

#include <mex.h>

#include "mex/gateway.h"

#if defined(__i386__) || defined(__x86_64__)
#include <xmmintrin.h>
#endif

namespace {

// Set by the first call; a plug-in loaded again starts with it clear.  Calls
// never overlap, so a plain flag serves.
bool numeric_environment_set = false;

// Every floating-point exception masked (overflow, division by zero and
// invalid operations give infinities and NaNs) and a 53-bit significand; the
// rounding mode and every other setting stay as the host left them.
void set_numeric_environment() {
#if defined(__i386__) || defined(__x86_64__)
    unsigned short cw = 0;
    __asm__ volatile("fnstcw %0" : "=m"(cw));
    cw |= 0x003F;                          // the six exception masks
    cw = (cw & ~0x0300) | 0x0200;          // precision control: 53 bits
    __asm__ volatile("fldcw %0" : : "m"(cw));
    // The SSE unit does the double arithmetic on x86-64: mask its six too.
    _mm_setcsr(_mm_getcsr() | 0x1F80);
#else
    std::fenv_t host;
    std::feholdexcept(&host);  // non-stop mode: no exception traps
#endif
}

}  // namespace

extern "C" __attribute__((visibility("default"))) void mexFunction(int nlhs, mxArray* plhs[],
                                                                   int nrhs,
                                                                   const mxArray* prhs[]) {
    if (!numeric_environment_set) {
        numeric_environment_set = true;
        set_numeric_environment();
    }
    mexfunction(nlhs, plhs, nrhs, prhs);
}
