// Octave plug-in of the benchmark (not one of the commands): times the direct
// LAPACK calls of bench/direct.h inside Octave, on Octave's own arrays, so
// that a command can be compared with LAPACK in the same process, on the same
// inputs, pair by pair.
//
//   [seconds, info] = qzb_direct('zgges' | 'dgges', k, A, B, stake)
//   [seconds, info] = qzb_direct('ztgexc' | 'dtgexc', k, S, T, Q, Z, ifst, ilst)
//
// seconds: the time of one call, the mean of k calls in a row; info: the
// INFO of the last.  Only the direct call is timed: the inputs are turned into
// LAPACK's arrays and the outputs obtained before the clock starts, as a
// caller of LAPACK would hold them.
#include <mex.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "bench/direct.h"

namespace {

std::int64_t square(la_int n) { return static_cast<std::int64_t>(n) * n; }

// The interleaved copy of a double matrix input, real or complex.
std::vector<la_complex> complex_copy(const mxArray* m) {
    const std::size_t count = mxGetNumberOfElements(m);
    const double* re = mxGetPr(m);
    const double* im = mxIsComplex(m) ? mxGetPi(m) : nullptr;
    std::vector<la_complex> v(count);
    for (std::size_t k = 0; k < count; ++k) v[k] = la_complex(re[k], im ? im[k] : 0.0);
    return v;
}

double seconds_per_call(int k, const std::function<la_int()>& call, la_int& info) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < k; ++i) info = call();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / k;
}

void check_matrices(int first, int count, const mxArray* prhs[], la_int n) {
    for (int i = first; i < first + count; ++i)
        if (!mxIsDouble(prhs[i]) || mxIsSparse(prhs[i]) ||
            static_cast<la_int>(mxGetM(prhs[i])) != n ||
            static_cast<la_int>(mxGetN(prhs[i])) != n)
            mexErrMsgTxt("qzb_direct: the matrices must be full double N x N arrays");
}

}  // namespace

extern "C" __attribute__((visibility("default"))) void mexFunction(int nlhs, mxArray* plhs[],
                                                                   int nrhs,
                                                                   const mxArray* prhs[]) {
    if (nrhs < 2 || !mxIsChar(prhs[0]) || nlhs > 2)
        mexErrMsgTxt("qzb_direct: usage [seconds, info] = qzb_direct(kind, k, ...)");
    char* text = mxArrayToString(prhs[0]);
    const std::string kind = text;
    mxFree(text);
    const int k = static_cast<int>(mxGetScalar(prhs[1]));
    if (k < 1) mexErrMsgTxt("qzb_direct: k must be at least 1");

    la_int info = 0;
    double seconds = 0.0;
    if (kind == "zgges" || kind == "dgges") {
        if (nrhs != 5) mexErrMsgTxt("qzb_direct: usage qzb_direct(kind, k, A, B, stake)");
        const la_int n = static_cast<la_int>(mxGetM(prhs[2]));
        check_matrices(2, 2, prhs, n);
        const double* a = mxGetPr(prhs[2]);
        const double* b = mxGetPr(prhs[3]);
        const double stake = mxGetScalar(prhs[4]);
        if (kind == "zgges") {
            std::vector<la_complex> s(square(n)), t(square(n)), q(square(n)), z(square(n));
            seconds = seconds_per_call(k, [&] {
                return direct::zgges(n, a, b, stake, s.data(), t.data(), q.data(), z.data());
            }, info);
        } else {
            std::vector<double> s(square(n)), t(square(n)), q(square(n)), z(square(n));
            seconds = seconds_per_call(k, [&] {
                return direct::dgges(n, a, b, stake, s.data(), t.data(), q.data(), z.data());
            }, info);
        }
    } else if (kind == "ztgexc" || kind == "dtgexc") {
        if (nrhs != 8)
            mexErrMsgTxt("qzb_direct: usage qzb_direct(kind, k, S, T, Q, Z, ifst, ilst)");
        const la_int n = static_cast<la_int>(mxGetM(prhs[2]));
        check_matrices(2, 4, prhs, n);
        const la_int ifst = static_cast<la_int>(mxGetScalar(prhs[6]));
        const la_int ilst = static_cast<la_int>(mxGetScalar(prhs[7]));
        if (kind == "ztgexc") {
            const std::vector<la_complex> s = complex_copy(prhs[2]), t = complex_copy(prhs[3]),
                                          q = complex_copy(prhs[4]), z = complex_copy(prhs[5]);
            std::vector<la_complex> s2(square(n)), t2(square(n)), q2(square(n)), z2(square(n));
            seconds = seconds_per_call(k, [&] {
                return direct::ztgexc(n, s.data(), t.data(), q.data(), z.data(), ifst, ilst,
                                      s2.data(), t2.data(), q2.data(), z2.data());
            }, info);
        } else {
            const double* s = mxGetPr(prhs[2]);
            const double* t = mxGetPr(prhs[3]);
            const double* q = mxGetPr(prhs[4]);
            const double* z = mxGetPr(prhs[5]);
            std::vector<double> s2(square(n)), t2(square(n)), q2(square(n)), z2(square(n));
            seconds = seconds_per_call(k, [&] {
                return direct::dtgexc(n, s, t, q, z, ifst, ilst, s2.data(), t2.data(),
                                      q2.data(), z2.data());
            }, info);
        }
    } else {
        mexErrMsgTxt("qzb_direct: kind is one of zgges, dgges, ztgexc, dtgexc");
    }
    plhs[0] = mxCreateDoubleScalar(seconds);
    if (nlhs > 1) plhs[1] = mxCreateDoubleScalar(static_cast<double>(info));
}
