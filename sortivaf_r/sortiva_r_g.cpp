// Gateway of [S2, T2, Q2, Z2] = sortivaf_r(S, T, Q, Z, IFST, ILST).
#include "core/storage.h"
#include "mex/gateway.h"
#include "mex/lib/bridge.h"
#include "sortivaf_r/sortiva_r.h"

void mexfunction(const int& nlhs, mxArray* plhs[], const int& nrhs, const mxArray* prhs[]) {
    gateway::count_check(nlhs, nrhs, 6);
    const la_int n = gateway::reordering_inputs(prhs, gateway::parts::real);

    if (!gateway::create_outputs(plhs, n, 0)) {
        gateway::report(gateway::outcome::no_output);
        return;
    }
    // The copy layer reads the inputs in place and writes into the outputs' data.
    double* lp[4];
    for (int k = 0; k < 4; ++k) lp[k] = bridge::mxGetPr(plhs[k]);
    const la_int info =
        sortiva_r_4g(bridge::mxGetPr(prhs[0]), bridge::mxGetPr(prhs[1]), bridge::mxGetPr(prhs[2]),
                     bridge::mxGetPr(prhs[3]), bridge::mxGetPr(prhs[4]), bridge::mxGetPr(prhs[5]),
                     n, lp[0], lp[1], lp[2], lp[3]);
    if (info == no_storage) {
        gateway::destroy_outputs(plhs);
        gateway::report(gateway::outcome::no_storage);
        return;
    }
    gateway::warn_swap_status(info);
}
