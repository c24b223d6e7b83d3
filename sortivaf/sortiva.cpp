// The reordering step of the sortivaf command: one ZTGEXC call.
#include "sortivaf/sortiva.h"

#include "core/position.h"

la_int sortiva(la_complex* s, la_complex* t, la_complex* q, la_complex* z,
               const double* ifst, const double* ilst, const la_int& n) {
    const la_int first = truncate_position(ifst[0]);
    la_int last = truncate_position(ilst[0]);
    const la_logical wanted = 1;
    la_int info = 0;
    LAPACK_ztgexc(&wanted, &wanted, &n, s, &n, t, &n, q, &n, z, &n, &first, &last, &info);
    return info;
}
