// Complex Schur-pair reordering: the copy layer sortiva_4g and the step
// sortiva (one ZTGEXC call).  Plain column-major arrays only.
#pragma once

#include "core/lapack_api.h"

// Moves the diagonal entry at row IFST of (S, T) to row ILST in place,
// updating Q and Z.  IFST and ILST are the first elements of the position
// values, truncated toward zero.  Returns ZTGEXC's INFO.
la_int sortiva(la_complex* s, la_complex* t, la_complex* q, la_complex* z,
               const double* ifst, const double* ilst, const la_int& n);

// Copies (S, T, Q, Z) into work arrays, reorders them with sortiva and copies
// them into (S2, T2, Q2, Z2).  S and T are scaled by powers of two where the
// entries on the path of the move lie outside LAPACK's safe range.  Returns
// 0 when the eigenvalues arrived in the order asked for (judged on the
// eigenvalues, also where ZTGEXC refused a swap that none of them needed),
// 1 for a refused swap and arrival::not_arrived for a move that ZTGEXC
// reported done when they did not, ZTGEXC's INFO for invalid arguments, or
// no_storage when the work arrays cannot be obtained (the results are then
// not written).
la_int sortiva_4g(const la_complex* s, const la_complex* t, const la_complex* q,
                  const la_complex* z, const double* ifst, const double* ilst,
                  const la_int& n, la_complex* s2, la_complex* t2, la_complex* q2,
                  la_complex* z2);
