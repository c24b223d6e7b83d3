// The copy layer of the sortivaf_r command.
#include <algorithm>
#include <cstdint>

#include "core/scaling.h"
#include "core/storage.h"
#include "sortivaf_r/sortiva_r.h"

la_int sortiva_r_4g(const double* s, const double* t, const double* q, const double* z,
                    const double* ifst, const double* ilst, const la_int& n, double* s2,
                    double* t2, double* q2, double* z2) {
    const std::int64_t order = n;
    const std::int64_t count = storage::square(order);
    const double* in[4] = {s, t, q, z};
    double* out[4] = {s2, t2, q2, z2};
    storage::array<double> work[4];
    for (auto& w : work)
        if (!(w = storage::obtain<double>(count))) return no_storage;

    // S and T enter the reordering inside the safe range, each scaled by a
    // power of two of its own where needed, and leave it scaled back.
    const auto st = scaling::pair_exponents(s, t, count);
    const int e[4] = {st[0], st[1], 0, 0};
    for (int k = 0; k < 4; ++k) scaling::copy_scaled(in[k], count, e[k], work[k].get());
    const la_int info =
        sortiva_r(work[0].get(), work[1].get(), work[2].get(), work[3].get(), ifst, ilst, n);
    // The step's own workspace failed: nothing to hand on.
    if (info == no_storage) return info;
    for (int k = 0; k < 4; ++k) scaling::copy_scaled(work[k].get(), count, -e[k], out[k]);
    return info;
}
