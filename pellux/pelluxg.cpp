// Gateway of [S, T, Q, Z] = pellux(A, B, stake).
#include <cstdint>

#include "core/storage.h"
#include "mex/gateway.h"
#include "mex/lib/bridge.h"
#include "pellux/pellux.h"

namespace {

// The work of an accepted call.  Its storage is gone when it returns, so
// that an error raised afterwards leaves nothing behind.
gateway::outcome order_pair(mxArray* plhs[], const mxArray* prhs[], const la_int& n,
                            la_int& info) {
    const std::int64_t count = storage::square(n);
    storage::array<la_complex> work[4] = {
        storage::obtain<la_complex>(count), storage::obtain<la_complex>(count),
        storage::obtain<la_complex>(count), storage::obtain<la_complex>(count)};
    for (const auto& w : work)
        if (!w) return gateway::outcome::no_storage;
    if (!gateway::create_outputs(plhs, n, 1)) return gateway::outcome::no_output;

    double* lp[4];
    double* lpi[4];
    for (int k = 0; k < 4; ++k) {
        lp[k] = bridge::mxGetPr(plhs[k]);
        lpi[k] = bridge::mxGetPi(plhs[k]);
    }
    info = pellux(bridge::mxGetPr(prhs[0]), bridge::mxGetPr(prhs[1]), bridge::mxGetPr(prhs[2]),
                  n, work[0].get(), work[1].get(), work[2].get(), work[3].get());
    if (info == no_storage) {
        gateway::destroy_outputs(plhs);
        return gateway::outcome::no_storage;
    }
    for (int k = 0; k < 4; ++k) bridge::mxCopyComplex16ToPtr(work[k].get(), lp[k], lpi[k], count);
    return gateway::outcome::done;
}

}  // namespace

void mexfunction(const int& nlhs, mxArray* plhs[], const int& nrhs, const mxArray* prhs[]) {
    gateway::count_check(nlhs, nrhs, 3);
    const la_int n = gateway::qz_inputs(prhs);

    if (n == 0) {  // an empty pair has an empty Schur form
        gateway::report(gateway::create_outputs(plhs, n, 1) ? gateway::outcome::done
                                                            : gateway::outcome::no_output);
        return;
    }
    la_int info = 0;
    gateway::report(order_pair(plhs, prhs, n, info));
    gateway::warn_qz_status(info, n);
}
