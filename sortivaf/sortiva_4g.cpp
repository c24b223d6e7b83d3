// The copy layer of the sortivaf command.
#include "core/reordering_copy.h"
#include "sortivaf/sortiva.h"

la_int sortiva_4g(const la_complex* s, const la_complex* t, const la_complex* q,
                  const la_complex* z, const double* ifst, const double* ilst,
                  const la_int& n, la_complex* s2, la_complex* t2, la_complex* q2,
                  la_complex* z2) {
    // Both arrays list S, T, Q, Z in sortiva's parameter order; a swapped pair would still
    // compile, since all four share one element type.
    const la_complex* const in[4] = {s, t, q, z};
    la_complex* const out[4] = {s2, t2, q2, z2};
    return reorder_copies<la_complex>(sortiva, in, ifst, ilst, n, out);
}
