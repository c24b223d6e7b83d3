// The reordering step of the sortivaf_r command: DTGEXC, after asking it for
// the length of its workspace.
#include "sortivaf_r/sortiva_r.h"

#include "core/position.h"
#include "core/storage.h"

la_int sortiva_r(double* s, double* t, double* q, double* z, const double* ifst,
                 const double* ilst, const la_int& n) {
    // The query leaves both positions as they are; the reordering call takes
    // the same two variables.
    la_int first = truncate_position(ifst[0]);
    la_int last = truncate_position(ilst[0]);
    const la_logical wanted = 1;
    la_int info = 0;

    la_int lwork = -1;
    {
        auto work = storage::obtain<double>(1);
        if (!work) return no_storage;
        LAPACK_dtgexc(&wanted, &wanted, &n, s, &n, t, &n, q, &n, z, &n, &first, &last,
                      work.get(), &lwork, &info);
        // A whole number; one beyond LAPACK's integer saturates at its largest.
        lwork = storage::answered_length(work[0]);
    }
    if (info != 0) return info;

    auto work = storage::obtain<double>(lwork);
    if (!work) return no_storage;
    LAPACK_dtgexc(&wanted, &wanted, &n, s, &n, t, &n, q, &n, z, &n, &first, &last, work.get(),
                  &lwork, &info);
    return info;
}
