// Seeded test matrices and the measures of a generalized Schur pair, in the
// units of LAPACK's own tests (multiples of N eps).
#pragma once

#include <cstdint>
#include <vector>

#include "core/lapack_api.h"

namespace measures {

// N x N column-major entries uniform in [-1, 1), the same for the same seed.
std::vector<double> random_matrix(la_int n, std::uint64_t seed);

// ||A - Q S Z^H||_F / (max(||A||_F, tiny) N eps), Z^H the conjugate transpose.
double factor_residual(const la_complex* a, const la_complex* q, const la_complex* s,
                       const la_complex* z, la_int n);
double factor_residual(const double* a, const double* q, const double* s, const double* z,
                       la_int n);

// ||Q^H Q - I||_F / (N eps).
double unitarity(const la_complex* q, la_int n);
double unitarity(const double* q, la_int n);

// A real matrix as a complex one.
std::vector<la_complex> complexify(const std::vector<double>& a);

}  // namespace measures
