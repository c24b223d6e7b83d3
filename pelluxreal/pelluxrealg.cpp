// Gateway of [S, T, Q, Z] = pelluxreal(A, B, stake).
#include "core/storage.h"
#include "mex/gateway.h"
#include "mex/lib/bridge.h"
#include "pelluxreal/pelluxreal.h"

void mexfunction(const int& nlhs, mxArray* plhs[], const int& nrhs, const mxArray* prhs[]) {
    gateway::count_check(nlhs, nrhs, 3);
    const la_int n = gateway::qz_inputs(prhs);

    if (!gateway::create_outputs(plhs, n, 0)) {
        gateway::report(gateway::outcome::no_output);
        return;
    }
    if (n == 0) return;  // an empty pair has an empty Schur form

    // The driver writes S, T, Q and Z straight into the outputs' data.
    double* lp[4];
    for (int k = 0; k < 4; ++k) lp[k] = bridge::mxGetPr(plhs[k]);
    const la_int info = pelluxreal(bridge::mxGetPr(prhs[0]), bridge::mxGetPr(prhs[1]),
                                   bridge::mxGetPr(prhs[2]), n, lp[0], lp[1], lp[2], lp[3]);
    if (info == no_storage) {
        gateway::destroy_outputs(plhs);
        gateway::report(gateway::outcome::no_storage);
        return;
    }
    gateway::warn_qz_status(info, n);
}
