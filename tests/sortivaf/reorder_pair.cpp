/*
 * Builds random generalized Schur forms, runs the reordering commands on them and judges the
 * results. The makers turn seeded random matrices into S, T, Q and Z through LAPACK, and scaled
 * and graded then change the magnitudes of S and T in a copy. A form goes through copy_layer into
 * a second form, or through step in place. The checks compare the two forms from both sides:
 * measure multiplies the factors out again, while moved_as_asked recomputes the eigenvalues block
 * by block. Matrices are column-major vectors of n * n entries, and rows and blocks are counted
 * from 1 until they become an index.
 */
#include "reorder_pair.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <stdexcept>

#include "sortivaf/sortiva.h"
#include "sortivaf_r/sortiva_r.h"
#include "support/measures.h"

namespace reorder {
namespace {

// std::conj of a double returns a std::complex, which could not be added into the real entries of
// product, so the real case needs its own overload.
double conj_of(double v) { return v; }
la_complex conj_of(const la_complex& v) { return std::conj(v); }

// Q M Z^H, column-major, order n.
template <class T>
std::vector<T> product(const std::vector<T>& q, const std::vector<T>& m,
                       const std::vector<T>& z, int n) {
    const std::size_t nn = static_cast<std::size_t>(n);
    std::vector<T> qm(nn * nn, T(0)), r(nn * nn, T(0));
    for (std::size_t j = 0; j < nn; ++j)
        for (std::size_t k = 0; k < nn; ++k)
            for (std::size_t i = 0; i < nn; ++i)
                qm[j * nn + i] += q[k * nn + i] * m[j * nn + k];
    // Entry (i, j) sums QM(i, k) times the conjugate of Z(j, k): the index k * nn + j reads Z by
    // row, which does the transposing without a second matrix.
    for (std::size_t j = 0; j < nn; ++j)
        for (std::size_t k = 0; k < nn; ++k)
            for (std::size_t i = 0; i < nn; ++i)
                r[j * nn + i] += qm[k * nn + i] * conj_of(z[k * nn + j]);
    return r;
}

// S and T before the move are multiplied out to the pair they stand for, and the factors after the
// move are held against that. The residuals thus do not depend on how the blocks are ordered, and
// a correct factorization in the wrong order passes here; moved_as_asked is what looks at the
// order.
template <class T>
figures measure_t(const schur_form<T>& before, const schur_form<T>& after) {
    const int n = before.n;
    const auto a = product(before.q, before.s, before.z, n);
    const auto b = product(before.q, before.t, before.z, n);
    return {
        measures::factor_residual(a.data(), after.q.data(), after.s.data(), after.z.data(), n),
        measures::factor_residual(b.data(), after.q.data(), after.t.data(), after.z.data(), n),
        measures::unitarity(after.q.data(), n), measures::unitarity(after.z.data(), n)};
}

// Offset 0 demands an upper triangular matrix, offset 1 leaves the first subdiagonal free: with n
// = 3 and offset 1 only row 3 of column 1 is tested. The comparison is exact, so rounding residue
// or a NaN fails it, while a negative zero passes.
template <class T>
bool zero_below(const std::vector<T>& m, int n, int offset) {
    for (int j = 0; j < n; ++j)
        for (int i = j + offset + 1; i < n; ++i)
            if (m[static_cast<std::size_t>(j) * n + i] != T(0)) return false;
    return true;
}

// The sentinel is not zero, so an entry below the diagonal of S or T that a copy layer leaves
// unwritten makes quasi_triangular fail instead of passing as a zero.
template <class T>
void fill_sentinel(schur_form<T>& out, int n) {
    const T sentinel(-1234.5);
    out.n = n;
    for (auto* m : {&out.s, &out.t, &out.q, &out.z})
        m->assign(static_cast<std::size_t>(n) * n, sentinel);
}

// `in` and `out` must be different objects, because the sentinel overwrites `out` before the layer
// reads `in`.
template <class T, class Layer>
la_int copy_layer_t(Layer layer, const schur_form<T>& in, const double* ifst,
                    const double* ilst, schur_form<T>& out) {
    fill_sentinel(out, in.n);
    const la_int n = in.n;
    return layer(in.s.data(), in.t.data(), in.q.data(), in.z.data(), ifst, ilst, n,
                 out.s.data(), out.t.data(), out.q.data(), out.z.data());
}

// The four matrices of `f` are overwritten, so a caller that still needs the starting form has to
// pass a copy.
template <class T, class Step>
la_int step_t(Step reorder_step, schur_form<T>& f, const double* ifst, const double* ilst) {
    const la_int n = f.n;
    return reorder_step(f.s.data(), f.t.data(), f.q.data(), f.z.data(), ifst, ilst, n);
}

void check(la_int info, const char* what) {
    if (info != 0) throw std::runtime_error(std::string(what) + " failed");
}

}  // namespace

// The pair takes four seeds, seed to seed + 3, for the real and imaginary parts of its two
// matrices. Calls whose seeds lie fewer than four apart therefore ask for some of the same random
// matrices.
schur_form<la_complex> complex_schur(int n, std::uint64_t seed) {
    const auto re_a = measures::random_matrix(n, seed),
               im_a = measures::random_matrix(n, seed + 1);
    const auto re_b = measures::random_matrix(n, seed + 2),
               im_b = measures::random_matrix(n, seed + 3);
    schur_form<la_complex> f;
    f.n = n;
    const std::size_t nn = static_cast<std::size_t>(n) * n;
    for (std::size_t k = 0; k < nn; ++k) {
        f.s.emplace_back(re_a[k], im_a[k]);
        f.t.emplace_back(re_b[k], im_b[k]);
    }
    f.q.resize(nn);
    f.z.resize(nn);
    std::vector<la_complex> alpha(n), beta(n), work(64 * n + 64);
    std::vector<double> rwork(8 * n);
    const la_int order = n, lwork = static_cast<la_int>(work.size());
    la_int sdim = 0, info = 0;
    // On entry S and T hold the random pair, and ZGGES overwrites them with the Schur form. With
    // "N" for sorting it uses neither the selection function nor the logical work array, which is
    // why both may be null.
    LAPACK_zgges("V", "V", "N", nullptr, &order, f.s.data(), &order, f.t.data(), &order, &sdim,
                 alpha.data(), beta.data(), f.q.data(), &order, f.z.data(), &order, work.data(),
                 &lwork, rwork.data(), nullptr, &info);
    check(info, "ZGGES");
    return f;
}

// S comes back with a 2 x 2 diagonal block for each complex conjugate pair of eigenvalues, so the
// block layout depends on the seed. Tests that name rows rely on the layout of their particular
// seed.
schur_form<double> real_schur(int n, std::uint64_t seed) {
    schur_form<double> f;
    f.n = n;
    f.s = measures::random_matrix(n, seed);
    f.t = measures::random_matrix(n, seed + 1);
    const std::size_t nn = static_cast<std::size_t>(n) * n;
    f.q.resize(nn);
    f.z.resize(nn);
    std::vector<double> alphar(n), alphai(n), beta(n), work(64 * n + 64);
    const la_int order = n, lwork = static_cast<la_int>(work.size());
    la_int sdim = 0, info = 0;
    LAPACK_dgges("V", "V", "N", nullptr, &order, f.s.data(), &order, f.t.data(), &order, &sdim,
                 alphar.data(), alphai.data(), beta.data(), f.q.data(), &order, f.z.data(),
                 &order, work.data(), &lwork, nullptr, &info);
    check(info, "DGGES");
    return f;
}

// One factor on both S and T leaves every ratio, and so the eigenvalues, alone as long as nothing
// overflows or is rounded. The factor must itself be a double: from exponent 1024 on it would be
// infinite.
template <class T>
schur_form<T> scaled(schur_form<T> f, int exponent) {
    for (auto* m : {&f.s, &f.t})
        for (T& v : *m) v *= std::ldexp(1.0, exponent);
    return f;
}
// The template bodies are visible only in this source file, so each element type that the tests
// use has to be instantiated here or it will not link.
template schur_form<la_complex> scaled(schur_form<la_complex>, int);
template schur_form<double> scaled(schur_form<double>, int);

la_int copy_layer(const schur_form<la_complex>& in, const double* ifst, const double* ilst,
                  schur_form<la_complex>& out) {
    return copy_layer_t(sortiva_4g, in, ifst, ilst, out);
}
la_int copy_layer(const schur_form<double>& in, const double* ifst, const double* ilst,
                  schur_form<double>& out) {
    return copy_layer_t(sortiva_r_4g, in, ifst, ilst, out);
}
la_int step(schur_form<la_complex>& f, const double* ifst, const double* ilst) {
    return step_t(sortiva, f, ifst, ilst);
}
la_int step(schur_form<double>& f, const double* ifst, const double* ilst) {
    return step_t(sortiva_r, f, ifst, ilst);
}

std::vector<block> blocks(const schur_form<la_complex>& f) {
    std::vector<block> b;
    for (int i = 1; i <= f.n; ++i) b.push_back({i, 1});
    return b;
}
std::vector<block> blocks(const schur_form<double>& f) {
    std::vector<block> b;
    for (int i = 1; i <= f.n;) {
        // A nonzero S(i + 1, i) joins rows i and i + 1. With n = 5 and only S(4, 3) nonzero the
        // blocks start at 1, 2, 3 and 5. The test i < f.n comes first because the last row has no
        // entry below it.
        const bool pair = i < f.n && f.s[static_cast<std::size_t>(i - 1) * f.n + i] != 0.0;
        b.push_back({i, pair ? 2 : 1});
        i += pair ? 2 : 1;
    }
    return b;
}

std::string layout(const std::vector<block>& b) {
    std::string s;
    for (const block& x : b) s += (s.empty() ? "" : " ") + std::to_string(x.size);
    return s;
}

// Either row of a 2 x 2 block finds that block. A row outside all blocks gives -1, which callers
// must rule out before they use the result as an index.
int block_of(const std::vector<block>& b, int row) {
    for (std::size_t k = 0; k < b.size(); ++k)
        if (row >= b[k].first && row < b[k].first + b[k].size) return static_cast<int>(k);
    return -1;
}

// The exponent of the largest part of the entries of a diagonal block of m.
template <class T>
int block_exponent(const std::vector<T>& m, int n, const block& b) {
    double largest = 0.0;
    for (int j = b.first - 1; j < b.first - 1 + b.size; ++j)
        for (int i = b.first - 1; i < b.first - 1 + b.size; ++i) {
            const T& v = m[static_cast<std::size_t>(j) * n + i];
            largest = std::max({largest, std::fabs(std::real(v)), std::fabs(std::imag(v))});
        }
    // A largest part of 6 gives 2, since 4 <= 6 < 8. A zero block gets 0, because ilogb(0) is a
    // special value that is no use as a scaling exponent.
    return largest > 0.0 ? std::ilogb(largest) : 0;
}

std::vector<la_complex> eigenvalues(const schur_form<la_complex>& f, const block& b) {
    const std::size_t d = static_cast<std::size_t>(b.first - 1) * (f.n + 1);
    const int es = block_exponent(f.s, f.n, b), et = block_exponent(f.t, f.n, b);
    // Dividing complex numbers can form the square of |t|, which is lost to underflow for entries
    // near 2^-1000. Scaled, the larger part of each number lies in [1, 2), and the factor 2^(es -
    // et) then restores the quotient.
    const la_complex s = f.s[d] * std::ldexp(1.0, -es), t = f.t[d] * std::ldexp(1.0, -et);
    return {s / t * std::ldexp(1.0, es - et)};
}

std::vector<la_complex> eigenvalues(const schur_form<double>& f, const block& b) {
    const std::size_t n = static_cast<std::size_t>(f.n),
                      i = static_cast<std::size_t>(b.first - 1);
    const int es = block_exponent(f.s, f.n, b), et = block_exponent(f.t, f.n, b);
    const double back = std::ldexp(1.0, es - et);
    auto s = [&](std::size_t r, std::size_t c) { return std::ldexp(f.s[(i + c) * n + i + r], -es); };
    auto t = [&](std::size_t r, std::size_t c) { return std::ldexp(f.t[(i + c) * n + i + r], -et); };
    if (b.size == 1) return {la_complex(s(0, 0) / t(0, 0) * back)};
    // det(S - lambda T) = 0 on the block.
    const double c2 = t(0, 0) * t(1, 1) - t(0, 1) * t(1, 0);
    const double c1 =
        -(s(0, 0) * t(1, 1) + s(1, 1) * t(0, 0) - s(0, 1) * t(1, 0) - s(1, 0) * t(0, 1));
    const double c0 = s(0, 0) * s(1, 1) - s(0, 1) * s(1, 0);
    // The root is taken as a complex number because the discriminant is negative for a conjugate
    // pair. For S = [1 2; -0.5 1] and T = I, es is 1 and the scaled S is [0.5 1; -0.25 0.5]. That
    // gives c2 = 1, c1 = -1, c0 = 0.5 and a root of i, so the roots (1 + i) / 2 and (1 - i) / 2
    // times 2 are 1 + i and 1 - i.
    const la_complex root = std::sqrt(la_complex(c1 * c1 - 4.0 * c2 * c0));
    la_complex l1 = (-c1 + root) / (2.0 * c2) * back, l2 = (-c1 - root) / (2.0 * c2) * back;
    // A negative c2 turns the signs round. Fixing the order matters because moved_as_asked
    // compares the eigenvalues of a block by position.
    if (l1.imag() < l2.imag()) std::swap(l1, l2);
    return {l1, l2};
}

template <class T>
::testing::AssertionResult moved_as_asked(const schur_form<T>& before, const schur_form<T>& after,
                                         double ifst, double ilst) {
    auto spectrum = [](const schur_form<T>& f) {
        std::vector<std::vector<la_complex>> e;
        for (const block& b : blocks(f)) e.push_back(eigenvalues(f, b));
        return e;
    };
    const auto b = blocks(before);
    // Both rows must lie in 1..n, since the block indices become iterator offsets below.
    const int from = block_of(b, static_cast<int>(ifst));
    const int to = block_of(b, static_cast<int>(ilst));
    auto expected = spectrum(before);
    // Blocks a b c d with from = 0 and to = 2 become b c a d; from = 2 and to = 0 gives c a b d.
    // Equal indices take the second branch, where the rotation changes nothing.
    if (from < to)
        std::rotate(expected.begin() + from, expected.begin() + from + 1,
                    expected.begin() + to + 1);
    else
        std::rotate(expected.begin() + to, expected.begin() + from,
                    expected.begin() + from + 1);

    const auto got = spectrum(after);
    // The counts, and then the sizes of each block, are compared before any eigenvalue, as the
    // loops index `expected` by the positions of `got`.
    if (got.size() != expected.size())
        return ::testing::AssertionFailure() << "layout after: " << layout(blocks(after));
    for (std::size_t k = 0; k < got.size(); ++k) {
        if (got[k].size() != expected[k].size())
            return ::testing::AssertionFailure() << "block " << k << " has another order";
        // The tolerance is relative above modulus 1 and absolute below it: 1e-7 for an eigenvalue
        // of 1000, 1e-10 for one of 0.001. Written as a negated <=, the test also fails on a NaN.
        for (std::size_t i = 0; i < got[k].size(); ++i)
            if (!(std::abs(got[k][i] - expected[k][i]) <=
                  1e-10 * std::max(1.0, std::abs(expected[k][i]))))
                return ::testing::AssertionFailure()
                       << "block " << k << ": " << got[k][i] << " for " << expected[k][i];
    }
    return ::testing::AssertionSuccess();
}
template ::testing::AssertionResult moved_as_asked(const schur_form<la_complex>&,
                                                  const schur_form<la_complex>&, double, double);
template ::testing::AssertionResult moved_as_asked(const schur_form<double>&,
                                                  const schur_form<double>&, double, double);

// The range must not cut through a 2 x 2 block, or only part of that block is scaled and its
// eigenvalues change. Entries that couple the range to other rows keep their size, and Q and Z
// stay as they are, so the result stands for a different pair than `f` did.
template <class T>
schur_form<T> graded(schur_form<T> f, int first, int last, int exponent) {
    for (auto* m : {&f.s, &f.t})
        for (int j = first - 1; j < last; ++j)
            for (int i = first - 1; i < last; ++i) {
                (*m)[static_cast<std::size_t>(j) * f.n + i] *= std::ldexp(1.0, exponent);
            }
    return f;
}
template schur_form<la_complex> graded(schur_form<la_complex>, int, int, int);
template schur_form<double> graded(schur_form<double>, int, int, int);

double figures::worst() const {
    return std::max({residual_s, residual_t, unitarity_q, unitarity_z});
}
figures measure(const schur_form<la_complex>& before, const schur_form<la_complex>& after) {
    return measure_t(before, after);
}
figures measure(const schur_form<double>& before, const schur_form<double>& after) {
    return measure_t(before, after);
}

bool quasi_triangular(const schur_form<la_complex>& f) {
    return zero_below(f.s, f.n, 0) && zero_below(f.t, f.n, 0);
}
bool quasi_triangular(const schur_form<double>& f) {
    if (!zero_below(f.s, f.n, 1) || !zero_below(f.t, f.n, 0)) return false;
    // Compares S(i + 1, i) with S(i + 2, i + 1), up to i = n - 2. Two nonzero neighbours would tie
    // three rows together, which blocks, taking rows in ones and twos, would split wrongly.
    for (int i = 1; i + 1 < f.n; ++i) {
        const std::size_t below = static_cast<std::size_t>(i - 1) * f.n + i;
        if (f.s[below] != 0.0 && f.s[below + f.n + 1] != 0.0) return false;
    }
    return true;
}

}  // namespace reorder
