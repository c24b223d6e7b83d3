// Generalized Schur pairs for the reordering tests, made by the linked
// LAPACK's ZGGES and DGGES without sorting, the calls of the two commands'
// copy layers and steps on them, and what a reordering must keep.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "core/lapack_api.h"

namespace reorder {

template <class T>
struct schur_form {
    int n = 0;
    std::vector<T> s, t, q, z;
};

schur_form<la_complex> complex_schur(int n, std::uint64_t seed);
schur_form<double> real_schur(int n, std::uint64_t seed);
template <class T>
schur_form<T> schur(int n, std::uint64_t seed) {
    if constexpr (std::is_same_v<T, double>)
        return real_schur(n, seed);
    else
        return complex_schur(n, seed);
}

// The same form with S and T multiplied by 2^exponent (exact for normal numbers).
template <class T>
schur_form<T> scaled(schur_form<T> f, int exponent);

// The LAPACK routine that reports a command's argument errors.
inline const char* routine(la_complex) { return "ZTGEXC"; }
inline const char* routine(double) { return "DTGEXC"; }

// The copy layer on `in`, into `out` (sized like `in` and filled with a
// sentinel first); the step in place on `f`.  Both return the status.
la_int copy_layer(const schur_form<la_complex>& in, const double* ifst, const double* ilst,
                  schur_form<la_complex>& out);
la_int copy_layer(const schur_form<double>& in, const double* ifst, const double* ilst,
                  schur_form<double>& out);
la_int step(schur_form<la_complex>& f, const double* ifst, const double* ilst);
la_int step(schur_form<double>& f, const double* ifst, const double* ilst);

// A diagonal block of S: its first row (counted from 1) and its order.
struct block {
    int first, size;
};
std::vector<block> blocks(const schur_form<la_complex>& f);  // all 1 x 1
std::vector<block> blocks(const schur_form<double>& f);
// The orders of the blocks, as "1 2 2 1".
std::string layout(const std::vector<block>& b);
// The index of the block that holds `row`.
int block_of(const std::vector<block>& b, int row);

// The generalized eigenvalues of a diagonal block of (S, T), the one with the
// larger imaginary part first.  The block of S and that of T are each scaled
// by a power of two first, so that graded pairs lose nothing on the way.
std::vector<la_complex> eigenvalues(const schur_form<la_complex>& f, const block& b);
std::vector<la_complex> eigenvalues(const schur_form<double>& f, const block& b);

// Whether `after` holds the eigenvalues of `before` in the order of the move
// from row IFST to row ILST: the block that holds row IFST takes the place of
// the block that holds row ILST, and the blocks between move one place
// towards where it came from (each eigenvalue within 1e-10, relative).
template <class T>
::testing::AssertionResult moved_as_asked(const schur_form<T>& before, const schur_form<T>& after,
                                         double ifst, double ilst);

// The same form with the principal submatrix of S and T on rows and columns
// first..last (counted from 1) multiplied by 2^exponent: a graded pair whose
// diagonal blocks there keep their eigenvalues.
template <class T>
schur_form<T> graded(schur_form<T> f, int first, int last, int exponent);

// A reordered form against the form it came from, in units of N eps: the
// residuals of Q2 S2 Z2^H and Q2 T2 Z2^H against Q S Z^H and Q T Z^H, and the
// unitarity of Q2 and Z2.
struct figures {
    double residual_s, residual_t, unitarity_q, unitarity_z;
    double worst() const;
};
figures measure(const schur_form<la_complex>& before, const schur_form<la_complex>& after);
figures measure(const schur_form<double>& before, const schur_form<double>& after);

// Zero below the (block) diagonal: S upper triangular (complex) or
// quasi-upper-triangular with no two adjacent subdiagonal entries (real), T
// upper triangular.
bool quasi_triangular(const schur_form<la_complex>& f);
bool quasi_triangular(const schur_form<double>& f);

template <class T>
bool same_bits(const std::vector<T>& x, const std::vector<T>& y) {
    return x.size() == y.size() &&
           (x.empty() || std::memcmp(x.data(), y.data(), x.size() * sizeof(T)) == 0);
}
template <class T>
bool same_bits(const schur_form<T>& x, const schur_form<T>& y) {
    return x.n == y.n && same_bits(x.s, y.s) && same_bits(x.t, y.t) && same_bits(x.q, y.q) &&
           same_bits(x.z, y.z);
}

}  // namespace reorder
