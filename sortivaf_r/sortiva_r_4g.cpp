// The copy layer of the sortivaf_r command.
#include <algorithm>
#include <cstdint>

#include "core/storage.h"
#include "sortivaf_r/sortiva_r.h"

la_int sortiva_r_4g(const double* s, const double* t, const double* q, const double* z,
                    const double* ifst, const double* ilst, const la_int& n, double* s2,
                    double* t2, double* q2, double* z2) {
    const std::int64_t order = n;
    const std::int64_t count = order > 0 ? order * order : 0;
    const double* in[4] = {s, t, q, z};
    double* out[4] = {s2, t2, q2, z2};
    storage::array<double> work[4];
    for (auto& w : work)
        if (!(w = storage::obtain<double>(count))) return no_storage;

    for (int k = 0; k < 4; ++k) std::copy_n(in[k], count, work[k].get());
    const la_int info =
        sortiva_r(work[0].get(), work[1].get(), work[2].get(), work[3].get(), ifst, ilst, n);
    // The step's own workspace failed: nothing to hand on.
    if (info == no_storage) return info;
    for (int k = 0; k < 4; ++k) std::copy_n(work[k].get(), count, out[k]);
    return info;
}
