// Ordered real QZ: the driver pelluxreal, its selection rule delctg and the
// ordered real generalized Schur driver dggesa.  Plain column-major arrays.
#pragma once

#include <cstddef>

#include "core/lapack_api.h"

// Selection rule of dggesa: ALPHAR(i), ALPHAI(i), BETA(i) and the caller's stake.
using dggesa_selctg = la_logical (*)(const double& alphar, const double& alphai,
                                     const double& beta, const double& stake);

// DGGES of LAPACK 3.0 with a trailing stake handed to every call of SELCTG.
void dggesa(const char& jobvsl, const char& jobvsr, const char& sort, dggesa_selctg selctg,
            const la_int& n, double* a, const la_int& lda, double* b, const la_int& ldb,
            la_int& sdim, double* alphar, double* alphai, double* beta, double* vsl,
            const la_int& ldvsl, double* vsr, const la_int& ldvsr, double* work,
            const la_int& lwork, la_logical* bwork, la_int& info, const double& stake,
            std::size_t jobvsl_len, std::size_t jobvsr_len, std::size_t sort_len);

// True when (|alphar| + |alphai|) / |stake| > |beta|; false on NaN.
la_logical delctg(const double& alphar, const double& alphai, const double& beta,
                  const double& stake);

// The ordered real generalized Schur pair of (A, B), written into S, T, Q, Z
// (N x N each).  Returns dggesa's INFO, or no_storage when the work arrays
// cannot be obtained.
la_int pelluxreal(const double* a, const double* b, const double* stake, const la_int& n,
                  double* s, double* t, double* q, double* z);
