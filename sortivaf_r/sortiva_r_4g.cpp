// The copy layer of the sortivaf_r command.
#include "core/reordering_copy.h"
#include "sortivaf_r/sortiva_r.h"

la_int sortiva_r_4g(const double* s, const double* t, const double* q, const double* z,
                    const double* ifst, const double* ilst, const la_int& n, double* s2,
                    double* t2, double* q2, double* z2) {
    const double* const in[4] = {s, t, q, z};
    double* const out[4] = {s2, t2, q2, z2};
    // Unlike sortiva, the step sortiva_r obtains workspace of its own, so no_storage can arise
    // inside the step as well as from the copies.
    return reorder_copies<double>(sortiva_r, in, ifst, ilst, n, out);
}
