// The course of both reordering copy layers: copy the pair in, let the step
// reorder the copies, copy them out and judge whether the move arrived.
#pragma once

#include <cstdint>

#include "core/arrival.h"
#include "core/lapack_api.h"
#include "core/move_path.h"
#include "core/scaling.h"
#include "core/storage.h"

// `step` reorders (S, T, Q, Z) in place and returns its status (LAPACK's
// INFO, or no_storage when its own workspace cannot be had, in which case
// nothing is written).
template <class T>
using reordering_step = la_int (*)(T*, T*, T*, T*, const double*, const double*, const la_int&);

template <class T>
la_int reorder_copies(reordering_step<T> step, const T* const in[4], const double* ifst,
                      const double* ilst, const la_int& n, T* const out[4]) {
    const std::int64_t order = n;
    const std::int64_t count = storage::square(order);
    storage::array<T> work[4];
    for (auto& w : work)
        if (!(w = storage::obtain<T>(count))) return no_storage;
    // The eigenvalues on the path of the move, before and after it.
    const move_path::path path = move_path::of(in[0], n, ifst, ilst);
    storage::array<arrival::eigenvalue> seen;
    if (!path.empty() && !(seen = storage::obtain<arrival::eigenvalue>(storage::times(2, path.rows()))))
        return no_storage;

    // S and T enter the reordering with the blocks on the path inside the
    // safe range, each scaled by a power of two of its own where needed, and
    // leave it scaled back.
    const scaling::move_scaling st = scaling::move_exponents(in[0], in[1], n, path);
    const int e[4] = {st.exponents[0], st.exponents[1], 0, 0};
    for (int k = 0; k < 4; ++k) scaling::copy_scaled(in[k], count, e[k], work[k].get());
    const la_int info = step(work[0].get(), work[1].get(), work[2].get(), work[3].get(), ifst,
                             ilst, n);
    if (info == no_storage) return info;
    for (int k = 0; k < 4; ++k) scaling::copy_scaled(work[k].get(), count, -e[k], out[k]);
    const auto how =
        st.path_in_range ? arrival::judgement::left_in_place : arrival::judgement::each_alike;
    return arrival::judge(info, in[0], in[1], out[0], out[1], n, path, how, seen.get());
}
