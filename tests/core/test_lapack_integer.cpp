// LAPACK's integer at its limits: the linked library takes la_int as built,
// and the two ordered Schur drivers take any order in a workspace query and
// any LWORK, up to the largest la_int, without overflow.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

#include "core/storage.h"
#include "pellux/pellux.h"
#include "pelluxreal/pelluxreal.h"
#include "support/measures.h"
#include "support/xerbla_recorder.h"

namespace {

constexpr la_int largest = std::numeric_limits<la_int>::max();

la_logical complex_rule(const la_complex& alpha, const la_complex& beta, const double& stake) {
    return delctg(alpha, beta, stake);
}
la_logical real_rule(const double& alphar, const double& alphai, const double& beta,
                     const double& stake) {
    return delctg(alphar, alphai, beta, stake);
}

// a*N + b where it fits LAPACK's integer, else the largest la_int.
la_int length(la_int n, la_int a, la_int b) {
    const long double exact = static_cast<long double>(n) * a + b;
    return exact >= static_cast<long double>(largest) ? largest : n * a + b;
}

la_int zgeqrf_nb(la_int n) { return lapack::ilaenv(1, "ZGEQRF", " ", n, 1, n, 0); }
la_int zungqr_nb(la_int n) { return lapack::ilaenv(1, "ZUNGQR", " ", n, 1, n, -1); }
la_int dgeqrf_nb(la_int n) { return lapack::ilaenv(1, "DGEQRF", " ", n, 1, n, 0); }
la_int dorgqr_nb(la_int n) { return lapack::ilaenv(1, "DORGQR", " ", n, 1, n, -1); }

// MAXWRK of either driver with left Schur vectors: N + N*nb, and
// 7*(N+1) + N*nb + 16 or 7*(N+1) + N*nb2.
la_int zggesmy_maxwrk(la_int n) {
    return length(n, std::max(zgeqrf_nb(n), zungqr_nb(n)) + 1, 0);
}
la_int dggesa_maxwrk(la_int n) {
    return std::max(length(n, dgeqrf_nb(n) + 7, 7 + 16), length(n, dorgqr_nb(n) + 7, 7));
}

// One call of either driver that reads no array: a query, or an LWORK that
// is too small.  Every leading dimension is N.  Gives INFO and WORK(1).
struct arrayless_call {
    la_int info = 1;
    double work1 = -1.0;
};

arrayless_call zggesmy_without_arrays(la_int n, la_int lwork) {
    arrayless_call c;
    la_complex work(-1.0, 0.0);
    la_int sdim = 0;
    zggesmy('V', 'V', 'S', complex_rule, n, nullptr, n, nullptr, n, sdim, nullptr, nullptr,
            nullptr, n, nullptr, n, &work, lwork, nullptr, nullptr, c.info, 1.0, 1, 1, 1);
    c.work1 = work.real();
    return c;
}

arrayless_call dggesa_without_arrays(la_int n, la_int lwork) {
    arrayless_call c;
    la_int sdim = 0;
    dggesa('V', 'V', 'S', real_rule, n, nullptr, n, nullptr, n, sdim, nullptr, nullptr,
           nullptr, nullptr, n, nullptr, n, &c.work1, lwork, nullptr, c.info, 1.0, 1, 1, 1);
    return c;
}

TEST(LapackInteger, TheLinkedLibraryReadsEveryBitOfItsIntegers) {
    if (sizeof(la_int) < 8) GTEST_SKIP() << "built with 32-bit LAPACK integers";
    // N = 2^32 + 1: a library that read only the low 32 bits would see N = 1,
    // which LDS = 1 fits; one that reads all 64 rejects LDS (argument 5).
    const la_int n = static_cast<la_int>((std::int64_t{1} << 32) + 1);
    const la_int ld = 1, ifst = 1;
    la_int ilst = 1, info = 0;
    la_complex s(1.0), t(1.0), q(1.0), z(1.0);
    const la_logical wanted = 1;
    xerbla_recorder::reset();
    LAPACK_ztgexc(&wanted, &wanted, &n, &s, &ld, &t, &ld, &q, &ld, &z, &ld, &ifst, &ilst, &info);
    EXPECT_EQ(info, -5);
    EXPECT_EQ(xerbla_recorder::last().calls, 1);
    EXPECT_EQ(xerbla_recorder::last().routine.substr(0, 6), "ZTGEXC");
    EXPECT_EQ(xerbla_recorder::last().argument, 5);
}

// Orders on both sides of each length's step beyond LAPACK's integer.
std::vector<la_int> orders_at_the_top() {
    return {1000,
            largest / (zgeqrf_nb(1000) + 1),
            largest / (zgeqrf_nb(1000) + 1) + 1,
            (largest - 23) / (dgeqrf_nb(1000) + 7),
            (largest - 23) / (dgeqrf_nb(1000) + 7) + 1,
            (largest - 23) / 7 - 1,
            (largest - 23) / 7,
            largest / 2,
            largest / 2 + 1,
            largest - 1,
            largest};
}

// A query reads no array, so any order may be asked about: the answer is
// MAXWRK where it fits LAPACK's integer, else the largest la_int.
TEST(LapackInteger, QueriesOfEveryOrderAnswerWithoutOverflow) {
    for (const la_int n : orders_at_the_top()) {
        SCOPED_TRACE(testing::Message() << "N = " << n);
        xerbla_recorder::reset();
        const arrayless_call z = zggesmy_without_arrays(n, -1);
        EXPECT_EQ(z.info, 0);
        EXPECT_EQ(z.work1, static_cast<double>(zggesmy_maxwrk(n)));
        const arrayless_call d = dggesa_without_arrays(n, -1);
        EXPECT_EQ(d.info, 0);
        EXPECT_EQ(d.work1, static_cast<double>(dggesa_maxwrk(n)));
        EXPECT_EQ(xerbla_recorder::last().calls, 0);
    }
}

// Where the least workspace (2N, 7*(N+1) + 16) lies beyond LAPACK's integer,
// no LWORK below the largest la_int is enough: the LWORK error, not a
// wrapped minimum that lets the computation start.
TEST(LapackInteger, LeastWorkspacesBeyondTheIntegerRefuseEveryLwork) {
    for (const la_int n : {largest / 2 + 1, (largest - 23) / 7 + 1, largest}) {
        SCOPED_TRACE(testing::Message() << "N = " << n);
        const la_int lwork = largest - 1;
        const bool z_beyond = n > largest / 2;
        if (z_beyond) {
            xerbla_recorder::reset();
            const arrayless_call z = zggesmy_without_arrays(n, lwork);
            EXPECT_EQ(z.info, -18);
            EXPECT_EQ(z.work1, static_cast<double>(zggesmy_maxwrk(n)));
            EXPECT_EQ(xerbla_recorder::last().argument, 18);
        }
        xerbla_recorder::reset();
        const arrayless_call d = dggesa_without_arrays(n, lwork);
        EXPECT_EQ(d.info, -19);
        EXPECT_EQ(d.work1, static_cast<double>(dggesa_maxwrk(n)));
        EXPECT_EQ(xerbla_recorder::last().argument, 19);
    }
}

// From 2^30 on, an N x N pair of either type is beyond the address space:
// the drivers say so before they read or write an element or call LAPACK.
TEST(LapackInteger, DriversRefuseOrdersWhosePairsCannotExist) {
    for (const la_int n : {la_int{1} << 30, largest}) {
        SCOPED_TRACE(testing::Message() << "N = " << n);
        const double a[4] = {1.0, 2.0, 3.0, 4.0};
        const double stake = 1.0;
        const std::vector<la_complex> z_before(4, la_complex(-7.0, 0.0));
        const std::vector<double> d_before(4, -7.0);
        std::vector<la_complex> z = z_before;
        std::vector<double> d = d_before;
        xerbla_recorder::reset();
        EXPECT_EQ(pellux(a, a, &stake, n, z.data(), z.data(), z.data(), z.data()), no_storage);
        EXPECT_EQ(pelluxreal(a, a, &stake, n, d.data(), d.data(), d.data(), d.data()),
                  no_storage);
        EXPECT_TRUE(z == z_before);
        EXPECT_TRUE(d == d_before);
        EXPECT_EQ(xerbla_recorder::last().calls, 0);
    }
}

// No routine under either driver uses more than its optimal workspace, which
// `room` elements exceed for the order below: an LWORK beyond them changes
// nothing, up to the largest la_int.
constexpr la_int order = 6;
constexpr la_int room = 128 * order + 8192;

// A pair of that order, reduced by either driver with a given LWORK into
// arrays of its own (ALPHAI for the real driver, RWORK for the complex one).
template <class E>
struct reduction {
    std::vector<E> s, t, q, z, work, alpha, beta;
    std::vector<double> alphai, rwork;
    std::vector<la_logical> bwork;
    la_int sdim = -1, info = -1;

    reduction(std::vector<E> a, std::vector<E> b)
        : s(std::move(a)), t(std::move(b)), q(order * order), z(order * order), work(room),
          alpha(order), beta(order), alphai(order), rwork(8 * order), bwork(order) {}
};

reduction<la_complex> run_zggesmy(la_int lwork) {
    reduction<la_complex> r(measures::complexify(measures::random_matrix(order, 41)),
                            measures::complexify(measures::random_matrix(order, 42)));
    zggesmy('V', 'V', 'S', complex_rule, order, r.s.data(), order, r.t.data(), order, r.sdim,
            r.alpha.data(), r.beta.data(), r.q.data(), order, r.z.data(), order, r.work.data(),
            lwork, r.rwork.data(), r.bwork.data(), r.info, 0.9, 1, 1, 1);
    return r;
}

reduction<double> run_dggesa(la_int lwork) {
    reduction<double> r(measures::random_matrix(order, 43), measures::random_matrix(order, 44));
    dggesa('V', 'V', 'S', real_rule, order, r.s.data(), order, r.t.data(), order, r.sdim,
           r.alpha.data(), r.alphai.data(), r.beta.data(), r.q.data(), order, r.z.data(), order,
           r.work.data(), lwork, r.bwork.data(), r.info, 0.9, 1, 1, 1);
    return r;
}

template <class E>
bool same_bits(const std::vector<E>& x, const std::vector<E>& y) {
    return x.size() == y.size() && std::memcmp(x.data(), y.data(), x.size() * sizeof(E)) == 0;
}

template <class E>
void expect_same_reduction(const reduction<E>& got, const reduction<E>& want) {
    EXPECT_EQ(got.info, want.info);
    EXPECT_EQ(got.sdim, want.sdim);
    EXPECT_TRUE(same_bits(got.s, want.s)) << "S";
    EXPECT_TRUE(same_bits(got.t, want.t)) << "T";
    EXPECT_TRUE(same_bits(got.q, want.q)) << "Q";
    EXPECT_TRUE(same_bits(got.z, want.z)) << "Z";
    EXPECT_TRUE(same_bits(got.alpha, want.alpha)) << "ALPHA";
    EXPECT_TRUE(same_bits(got.beta, want.beta)) << "BETA";
    EXPECT_TRUE(same_bits(got.alphai, want.alphai)) << "ALPHAI";
}

TEST(LapackInteger, TheLargestLworkIsTakenAsItStands) {
    xerbla_recorder::reset();
    const auto z_room = run_zggesmy(room);
    const auto z_top = run_zggesmy(largest);
    EXPECT_EQ(z_room.info, 0);
    expect_same_reduction(z_top, z_room);

    const auto d_room = run_dggesa(room);
    const auto d_top = run_dggesa(largest);
    EXPECT_EQ(d_room.info, 0);
    expect_same_reduction(d_top, d_room);
    EXPECT_EQ(xerbla_recorder::last().calls, 0);
}

}  // namespace
