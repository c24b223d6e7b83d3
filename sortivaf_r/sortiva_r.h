// Real Schur-pair reordering: the copy layer sortiva_r_4g and the step
// sortiva_r (DTGEXC with its workspace query).  Plain column-major arrays.
#pragma once

#include "core/lapack_api.h"

// Moves the 1 x 1 or 2 x 2 block of (S, T) at row IFST to row ILST in place,
// updating Q and Z.  Returns the INFO of the workspace query when it failed,
// else the INFO of the reordering call, or no_storage when the workspace
// cannot be obtained.
la_int sortiva_r(double* s, double* t, double* q, double* z, const double* ifst,
                 const double* ilst, const la_int& n);

// Copies (S, T, Q, Z) into work copies, reorders them with sortiva_r and
// copies them into (S2, T2, Q2, Z2).  S and T are scaled by powers of two
// where the entries on the path of the move lie outside LAPACK's safe range.
// Returns 0 when the eigenvalues arrived in the order asked for (judged on
// the eigenvalues, also where DTGEXC refused a swap that none of them
// needed, as between two equal ones), 1 for a refused swap and
// arrival::not_arrived for a move that DTGEXC reported done when they did
// not, DTGEXC's INFO for invalid arguments, or no_storage when the work
// copies or the step's workspace cannot be obtained (nothing is written).
la_int sortiva_r_4g(const double* s, const double* t, const double* q, const double* z,
                    const double* ifst, const double* ilst, const la_int& n, double* s2,
                    double* t2, double* q2, double* z2);
