// Ordered complex QZ: the driver pellux, its selection rule delctg and the
// ordered complex generalized Schur driver zggesmy.  Plain column-major
// arrays only.
#pragma once

#include <cstddef>

#include "core/lapack_api.h"

// Selection rule of zggesmy: ALPHA(i), BETA(i) and the caller's STAKE.
using zggesmy_selctg = la_logical (*)(const la_complex& alpha, const la_complex& beta,
                                      const double& stake);

// ZGGES of LAPACK 3.0 with a trailing STAKE handed to every call of SELCTG.
void zggesmy(const char& jobvsl, const char& jobvsr, const char& sort, zggesmy_selctg selctg,
             const la_int& n, la_complex* a, const la_int& lda, la_complex* b,
             const la_int& ldb, la_int& sdim, la_complex* alpha, la_complex* beta,
             la_complex* vsl, const la_int& ldvsl, la_complex* vsr, const la_int& ldvsr,
             la_complex* work, const la_int& lwork, double* rwork, la_logical* bwork,
             la_int& info, const double& stake, std::size_t jobvsl_len,
             std::size_t jobvsr_len, std::size_t sort_len);

// True when |alpha| / |stake| > |beta|; false when any operand is NaN.
la_logical delctg(const la_complex& alpha, const la_complex& beta, const double& stake);

// The ordered complex generalized Schur pair of the real pair (A, B): S, T, Q,
// Z receive N x N complex arrays with the eigenvalues that pass delctg against
// stake (a value not > 0 counts as 1) leading.  Returns zggesmy's INFO, or
// no_storage when the work arrays cannot be obtained.
la_int pellux(const double* a, const double* b, const double* stake, const la_int& n,
              la_complex* s, la_complex* t, la_complex* q, la_complex* z);
