// One call of dggesa, or of the linked LAPACK's own DGGES, on copies of a
// pair.  Every array that the call may write starts out filled with a
// sentinel, so that a test can tell what the call touched.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "pelluxreal/pelluxreal.h"

namespace dgges_call {

// The least workspace that dggesa accepts, 7 (N + 1) + 16.
la_int minwrk(la_int n);
// The workspace that dggesa reports: 7 (N + 1) + 16 + N * (DGEQRF's block
// size), or, with left Schur vectors, 7 (N + 1) + N * (DORGQR's) if larger.
la_int maxwrk(la_int n, bool ilvsl);
// The workspace that pelluxreal hands dggesa: the larger of the linked
// DGGES's answer to a query and dggesa's own.
la_int driver_lwork(la_int n);

// Arguments of one call besides the arrays; standard(n) gives a valid set
// with the least workspace.
struct setup {
    la_int n = 0;
    char jobvsl = 'V', jobvsr = 'V', sort = 'S';
    la_int lda = 1, ldb = 1, ldvsl = 1, ldvsr = 1, lwork = 1;
    double stake = 1.0;
    dggesa_selctg rule = delctg;
};
setup standard(la_int n, double stake = 1.0, char sort = 'S');

inline constexpr la_int int_sentinel = -424242;
inline constexpr double sentinel = -1234.5;

struct call {
    setup p;
    std::vector<double> a, b, alphar, alphai, beta, vsl, vsr, work;
    std::vector<la_logical> bwork;
    la_int sdim = int_sentinel;
    la_int info = int_sentinel;

    // The pair (column-major, leading dimension p.n) goes into arrays of
    // leading dimension p.lda and p.ldb; an empty pair leaves them sentinels.
    call(const setup& p, const std::vector<double>& a0 = {}, const std::vector<double>& b0 = {});

    void run_dggesa();
    // DGGES with delctg against p.stake as its three-argument rule.
    void run_dgges();

    // The leading N x N block of a (S) or of b (T), with leading dimension N.
    std::vector<double> s() const;
    std::vector<double> t() const;
};

// A pair of order n from a seed.  With isolated set, the first column and the
// last row are zero off the diagonal in both, so that the balancing
// permutation deflates them (ILO = 2, IHI = N - 1).
struct pair {
    std::vector<double> a, b;
};
pair random_pair(int n, std::uint64_t seed, bool isolated = false);

template <class T>
bool same_bits(const std::vector<T>& x, const std::vector<T>& y) {
    return x.size() == y.size() &&
           (x.empty() || std::memcmp(x.data(), y.data(), x.size() * sizeof(T)) == 0);
}

// INFO, SDIM and every array that holds a result agree bit for bit.
void expect_same_result(const call& x, const call& y);

}  // namespace dgges_call
