/*
 * Measures how far computed factors are from reproducing a matrix and from being unitary, and
 * builds repeatable test matrices. The public real and complex overloads forward to one template
 * each, and the small conj_of and sq overloads hide the difference between the scalar types.
 * Nothing is kept between calls, and inputs are only read.
 */
#include "support/measures.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

namespace measures {
namespace {

// std::conj of a double returns a complex, which would not fit T = double in the templates.
double conj_of(double v) { return v; }
la_complex conj_of(const la_complex& v) { return std::conj(v); }
double sq(double v) { return v * v; }
double sq(const la_complex& v) { return std::norm(v); }

// Forms QS first, then QS Z^H entry by entry, so the cost stays cubic in n. A result of 10 at n =
// 6 is a relative error of 60 eps.
template <class T>
double residual_t(const T* a, const T* q, const T* s, const T* z, la_int n) {
    const std::size_t nn = static_cast<std::size_t>(n);
    std::vector<T> qs(nn * nn, T(0));
    for (std::size_t j = 0; j < nn; ++j)
        for (std::size_t k = 0; k < nn; ++k) {
            const T skj = s[j * nn + k];
            // Skips the zero triangle of a Schur factor.
            if (skj == T(0)) continue;
            for (std::size_t i = 0; i < nn; ++i) qs[j * nn + i] += q[k * nn + i] * skj;
        }
    double diff = 0.0, norm = 0.0;
    for (std::size_t j = 0; j < nn; ++j)
        for (std::size_t i = 0; i < nn; ++i) {
            T v(0);  // (Q S Z^H)(i, j) = sum_k QS(i, k) conj(Z(j, k))
            for (std::size_t k = 0; k < nn; ++k) v += qs[k * nn + i] * conj_of(z[k * nn + j]);
            diff += sq(a[j * nn + i] - v);
            norm += sq(a[j * nn + i]);
        }
    const double eps = std::numeric_limits<double>::epsilon();
    // The floor keeps a zero A from dividing by zero: an exact product then gives 0, not NaN.
    const double denom = std::max(std::sqrt(norm), std::numeric_limits<double>::min());
    return std::sqrt(diff) / (denom * n * eps);
}

template <class T>
double unitarity_t(const T* q, la_int n) {
    const std::size_t nn = static_cast<std::size_t>(n);
    double diff = 0.0;
    for (std::size_t j = 0; j < nn; ++j)
        for (std::size_t i = 0; i < nn; ++i) {
            T v(0);
            // Entry (i, j) of Q^H Q is column i, conjugated, times column j.
            for (std::size_t k = 0; k < nn; ++k) v += conj_of(q[i * nn + k]) * q[j * nn + k];
            diff += sq(v - T(i == j ? 1.0 : 0.0));
        }
    return std::sqrt(diff) / (n * std::numeric_limits<double>::epsilon());
}

}  // namespace

std::vector<double> random_matrix(la_int n, std::uint64_t seed) {
    std::mt19937_64 gen(seed);
    std::vector<double> m(static_cast<std::size_t>(n) * n);
    // The top 53 bits times 2^-52 lie in [0, 2), so each entry is an exact double in [-1, 1).
    // Standard distributions may differ between libraries; this arithmetic does not.
    for (double& v : m) v = static_cast<double>(gen() >> 11) * 0x1.0p-52 - 1.0;
    return m;
}

double factor_residual(const la_complex* a, const la_complex* q, const la_complex* s,
                       const la_complex* z, la_int n) {
    return residual_t(a, q, s, z, n);
}
double factor_residual(const double* a, const double* q, const double* s, const double* z,
                       la_int n) {
    return residual_t(a, q, s, z, n);
}
double unitarity(const la_complex* q, la_int n) { return unitarity_t(q, n); }
double unitarity(const double* q, la_int n) { return unitarity_t(q, n); }

std::vector<la_complex> complexify(const std::vector<double>& a) {
    return std::vector<la_complex>(a.begin(), a.end());
}

}  // namespace measures
