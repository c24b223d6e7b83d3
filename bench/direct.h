// The reference side of every comparison: the same result obtained by calling
// the LAPACK routine that a layer follows directly, as a caller of LAPACK
// would, with the layer's workspace and threshold.  Shared by the layer
// benchmarks and the reference plug-in that times them inside Octave.
#pragma once

#include "core/lapack_api.h"

namespace direct {

// The complex copies of A and B into S and T, then ZGGES with LWORK = 2N and
// pellux's rule at `stake`.  Returns ZGGES's INFO.
la_int zgges(la_int n, const double* a, const double* b, double stake, la_complex* s,
             la_complex* t, la_complex* q, la_complex* z);

// The copies of A and B into S and T, DGGES's workspace query, then DGGES with
// the workspace it asked for and pelluxreal's rule at `stake`.
la_int dgges(la_int n, const double* a, const double* b, double stake, double* s, double* t,
             double* q, double* z);

// DGGES's answer to the workspace query of that call.
la_int dgges_workspace(la_int n, double* s, double* t, double* q, double* z);

// The copies of (S, T, Q, Z) into (S2, T2, Q2, Z2), then one ZTGEXC moving
// row ifst to ilst there.  Returns ZTGEXC's INFO.
la_int ztgexc(la_int n, const la_complex* s, const la_complex* t, const la_complex* q,
              const la_complex* z, la_int ifst, la_int ilst, la_complex* s2, la_complex* t2,
              la_complex* q2, la_complex* z2);

// The copies of (S, T, Q, Z) into (S2, T2, Q2, Z2), DTGEXC's workspace query,
// then DTGEXC with the workspace it asked for.  Returns the INFO of the query
// when it failed, else that of the move.
la_int dtgexc(la_int n, const double* s, const double* t, const double* q, const double* z,
              la_int ifst, la_int ilst, double* s2, double* t2, double* q2, double* z2);

// DTGEXC's answer to the workspace query for a move on (S, T, Q, Z), with
// the query's INFO.
la_int dtgexc_workspace(la_int n, double* s, double* t, double* q, double* z, la_int ifst,
                        la_int ilst, la_int& info);

}  // namespace direct
