// The copy layer of the sortivaf command.
#include <algorithm>
#include <cstdint>

#include "core/scaling.h"
#include "core/storage.h"
#include "sortivaf/sortiva.h"

la_int sortiva_4g(const la_complex* s, const la_complex* t, const la_complex* q,
                  const la_complex* z, const double* ifst, const double* ilst,
                  const la_int& n, la_complex* s2, la_complex* t2, la_complex* q2,
                  la_complex* z2) {
    const std::int64_t order = n;
    const std::int64_t count = storage::square(order);
    const la_complex* in[4] = {s, t, q, z};
    la_complex* out[4] = {s2, t2, q2, z2};
    storage::array<la_complex> work[4];
    for (auto& w : work)
        if (!(w = storage::obtain<la_complex>(count))) return no_storage;

    // S and T enter the reordering inside the safe range, each scaled by a
    // power of two of its own where needed, and leave it scaled back.
    const auto st = scaling::pair_exponents(s, t, count);
    const int e[4] = {st[0], st[1], 0, 0};
    for (int k = 0; k < 4; ++k) scaling::copy_scaled(in[k], count, e[k], work[k].get());
    const la_int info =
        sortiva(work[0].get(), work[1].get(), work[2].get(), work[3].get(), ifst, ilst, n);
    for (int k = 0; k < 4; ++k) scaling::copy_scaled(work[k].get(), count, -e[k], out[k]);
    return info;
}
