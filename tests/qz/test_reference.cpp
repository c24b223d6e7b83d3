// Each driver against the linked LAPACK's own driver (ZGGES, DGGES): the same
// building blocks in the same order, so with the same workspace the results
// agree bit for bit on unscaled pairs, and a failed QZ iteration ends both
// alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "driver_traits.h"
#include "support/xerbla_recorder.h"

namespace {

using namespace qz_drivers;

constexpr double inf = std::numeric_limits<double>::infinity();

// Runs the driver and its reference on the same pair with the same arguments.
template <class D>
struct both {
    typename D::call ours, ref;
    both(const typename D::setup& p, const typename D::pair& pr)
        : ours(p, pr.a, pr.b), ref(p, pr.a, pr.b) {
        D::run(ours);
        D::run_reference(ref);
    }
};

// The workspaces to compare at: the one the command hands the driver, the
// least where the reference takes it, and the blocked size of the query.
template <class D>
std::vector<la_int> workspaces(la_int n) {
    std::vector<la_int> w = {D::driver_lwork(n)};
    if (D::reference_takes_minwrk(n)) w.push_back(D::minwrk(n));
    w.push_back(D::maxwrk(n, true));
    std::sort(w.begin(), w.end());
    w.erase(std::unique(w.begin(), w.end()), w.end());
    return w;
}

template <class D>
class DriverReference : public ::testing::Test {};
TYPED_TEST_SUITE(DriverReference, drivers);

TYPED_TEST(DriverReference, BitEqualToLapackOnUnscaledPairs) {
    using D = TypeParam;
    struct jobs {
        char vsl, vsr;
    };
    const jobs all_jobs[] = {{'V', 'V'}, {'N', 'V'}, {'V', 'N'}, {'N', 'N'}};
    // Every order up to 24, then a few up to 60; the split stake rotates.
    std::vector<int> orders;
    for (int n = 1; n <= 24; ++n) orders.push_back(n);
    for (int n = 30; n <= 60; n += 6) orders.push_back(n);
    const double split_stakes[] = {0.5, 1.0, 2.0};

    xerbla_recorder::reset();
    for (int n : orders)
        for (bool isolated : {false, true}) {
            if (isolated && n % 4 != 3) continue;
            const auto pr = D::random_pair(n, 100 + n, isolated);
            const double split = split_stakes[n % 3];
            struct variant {
                double stake;
                char sort;
            };
            // A split, everything, nothing, and no sorting.
            for (variant v : {variant{split, 'S'}, variant{1e-300, 'S'}, variant{inf, 'S'},
                              variant{split, 'N'}})
                for (jobs j : all_jobs)
                    for (la_int lwork : workspaces<D>(n)) {
                        const bool both_vectors = j.vsl == 'V' && j.vsr == 'V';
                        if (!both_vectors && (n % 7 != 1 || v.stake != split)) continue;
                        SCOPED_TRACE(::testing::Message()
                                     << "N = " << n << (isolated ? " isolated" : "")
                                     << ", stake = " << v.stake << ", SORT = " << v.sort
                                     << ", jobs " << j.vsl << j.vsr << ", LWORK = " << lwork);
                        auto p = D::standard(n, v.stake, v.sort);
                        p.jobvsl = j.vsl;
                        p.jobvsr = j.vsr;
                        p.lwork = lwork;
                        both<D> r(p, pr);
                        D::expect_same_result(r.ours, r.ref);
                        if (v.sort == 'S' && v.stake == 1e-300) {
                            EXPECT_EQ(r.ours.sdim, n);
                        }
                        if (v.sort == 'S' && v.stake == inf) {
                            EXPECT_EQ(r.ours.sdim, 0);
                        }
                    }
        }
    EXPECT_EQ(xerbla_recorder::last().calls, 0);
}

TYPED_TEST(DriverReference, FailedQzIterationAlike) {
    using D = TypeParam;
    // NaN in B(3, 5) or in A(5, 6): the QZ iteration gives up.
    struct fixture {
        int n;
        bool in_b;
        std::size_t entry;
    };
    for (fixture f : {fixture{9, true, 4 * 9 + 2}, fixture{11, false, 5 * 11 + 4}})
        for (la_int lwork : workspaces<D>(f.n)) {
            SCOPED_TRACE(::testing::Message() << "N = " << f.n << ", NaN in "
                                              << (f.in_b ? "B" : "A") << " at " << f.entry
                                              << ", LWORK = " << lwork);
            auto p = D::standard(f.n);
            p.lwork = lwork;
            both<D> r(p, pair_with_nan<D>(f.n, 600, f.in_b, f.entry));
            EXPECT_GE(r.ours.info, 1);
            EXPECT_LE(r.ours.info, f.n + 1);
            D::expect_same_result(r.ours, r.ref);
        }
}

}  // namespace
