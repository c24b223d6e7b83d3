// One call of zggesmy, or of the linked LAPACK's own ZGGES, on copies of a
// pair.  Every array that the call may write starts out filled with a
// sentinel, so that a test can tell what the call touched.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "pellux/pellux.h"

namespace qz_call {

// Arguments of one call besides the arrays; standard(n) gives a valid set
// with the least workspace, as pellux passes it.
struct setup {
    la_int n = 0;
    char jobvsl = 'V', jobvsr = 'V', sort = 'S';
    la_int lda = 1, ldb = 1, ldvsl = 1, ldvsr = 1, lwork = 1;
    double stake = 1.0;
    zggesmy_selctg rule = delctg;
};
setup standard(la_int n, double stake = 1.0, char sort = 'S');

inline constexpr la_int int_sentinel = -424242;
inline const la_complex sentinel(-1234.5, 6789.25);

struct call {
    setup p;
    std::vector<la_complex> a, b, alpha, beta, vsl, vsr, work;
    std::vector<double> rwork;
    std::vector<la_logical> bwork;
    la_int sdim = int_sentinel;
    la_int info = int_sentinel;

    // The pair (column-major, leading dimension p.n) goes into arrays of
    // leading dimension p.lda and p.ldb; an empty pair leaves them sentinels.
    call(const setup& p, const std::vector<la_complex>& a0 = {},
         const std::vector<la_complex>& b0 = {});

    void run_zggesmy();
    // ZGGES with delctg against p.stake as its two-argument rule.
    void run_zgges();

    // The leading N x N block of a (S) or of b (T), with leading dimension N.
    std::vector<la_complex> s() const;
    std::vector<la_complex> t() const;
};

// A real pair of order n from a seed, as complex matrices.  With isolated set,
// the first column and the last row are zero off the diagonal in both, so
// that the balancing permutation deflates them (ILO = 2, IHI = N - 1).
struct pair {
    std::vector<la_complex> a, b;
};
pair random_pair(int n, std::uint64_t seed, bool isolated = false);

// Gtest checks that two calls left A, B, ALPHA, BETA, VSL and VSR bit for bit
// alike; expect_same_result adds INFO and SDIM.
void expect_same_arrays(const call& x, const call& y);
void expect_same_result(const call& x, const call& y);

template <class T>
bool same_bits(const std::vector<T>& x, const std::vector<T>& y) {
    return x.size() == y.size() &&
           (x.empty() || std::memcmp(x.data(), y.data(), x.size() * sizeof(T)) == 0);
}

}  // namespace qz_call
