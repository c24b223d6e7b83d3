// The drivers' status paths that ordinary pairs do not reach.  A reordering
// that is refused while the order comes out right (N+3), on a pair built for
// it; and every status of the QZ iteration and of the reordering, with the
// linked routine's own status replaced (lapack_status).  Each at the driver
// level and through the stand-in host, whose plug-ins bind to the
// replacement too.
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "host/commands.h"
#include "host_arrays.h"
#include "lapack_status.h"
#include "pellux/pellux.h"
#include "pelluxreal/pelluxreal.h"
#include "sortivaf/reorder_pair.h"
#include "support/status_warnings.h"
#include "support/measures.h"

namespace {

using lapack_status::routine;

struct real_pair {
    int n;
    std::vector<double> a, b;
    double stake;
};

// Upper triangular, so that QZ leaves it as it is, with one eigenvalue above
// the stake: x = 1.6e-160 / 0.95e-160 in row 3.  Moving x to the top, the
// swap with w = 0.5 / 1.2 is done, but x's entries are so small that a
// product in its rotation is subnormal and x comes out as 1.6842075, below
// the stake.  The swap with y = 0.3e-160 / 0.9e-160, whose row is as small,
// has only subnormal products and is refused.
real_pair refused_swap_below_the_stake() {
    return {3,
            {0.3e-160, 0.0, 0.0, 0.7e-160, 0.5, 0.0, -0.8e-160, 0.9e-158, 1.6e-160},
            {0.9e-160, 0.0, 0.0, 0.6e-160, 1.2, 0.0, 0.75e-160, -0.7e-158, 0.95e-160},
            1.68421};
}

// The command's driver on the pair, as the command calls it.
template <class T>
la_int command_driver(const real_pair& p, reorder::schur_form<T>& f) {
    f.n = p.n;
    for (auto* m : {&f.s, &f.t, &f.q, &f.z}) m->assign(p.a.size(), T(0.0));
    if constexpr (std::is_same_v<T, double>)
        return pelluxreal(p.a.data(), p.b.data(), &p.stake, p.n, f.s.data(), f.t.data(), f.q.data(),
                          f.z.data());
    else
        return pellux(p.a.data(), p.b.data(), &p.stake, p.n, f.s.data(), f.t.data(), f.q.data(),
                      f.z.data());
}

const host_tests::command& command_of(bool complex) {
    return complex ? host_tests::pellux_cmd : host_tests::pelluxreal_cmd;
}

std::vector<standin::array> host_inputs(const real_pair& p) {
    const std::size_t o = static_cast<std::size_t>(p.n);
    return {standin::array::real({o, o}, p.a), standin::array::real({o, o}, p.b),
            standin::array::scalar(p.stake)};
}

class StatusPaths : public host_tests::HostTest {
protected:
    void SetUp() override {
        // The plug-ins set the thread's numeric environment on their first
        // call: one call first, so that the drivers here compute alike.
        standin::plugin p(host_tests::plugin_path(host_tests::pellux_cmd));
        const auto one = standin::array::scalar(1.0);
        ASSERT_FALSE(p.call(4, {one.handle(), one.handle(), one.handle()}).failed);
        lapack_status::disarm();
    }
    void TearDown() override {
        lapack_status::disarm();
        host_tests::HostTest::TearDown();
    }

    // The plug-in gives the driver's outputs bit for bit, with the warning
    // for `info`.
    template <class T>
    void expect_host_agrees(bool complex, const real_pair& p, const reorder::schur_form<T>& f,
                            la_int info) {
        standin::plugin plugin(host_tests::plugin_path(command_of(complex)));
        const auto in = host_inputs(p);
        const auto r = plugin.call(4, host_tests::handles(in));
        ASSERT_FALSE(r.failed) << r.error;
        EXPECT_EQ(r.warnings, status_warnings::for_qz(info, p.n));
        const std::vector<T>* m[4] = {&f.s, &f.t, &f.q, &f.z};
        for (std::size_t k = 0; k < 4; ++k)
            EXPECT_TRUE(host_tests::same_bits(r.output(k), host_arrays::of(*m[k], p.n)))
                << "output " << k + 1;
    }
};

// pelluxreal: DTGSEN gives the eigenvalues of the partly reordered pair, none
// of which passes the stake now, so the check pass finds the order right and
// the refusal stands as N+3.  pellux: ZTGSEN leaves ALPHA and BETA as they
// were before the reordering when it refuses a swap, so the check pass sees x
// still behind y and w and gives N+2 (which is why zggesmy cannot end with N+3
// on this LAPACK: the check pass repeats the selection's verdicts).
TEST_F(StatusPaths, RefusedSwapWhoseEigenvalueRoundsBelowTheStake) {
    const real_pair p = refused_swap_below_the_stake();
    const la_int n = p.n;

    reorder::schur_form<double> real_form;
    const la_int real_info = command_driver(p, real_form);
    EXPECT_EQ(real_info, n + 3);
    EXPECT_TRUE(reorder::quasi_triangular(real_form));
    // x moved one row up, and rounding put it below the stake.
    const double x = real_form.s[4] / real_form.t[4];
    EXPECT_NEAR(x, 1.6e-160 / 0.95e-160, 1e-5);
    EXPECT_LT(x, p.stake);
    const auto& f = real_form;
    EXPECT_LT(measures::factor_residual(p.a.data(), f.q.data(), f.s.data(), f.z.data(), n), 20.0);
    EXPECT_LT(measures::factor_residual(p.b.data(), f.q.data(), f.t.data(), f.z.data(), n), 20.0);
    expect_host_agrees(false, p, real_form, real_info);

    reorder::schur_form<la_complex> complex_form;
    const la_int complex_info = command_driver(p, complex_form);
    EXPECT_EQ(complex_info, n + 2);
    EXPECT_TRUE(reorder::quasi_triangular(complex_form));
    expect_host_agrees(true, p, complex_form, complex_info);
}

// A LAPACK status given as k + per_n * N.
struct relative {
    int k, per_n;
    la_int at(la_int n) const { return k + per_n * n; }
};

struct reported_status {
    routine r;
    relative reported, info;
};

void PrintTo(const reported_status& s, std::ostream* os) {
    static const char* const names[] = {"ZHGEQZ", "DHGEQZ", "ZTGSEN", "DTGSEN"};
    *os << names[static_cast<int>(s.r)] << " reporting " << s.reported.k << " + "
        << s.reported.per_n << " N";
}

bool complex_driver(routine r) { return r == routine::zhgeqz || r == routine::ztgsen; }
bool qz_iteration(routine r) { return r == routine::zhgeqz || r == routine::dhgeqz; }

int rule_calls = 0;
la_logical counted_rule(const la_complex& alpha, const la_complex& beta, const double& stake) {
    ++rule_calls;
    return delctg(alpha, beta, stake);
}
la_logical counted_rule(const double& alphar, const double& alphai, const double& beta,
                        const double& stake) {
    ++rule_calls;
    return delctg(alphar, alphai, beta, stake);
}

// zggesmy or dggesa on the pair, with Schur vectors and ordering, as the
// commands call them: their INFO.
la_int ordered_driver(bool complex, const real_pair& p) {
    const la_int n = p.n;
    const std::size_t nn = p.a.size();
    std::vector<la_logical> bwork(n);
    la_int sdim = 0, info = 0;
    if (complex) {
        std::vector<la_complex> a(p.a.begin(), p.a.end()), b(p.b.begin(), p.b.end()), alpha(n),
            beta(n), vsl(nn), vsr(nn), work(2 * n);
        std::vector<double> rwork(8 * n);
        zggesmy('V', 'V', 'S', counted_rule, n, a.data(), n, b.data(), n, sdim, alpha.data(),
                beta.data(), vsl.data(), n, vsr.data(), n, work.data(), 2 * n, rwork.data(),
                bwork.data(), info, p.stake, 1, 1, 1);
        return info;
    }
    std::vector<double> a = p.a, b = p.b, alphar(n), alphai(n), beta(n), vsl(nn), vsr(nn);
    double size = 0.0;
    dggesa('V', 'V', 'S', counted_rule, n, a.data(), n, b.data(), n, sdim, alphar.data(),
           alphai.data(), beta.data(), vsl.data(), n, vsr.data(), n, &size, -1, bwork.data(), info,
           p.stake, 1, 1, 1);
    std::vector<double> work(static_cast<std::size_t>(size));
    dggesa('V', 'V', 'S', counted_rule, n, a.data(), n, b.data(), n, sdim, alphar.data(),
           alphai.data(), beta.data(), vsl.data(), n, vsr.data(), n, work.data(),
           static_cast<la_int>(work.size()), bwork.data(), info, p.stake, 1, 1, 1);
    return info;
}

class ReportedStatus : public StatusPaths, public ::testing::WithParamInterface<reported_status> {};

// The linked routine does its work on a seeded pair that it orders without
// trouble, then reports the status of the row: the driver's INFO, the calls
// of the selection rule (none after a failed QZ iteration) and the
// command's warning follow from it.
TEST_P(ReportedStatus, GivesTheDriversStatusAndTheCommandsWarning) {
    const reported_status& s = GetParam();
    const bool complex = complex_driver(s.r);
    const int n = 5;
    const real_pair p{n, measures::random_matrix(n, 41), measures::random_matrix(n, 42), 1.0};
    const la_int want = s.info.at(n);

    lapack_status::arm(s.r, s.reported.at(n));
    rule_calls = 0;
    EXPECT_EQ(ordered_driver(complex, p), want);
    EXPECT_EQ(lapack_status::calls(s.r), 1);
    EXPECT_EQ(rule_calls, qz_iteration(s.r) ? 0 : 2 * n);

    reorder::schur_form<la_complex> complex_form;
    reorder::schur_form<double> real_form;
    lapack_status::arm(s.r, s.reported.at(n));
    if (complex) {
        EXPECT_EQ(command_driver(p, complex_form), want);
        lapack_status::arm(s.r, s.reported.at(n));
        expect_host_agrees(true, p, complex_form, want);
    } else {
        EXPECT_EQ(command_driver(p, real_form), want);
        lapack_status::arm(s.r, s.reported.at(n));
        expect_host_agrees(false, p, real_form, want);
    }
    EXPECT_EQ(lapack_status::calls(s.r), 1) << "the plug-in did not call the replaced routine";
}

std::vector<reported_status> all_reported_statuses() {
    std::vector<reported_status> rows;
    for (routine qz : {routine::zhgeqz, routine::dhgeqz}) {
        // Not converged at ILAST = 1 .. N: INFO as it comes.
        rows.push_back({qz, {1, 0}, {1, 0}});
        rows.push_back({qz, {0, 1}, {0, 1}});
        // The shift calculation failed (N+1 .. 2N): INFO less N.
        rows.push_back({qz, {1, 1}, {1, 0}});
        rows.push_back({qz, {0, 2}, {0, 1}});
        // Any other code: N+1.
        rows.push_back({qz, {1, 2}, {1, 1}});
        rows.push_back({qz, {-1, 0}, {1, 1}});
    }
    for (routine sen : {routine::ztgsen, routine::dtgsen}) {
        // A refused reordering whose order comes out right: N+3 stands.
        rows.push_back({sen, {1, 0}, {3, 1}});
        // No other code of the reordering is looked at.
        rows.push_back({sen, {2, 0}, {0, 0}});
    }
    return rows;
}

std::string row_name(const ::testing::TestParamInfo<reported_status>& info) {
    static const char* const names[] = {"zhgeqz", "dhgeqz", "ztgsen", "dtgsen"};
    const auto& s = info.param;
    auto value = [](relative v) {
        std::string text = v.k < 0 ? "minus" + std::to_string(-v.k) : std::to_string(v.k);
        return v.per_n == 0 ? text : text + "_plus_" + std::to_string(v.per_n) + "N";
    };
    return std::string(names[static_cast<int>(s.r)]) + "_reports_" + value(s.reported);
}

INSTANTIATE_TEST_SUITE_P(Routines, ReportedStatus, ::testing::ValuesIn(all_reported_statuses()),
                         row_name);

}  // namespace
