// The one place where LAPACK's types and prototypes enter the code.
//
// Prototypes come from lapack.h (liblapacke-dev), which also carries the
// hidden Fortran string lengths (size_t, at the end) behind its LAPACK_xxx
// macros.  The routines that Debian 12's lapack.h lacks are declared here
// once, in the same form.
#pragma once

#include <complex>
#include <cstddef>
#include <cstdint>

#ifndef lapack_complex_double
#define lapack_complex_double std::complex<double>
#endif
#ifndef lapack_complex_float
#define lapack_complex_float std::complex<float>
#endif
#include <lapack.h>

// LAPACK's INTEGER and LOGICAL as the linked library defines them (32-bit
// unless the build defines LAPACK_ILP64, as MATLAB's own LAPACK needs).
using la_int = lapack_int;
using la_logical = lapack_logical;
using la_complex = std::complex<double>;

extern "C" {
lapack_int ilaenv_(const lapack_int* ispec, const char* name, const char* opts,
                   const lapack_int* n1, const lapack_int* n2, const lapack_int* n3,
                   const lapack_int* n4, std::size_t name_len, std::size_t opts_len);
void dlabad_(double* small, double* large);
void xerbla_(const char* srname, const lapack_int* info, std::size_t srname_len);
void dlag2_(const double* a, const lapack_int* lda, const double* b, const lapack_int* ldb,
            const double* safmin, double* scale1, double* scale2, double* wr1, double* wr2,
            double* wi);
}

namespace lapack {

// lapack.h gives LSAME two integer arguments that the routine does not have;
// LSAME reads only its two letters, so they are passed as 1 and ignored.
inline bool lsame(const char& ca, const char* cb) { return LAPACK_lsame(&ca, cb, 1, 1) != 0; }

inline la_int ilaenv(la_int ispec, const char* name, const char* opts, la_int n1,
                     la_int n2, la_int n3, la_int n4) {
    std::size_t name_len = 0;
    while (name[name_len] != '\0') ++name_len;
    std::size_t opts_len = 0;
    while (opts[opts_len] != '\0') ++opts_len;
    return ilaenv_(&ispec, name, opts, &n1, &n2, &n3, &n4, name_len, opts_len);
}

inline void xerbla(const char* srname, la_int info) {
    std::size_t len = 0;
    while (srname[len] != '\0') ++len;
    xerbla_(srname, &info, len);
}

}  // namespace lapack
