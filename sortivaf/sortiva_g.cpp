// Gateway of [S2, T2, Q2, Z2] = sortivaf(S, T, Q, Z, IFST, ILST).
#include <cstdint>

#include "core/storage.h"
#include "mex/gateway.h"
#include "mex/lib/bridge.h"
#include "sortivaf/sortiva.h"

namespace {

// The work of an accepted call; its storage is gone when it returns.
gateway::outcome reorder(mxArray* plhs[], const mxArray* prhs[], const la_int& n,
                         la_int& info) {
    const std::int64_t count = storage::square(n);
    storage::array<la_complex> joined[4], result[4];
    for (auto& j : joined)
        if (!(j = storage::obtain<la_complex>(count))) return gateway::outcome::no_storage;
    // A real input (the host gives no imaginary data) joins with zeros.
    for (int k = 0; k < 4; ++k)
        bridge::mxCopyPtrToComplex16(bridge::mxGetPr(prhs[k]), bridge::mxGetPi(prhs[k]),
                                     joined[k].get(), count);
    for (auto& r : result)
        if (!(r = storage::obtain<la_complex>(count))) return gateway::outcome::no_storage;
    if (!gateway::create_outputs(plhs, n, 1)) return gateway::outcome::no_output;

    info = sortiva_4g(joined[0].get(), joined[1].get(), joined[2].get(), joined[3].get(),
                      bridge::mxGetPr(prhs[4]), bridge::mxGetPr(prhs[5]), n, result[0].get(),
                      result[1].get(), result[2].get(), result[3].get());
    if (info == no_storage) {
        gateway::destroy_outputs(plhs);
        return gateway::outcome::no_storage;
    }
    for (int k = 0; k < 4; ++k)
        bridge::mxCopyComplex16ToPtr(result[k].get(), bridge::mxGetPr(plhs[k]),
                                     bridge::mxGetPi(plhs[k]), count);
    return gateway::outcome::done;
}

}  // namespace

void mexfunction(const int& nlhs, mxArray* plhs[], const int& nrhs, const mxArray* prhs[]) {
    gateway::count_check(nlhs, nrhs, 6);
    const la_int n = gateway::reordering_inputs(prhs, gateway::parts::real_and_imaginary);

    la_int info = 0;
    gateway::report(reorder(plhs, prhs, n, info));
    gateway::warn_swap_status(info);
}
