#include "hard_pairs.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "support/measures.h"

namespace hard {
namespace {

using matrix = std::vector<double>;

std::size_t at(int n, int i, int j) { return static_cast<std::size_t>(j) * n + i; }

matrix multiply(const matrix& x, const matrix& y, int n) {
    matrix r(x.size(), 0.0);
    for (int j = 0; j < n; ++j)
        for (int k = 0; k < n; ++k) {
            const double ykj = y[at(n, k, j)];
            if (ykj == 0.0) continue;
            for (int i = 0; i < n; ++i) r[at(n, i, j)] += x[at(n, i, k)] * ykj;
        }
    return r;
}

pair random_pair(int n, std::uint64_t seed) {
    return {n, measures::random_matrix(n, seed), measures::random_matrix(n, seed + 1)};
}

matrix scaled(matrix m, int exponent) {
    for (double& v : m) v = std::ldexp(v, exponent);
    return m;
}

// I - v v^T / (v^T v): a projector whose null vector is v.
matrix projector(int n, std::uint64_t seed) {
    const matrix v = measures::random_matrix(n, seed);
    double vv = 0.0;
    for (int i = 0; i < n; ++i) vv += v[i] * v[i];
    matrix p(static_cast<std::size_t>(n) * n);
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) p[at(n, i, j)] = (i == j ? 1.0 : 0.0) - v[i] * v[j] / vv;
    return p;
}

// A = X J Y and B = X Y: the pencil's eigenvalues are those of J.
pair with_eigenstructure(const matrix& j, int n, std::uint64_t seed) {
    const matrix x = measures::random_matrix(n, seed), y = measures::random_matrix(n, seed + 1);
    return {n, multiply(x, multiply(j, y, n), n), multiply(x, y, n)};
}

// Relative offsets from the stake, from far inside rounding to well clear.
double near_one(std::mt19937_64& gen) {
    static const double offsets[] = {1e-15, 1e-12, 1e-9, 1e-6};
    const double off = offsets[gen() % 4];
    return 1.0 + ((gen() & 1) ? off : -off);
}

// Elsewhere: magnitudes from 1e-2 to 1e2, away from the stake of 1.
double far_from_one(std::mt19937_64& gen) {
    const double e = std::uniform_real_distribution<double>(0.3, 2.0)(gen);
    return std::pow(10.0, (gen() & 1) ? e : -e);
}

pair singular_b(int n) {
    pair p = random_pair(n, 11);
    for (int j = 0; j < n; ++j)
        for (int i = n - 3; i < n; ++i) p.b[at(n, i, j)] = 0.0;  // three infinite eigenvalues
    return p;
}

pair zero_b(int n) {
    pair p = random_pair(n, 12);
    std::fill(p.b.begin(), p.b.end(), 0.0);
    return p;
}

pair zero_a(int n) {
    pair p = random_pair(n, 13);
    std::fill(p.a.begin(), p.a.end(), 0.0);
    return p;
}

pair zero_pair(int n) {
    return {n, matrix(static_cast<std::size_t>(n) * n, 0.0),
            matrix(static_cast<std::size_t>(n) * n, 0.0)};
}

// Exactly alpha = beta = 0 once: the first column of both is zero.
pair common_zero_column(int n) {
    pair p = random_pair(n, 14);
    for (int i = 0; i < n; ++i) p.a[at(n, i, 0)] = p.b[at(n, i, 0)] = 0.0;
    return p;
}

// A common null vector up to rounding, on the right only, and on both sides.
pair common_null_vector(int n) {
    const pair p = random_pair(n, 15);
    const matrix right = projector(n, 16);
    return {n, multiply(p.a, right, n), multiply(p.b, right, n)};
}

pair common_null_both_sides(int n) {
    const pair p = random_pair(n, 17);
    const matrix left = projector(n, 18), right = projector(n, 19);
    return {n, multiply(left, multiply(p.a, right, n), n),
            multiply(left, multiply(p.b, right, n), n)};
}

template <int ea, int eb>
pair scaled_pair(int n) {
    const pair p = random_pair(n, 20);
    return {n, scaled(p.a, ea), scaled(p.b, eb)};
}

// D A D^-1 and D B D^-1 with D from 2^-450 to 2^450: the same eigenvalues,
// entries from about 1e-271 to 1e271.
pair graded(int n) {
    pair p = random_pair(n, 21);
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const int e = 900 * (i - j) / (n - 1);
            p.a[at(n, i, j)] = std::ldexp(p.a[at(n, i, j)], e);
            p.b[at(n, i, j)] = std::ldexp(p.b[at(n, i, j)], e);
        }
    return p;
}

// Half of the real eigenvalues within 1e-15 .. 1e-6 of the stake, on both sides.
pair real_cluster(int n) {
    std::mt19937_64 gen(22);
    matrix j(static_cast<std::size_t>(n) * n, 0.0);
    for (int i = 0; i < n; ++i) {
        const double sign = (gen() & 1) ? 1.0 : -1.0;
        j[at(n, i, i)] = sign * (i % 2 == 0 ? near_one(gen) : far_from_one(gen));
    }
    return with_eigenstructure(j, n, 23);
}

// Complex pairs r (cos t +- i sin t) with r or |cos t| + |sin t| near the stake:
// the first is at the stake of pellux, the second at that of pelluxreal.
template <bool diamond>
pair complex_cluster(int n) {
    std::mt19937_64 gen(diamond ? 24 : 25);
    matrix j(static_cast<std::size_t>(n) * n, 0.0);
    for (int i = 0; i + 1 < n; i += 2) {
        const double angle = std::uniform_real_distribution<double>(0.1, 1.4)(gen);
        const double c = std::cos(angle), s = std::sin(angle);
        const double r = (i % 4 == 0 ? near_one(gen) : far_from_one(gen)) / (diamond ? c + s : 1.0);
        j[at(n, i, i)] = j[at(n, i + 1, i + 1)] = r * c;
        j[at(n, i, i + 1)] = r * s;
        j[at(n, i + 1, i)] = -r * s;
    }
    if (n % 2 == 1) j[at(n, n - 1, n - 1)] = far_from_one(gen);
    return with_eigenstructure(j, n, 26);
}

// Jordan blocks of orders 2 and 3 whose eigenvalue is the stake (or minus
// it): rounding splits them by about eps^(1/2) and eps^(1/3) to both sides.
pair jordan_at_stake(int n) {
    std::mt19937_64 gen(27);
    matrix j(static_cast<std::size_t>(n) * n, 0.0);
    int i = 0;
    for (int block = 0; i < n; ++block) {
        const int size = std::min(n - i, block % 3 == 2 ? 1 : 2 + block % 2);
        const double value = size == 1 ? far_from_one(gen) : ((gen() & 1) ? 1.0 : -1.0);
        for (int k = 0; k < size; ++k) {
            j[at(n, i + k, i + k)] = value;
            if (k > 0) j[at(n, i + k - 1, i + k)] = 1.0;
        }
        i += size;
    }
    return with_eigenstructure(j, n, 28);
}

// Entries of order one with a few of 1e308, DBL_MAX, 1e-308, a subnormal or
// zero put in: finite, but scaled beyond what QZ copes with, so LAPACK
// reports failures on many of them.
template <std::uint64_t seed>
pair extreme_entries(int n) {
    static const double values[] = {1e308, -1e308, 1e-308, 2.2e-310, 1.7976931348623157e308, 0.0};
    std::mt19937_64 gen(seed);
    gen.discard(1);  // the draw that chose the order in the search that found these seeds
    pair p = random_pair(n, 2 * seed + 1);
    const int count = 1 + static_cast<int>(gen() % 3);
    const std::size_t nn = p.a.size();
    for (int k = 0; k < count; ++k) p.a[gen() % nn] = values[gen() % 6];
    if (gen() & 1)
        for (int k = 0; k < count; ++k) p.b[gen() % nn] = values[gen() % 6];
    return p;
}

}  // namespace

// The statuses measured with OpenBLAS on one thread (as ctest runs the
// tests) and on several, and with the reference LAPACK and BLAS.
const expected ordered{{status::ordered}};
const expected not_leading{{status::not_leading}};
const expected at_the_stake{{status::ordered, status::not_leading}};
const expected refused_both_ways{{status::ordered}, 0, true, true};
const expected not_leading_refused_down{{status::not_leading}, 0, false, true};
const expected not_leading_refused_both_ways{{status::not_leading}, 0, true, true};
// DTGSEN refuses a swap: its N+3 stands where the eigenvalues it gives after
// the refusal still lead (OpenBLAS), N+2 replaces it where they do not (the
// reference LAPACK and BLAS).
const expected swap_refused{{status::reordering_failed, status::not_leading}};
const expected swap_refused_both_ways{
    {status::reordering_failed, status::not_leading}, 0, true, true};
const expected qz_failed_at_7{{status::qz_failed}, 7};
// Entries near 1e307 beside a zero eigenvalue and others near 1e290: the
// reference LAPACK's form leaves the ones between beyond what the copy layer
// can scale into range, and the move reports them as not arrived.
const expected swap_refused_may_not_arrive{
    {status::reordering_failed, status::not_leading}, 0, false, false, true};

const std::vector<hard_case>& cases() {
    // Name, N, stake, pair, ill-posed, then what pellux and sortivaf, and
    // pelluxreal and sortivaf_r report.
    static const std::vector<hard_case> table = {
        {"singular_B", 40, 1.0, singular_b, false, ordered, ordered},
        {"zero_B", 20, 1.0, zero_b, false, ordered, ordered},
        // DTGEXC refuses to swap two equal eigenvalues (S = 0), but the order by
        // eigenvalue is already the one asked for: no failure.
        {"zero_A", 20, 1.0, zero_a, false, ordered, ordered},
        {"zero_pair", 10, 1.0, zero_pair, true, ordered, ordered},
        {"common_zero_column", 30, 1.0, common_zero_column, true, not_leading,
         not_leading_refused_down},
        {"common_null_vector", 30, 1.0, common_null_vector, true, ordered, ordered},
        {"common_null_both_sides", 30, 1.0, common_null_both_sides, true, ordered, ordered},
        {"tiny_pair", 30, 1.0, scaled_pair<-997, -997>, false, ordered, ordered},
        {"huge_pair", 30, 1.0, scaled_pair<997, 997>, false, ordered, ordered},
        // A and B 2^997 apart: DTGSEN refuses a swap (and N+2 replaces N+3), ZTGSEN none.
        {"huge_A", 30, 0x1p997, scaled_pair<997, 0>, false, ordered, not_leading},
        {"tiny_B", 30, 0x1p997, scaled_pair<0, -997>, false, ordered, not_leading},
        {"huge_A_tiny_B", 30, 1e300, scaled_pair<997, -997>, false, ordered, ordered},
        {"tiny_A_huge_B", 30, 1e-300, scaled_pair<-997, 997>, false, ordered, ordered},
        {"near_overflow", 12, 1.0, scaled_pair<1018, 1018>, false, ordered, ordered},
        {"near_underflow", 12, 1.0, scaled_pair<-1018, -1018>, false, ordered, ordered},
        // Entries from 1e-271 to 1e271: the Schur forms' swaps are refused.
        {"graded", 40, 1.0, graded, false, refused_both_ways, refused_both_ways},
        {"real_cluster", 300, 1.0, real_cluster, false, at_the_stake, at_the_stake},
        {"circle_cluster", 300, 1.0, complex_cluster<false>, false, at_the_stake, at_the_stake},
        {"diamond_cluster", 300, 1.0, complex_cluster<true>, false, at_the_stake, at_the_stake},
        {"jordan_at_stake", 300, 1.0, jordan_at_stake, false, at_the_stake, at_the_stake},
        {"extreme_entries_a", 7, 1.0, extreme_entries<27>, true, qz_failed_at_7, qz_failed_at_7},
        {"extreme_entries_b", 6, 1.0, extreme_entries<14>, true, not_leading_refused_both_ways,
         swap_refused_both_ways},
        {"extreme_entries_c", 8, 1.0, extreme_entries<65>, true, ordered,
         swap_refused_may_not_arrive},
    };
    return table;
}

int exponent_of(const std::vector<double>& m) {
    double big = 0.0;
    for (double v : m) big = std::max(big, std::fabs(v));
    return big > 0.0 ? std::ilogb(big) : 0;
}

}  // namespace hard
