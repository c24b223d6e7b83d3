// The QZ drivers and the reordering copy layers on pairs that push LAPACK:
// no crash, finite outputs, residuals and unitarity in units of N eps, the
// order that INFO claims, and through the stand-in host the same outputs
// with the warning that INFO calls for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "core/arrival.h"
#include "hard_pairs.h"
#include "host/commands.h"
#include "host_arrays.h"
#include "pellux/pellux.h"
#include "pelluxreal/pelluxreal.h"
#include "sortivaf/reorder_pair.h"
#include "support/status_warnings.h"
#include "support/measures.h"

namespace {

using reorder::schur_form;

constexpr double bound = 20.0;  // residuals and unitarity, in units of N eps
constexpr double inf_distance = std::numeric_limits<double>::infinity();

template <class T>
struct qz_result {
    schur_form<T> f;
    la_int info = 0;
};

// The command's driver on the pair: pellux for complex, pelluxreal for real.
template <class T>
qz_result<T> run_qz(const hard::pair& p, double stake) {
    qz_result<T> r;
    r.f.n = p.n;
    for (auto* m : {&r.f.s, &r.f.t, &r.f.q, &r.f.z}) m->resize(p.a.size());
    const la_int n = p.n;
    if constexpr (std::is_same_v<T, double>)
        r.info = pelluxreal(p.a.data(), p.b.data(), &stake, n, r.f.s.data(), r.f.t.data(),
                            r.f.q.data(), r.f.z.data());
    else
        r.info = pellux(p.a.data(), p.b.data(), &stake, n, r.f.s.data(), r.f.t.data(), r.f.q.data(),
                        r.f.z.data());
    return r;
}

template <class T>
bool finite(const schur_form<T>& f) {
    for (const auto* m : {&f.s, &f.t, &f.q, &f.z})
        for (const T& v : *m)
            if (!std::isfinite(std::real(v)) || !std::isfinite(std::imag(v))) return false;
    return true;
}

template <class T>
std::vector<T> times_power_of_two(const std::vector<T>& m, int exponent) {
    std::vector<T> r(m.size());
    for (std::size_t k = 0; k < m.size(); ++k) r[k] = m[k] * std::ldexp(1.0, exponent);
    return r;
}

// ||M - Q X Z^H|| / (||M|| N eps), measured with M and X scaled alike by a
// power of two that brings M's largest entry near one.
template <class T>
double residual(const std::vector<double>& m, const schur_form<T>& f, const std::vector<T>& x) {
    const int e = -hard::exponent_of(m);
    const std::vector<double> ms = times_power_of_two(m, e);
    const std::vector<T> mt(ms.begin(), ms.end()), xs = times_power_of_two(x, e);
    return measures::factor_residual(mt.data(), f.q.data(), xs.data(), f.z.data(), f.n);
}

// One eigenvalue of a diagonal block, the one with the larger imaginary
// part, as value * 2^exponent: the block is scaled first, so that nothing
// overflows or underflows on the way.
struct scaled_eigenvalue {
    la_complex value;
    int exponent;
};

int exponent_of(const std::vector<la_complex>& m) {
    std::vector<double> parts;
    for (const auto& v : m) parts.insert(parts.end(), {v.real(), v.imag()});
    return hard::exponent_of(parts);
}
int exponent_of(const std::vector<double>& m) { return hard::exponent_of(m); }

template <class T>
scaled_eigenvalue eigenvalue(const schur_form<T>& f, const reorder::block& b) {
    schur_form<T> block;
    block.n = b.size;
    for (int j = 0; j < b.size; ++j)
        for (int i = 0; i < b.size; ++i) {
            const std::size_t k = static_cast<std::size_t>(b.first - 1 + j) * f.n + b.first - 1 + i;
            block.s.push_back(f.s[k]);
            block.t.push_back(f.t[k]);
        }
    const int es = exponent_of(block.s), et = exponent_of(block.t);
    block.s = times_power_of_two(block.s, -es);
    block.t = times_power_of_two(block.t, -et);
    return {reorder::eigenvalues(block, {1, b.size})[0], es - et};
}

// How far (relative) a block's eigenvalue passes the stake of pelluxreal's
// rule, |Re| + |Im| > stake; negative when it fails.
double margin(const scaled_eigenvalue& e, double stake) {
    const double size = std::fabs(e.value.real()) + std::fabs(e.value.imag());
    if (std::isinf(size)) return 1.0;
    if (std::isnan(size)) return -1.0;
    const double r = std::log2(size) + e.exponent - std::log2(stake);
    return r > 0 ? 1.0 - std::exp2(-r) : std::exp2(r) - 1.0;
}

// Whether a block passes the command's rule, and whether that is beyond
// doubt: exactly the rule on the diagonals for 1 x 1 blocks; within
// rounding of the eigenvalues for a real 2 x 2 block, whose ALPHAR, ALPHAI
// and BETA the test cannot see.
struct verdict {
    bool passes, clear;
};
verdict judge(const schur_form<la_complex>& f, const reorder::block& b, double stake) {
    const std::size_t d = static_cast<std::size_t>(b.first - 1) * (f.n + 1);
    return {delctg(f.s[d], f.t[d], stake) != 0, true};
}
verdict judge(const schur_form<double>& f, const reorder::block& b, double stake) {
    const std::size_t d = static_cast<std::size_t>(b.first - 1) * (f.n + 1);
    if (b.size == 1) return {delctg(f.s[d], 0.0, f.t[d], stake) != 0, true};
    // The eigenvalues of a block from a cluster are as sensitive as
    // sqrt(eps) to the rounding of the block's entries.
    const double m = margin(eigenvalue(f, b), stake);
    return {m > 0.0, std::fabs(m) > 1e-5};
}

// Blocks that pass the stake after one that fails: counting only clear
// verdicts, or every verdict as the test sees it.
enum class verdicts { clear, all };
template <class T>
int out_of_order(const schur_form<T>& f, double stake, verdicts which) {
    int misplaced = 0;
    bool failed_seen = false;
    for (const auto& b : reorder::blocks(f)) {
        const verdict v = judge(f, b, stake);
        if (!v.clear && which == verdicts::clear) continue;
        if (v.passes && failed_seen) ++misplaced;
        if (!v.passes) failed_seen = true;
    }
    return misplaced;
}

// |x - y| / max(|x|, |y|) of two scaled eigenvalues; infinite ones (and
// 0 / 0, the eigenvalue of a singular pencil) are alike only among themselves.
double relative_distance(const scaled_eigenvalue& x, const scaled_eigenvalue& y) {
    const double ax = std::abs(x.value), ay = std::abs(y.value);
    const bool x_inf = std::isinf(ax), y_inf = std::isinf(ay);
    const bool x_nan = std::isnan(ax), y_nan = std::isnan(ay);
    if (x_inf || y_inf || x_nan || y_nan)
        return x_inf == y_inf && x_nan == y_nan ? 0.0 : inf_distance;
    const la_complex yx = y.value * std::ldexp(1.0, y.exponent - x.exponent);
    const double scale = std::max(ax, std::abs(yx));
    return scale == 0.0 ? 0.0 : std::abs(x.value - yx) / scale;
}

hard::status status_of(la_int info, la_int n) {
    if (info == 0) return hard::status::ordered;
    if (info <= n + 1) return hard::status::qz_failed;
    return info == n + 2 ? hard::status::not_leading : hard::status::reordering_failed;
}

const char* status_name(hard::status s) {
    switch (s) {
        case hard::status::ordered:
            return "0";
        case hard::status::qz_failed:
            return "QZ failed";
        case hard::status::not_leading:
            return "N+2 (selected eigenvalues do not all lead)";
        case hard::status::reordering_failed:
            return "N+3 (reordering failed)";
    }
    return "?";
}

// The plug-in gives the layers' outputs bit for bit, and exactly `warnings`.
template <class T>
void expect_host_agrees(const host_tests::command& cmd, const std::vector<standin::array>& in,
                        const schur_form<T>& want, const std::vector<std::string>& warnings) {
    standin::plugin p(host_tests::plugin_path(cmd));
    const auto r = p.call(4, host_tests::handles(in));
    ASSERT_FALSE(r.failed) << cmd.name << ": " << r.error;
    EXPECT_EQ(r.warnings, warnings) << cmd.name;
    const std::vector<T>* m[4] = {&want.s, &want.t, &want.q, &want.z};
    for (std::size_t k = 0; k < 4; ++k)
        EXPECT_TRUE(host_tests::same_bits(r.output(k), host_arrays::of(*m[k], want.n)))
            << cmd.name << " output " << k + 1;
}

struct kind_case {
    hard::hard_case c;
    bool complex;
};

std::vector<kind_case> all_kind_cases() {
    std::vector<kind_case> all;
    for (bool complex : {true, false})
        for (const auto& c : hard::cases()) all.push_back({c, complex});
    return all;
}

std::string case_name(const ::testing::TestParamInfo<kind_case>& info) {
    return std::string(info.param.complex ? "pellux_" : "pelluxreal_") + info.param.c.name;
}

void PrintTo(const kind_case& k, std::ostream* os) {
    *os << (k.complex ? "complex " : "real ") << k.c.name << ", N = " << k.c.n;
}

class HardPair : public ::testing::TestWithParam<kind_case> {
protected:
    // A plug-in sets the thread's numeric environment on its first call (the
    // x87 unit to 53 bits, which the BLAS's x87 kernels see): one call first,
    // so that the layers called here and the plug-ins compute alike.
    void SetUp() override {
        standin::plugin p(host_tests::plugin_path(host_tests::pellux_cmd));
        const auto one = standin::array::scalar(1.0);
        ASSERT_FALSE(p.call(4, {one.handle(), one.handle(), one.handle()}).failed);
    }

    void TearDown() override {
        EXPECT_EQ(standin::live_arrays(), 0u);
        standin::reset();
    }

    template <class T>
    void qz_driver();
    template <class T>
    void reordering();
};

template <class T>
void HardPair::qz_driver() {
    const hard::hard_case& c = GetParam().c;
    const hard::pair p = c.make(c.n);
    const auto r = run_qz<T>(p, c.stake);
    const la_int n = c.n;
    const char* name = GetParam().complex ? "pellux" : "pelluxreal";
    ASSERT_TRUE(finite(r.f)) << "outputs not finite, INFO " << r.info;
    ASSERT_TRUE(r.info == 0 || (r.info >= 1 && r.info <= n + 3)) << "INFO " << r.info;
    const hard::expected& want = GetParam().complex ? c.complex : c.real;
    const hard::status got = status_of(r.info, n);
    EXPECT_NE(std::find(want.qz.begin(), want.qz.end(), got), want.qz.end())
        << name << " ended with INFO " << r.info << ": " << status_name(got);
    if (got == hard::status::qz_failed) {
        EXPECT_EQ(r.info, want.qz_info);
    }

    const bool schur_form_out = r.info == 0 || r.info >= n + 2;
    if (schur_form_out) {
        const reorder::figures fig{residual(p.a, r.f, r.f.s), residual(p.b, r.f, r.f.t),
                                   measures::unitarity(r.f.q.data(), c.n),
                                   measures::unitarity(r.f.z.data(), c.n)};
        EXPECT_LT(fig.worst(), bound)
            << "residuals " << fig.residual_s << ", " << fig.residual_t << ", unitarity "
            << fig.unitarity_q << ", " << fig.unitarity_z;
        EXPECT_TRUE(reorder::quasi_triangular(r.f));
        std::printf("%-10s %-22s N = %3d: INFO %s; residuals %.2f %.2f, unitarity %.2f %.2f\n",
                    name, c.name, c.n, status_name(got), fig.residual_s, fig.residual_t,
                    fig.unitarity_q, fig.unitarity_z);
    } else {
        std::printf("%-10s %-22s N = %3d: INFO %s\n", name, c.name, c.n, status_name(got));
    }
    // INFO 0 promises the order; N+2 says that it was lost, maybe only
    // among eigenvalues within rounding of the stake.
    if (r.info == 0) {
        EXPECT_EQ(out_of_order(r.f, c.stake, verdicts::clear), 0);
    }
    if (r.info == n + 2) {
        EXPECT_GT(out_of_order(r.f, c.stake, verdicts::all), 0);
    }

    const std::vector<standin::array> in = {host_arrays::of(p.a, c.n), host_arrays::of(p.b, c.n),
                                            standin::array::scalar(c.stake)};
    expect_host_agrees(GetParam().complex ? host_tests::pellux_cmd : host_tests::pelluxreal_cmd, in,
                       r.f, status_warnings::for_qz(r.info, n));
}

// The command's Schur pair, its last block moved to the top and its first
// to the bottom: residuals against A and B, the moved eigenvalue where it
// was sent, and through the host the same outputs, with the warning of a
// refused swap.
template <class T>
void HardPair::reordering() {
    const hard::hard_case& c = GetParam().c;
    const hard::pair p = c.make(c.n);
    const auto qz = run_qz<T>(p, c.stake);
    const la_int n = c.n;
    if (qz.info >= 1 && qz.info <= n + 1) GTEST_SKIP() << "no Schur pair: the QZ iteration failed";
    const char* name = GetParam().complex ? "sortivaf" : "sortivaf_r";

    const auto blocks = reorder::blocks(qz.f);

    // Below sqrt(safmin) ZTGEX2's products would underflow (no rotation, the
    // swap reported done); the copy layers scale such pairs into range first.
    auto sound = [&](bool ok, const std::string& what) {
        if (!ok) ADD_FAILURE() << what;
    };

    for (const auto& [from, to] : {std::pair<double, double>{c.n, 1}, {1, c.n}}) {
        schur_form<T> out;
        const la_int info = reorder::copy_layer(qz.f, &from, &to, out);
        const hard::expected& want = GetParam().complex ? c.complex : c.real;
        const bool not_arrived = want.may_not_arrive && info == arrival::not_arrived;
        ASSERT_TRUE(info == 0 || info == 1 || not_arrived) << "INFO " << info;
        if (!not_arrived) {
            EXPECT_EQ(info, (from > to ? want.refused_up : want.refused_down) ? 1 : 0)
                << name << " moving " << from << " to " << to;
        }
        ASSERT_TRUE(finite(out));
        EXPECT_TRUE(reorder::quasi_triangular(out));
        // A move that reports success has moved the eigenvalue.
        if (info == 0 && !c.ill_posed) {
            const auto moved = eigenvalue(qz.f, blocks[reorder::block_of(blocks, from)]);
            const auto now = reorder::blocks(out);
            const auto landed = eigenvalue(out, now[reorder::block_of(now, to)]);
            const double distance = relative_distance(moved, landed);
            sound(distance < 1e-6, "move " + std::to_string(from) + " to " + std::to_string(to) +
                                       ": the eigenvalue moved by " + std::to_string(distance));
        }
        // The moved pair still factors the caller's A and B.
        const reorder::figures fig{residual(p.a, out, out.s), residual(p.b, out, out.t),
                                   measures::unitarity(out.q.data(), c.n),
                                   measures::unitarity(out.z.data(), c.n)};
        sound(fig.worst() < bound, "residuals " + std::to_string(fig.residual_s) + ", " +
                                       std::to_string(fig.residual_t) + ", unitarity " +
                                       std::to_string(fig.unitarity_q) + ", " +
                                       std::to_string(fig.unitarity_z));
        std::printf(
            "%-10s %-22s N = %3d, %3g to %3g: INFO %d; residuals %.2f %.2f, "
            "unitarity %.2f %.2f\n",
            name, c.name, c.n, from, to, static_cast<int>(info), fig.residual_s, fig.residual_t,
            fig.unitarity_q, fig.unitarity_z);

        const std::vector<standin::array> in = {
            host_arrays::of(qz.f.s, c.n), host_arrays::of(qz.f.t, c.n),
            host_arrays::of(qz.f.q, c.n), host_arrays::of(qz.f.z, c.n),
            standin::array::scalar(from), standin::array::scalar(to)};
        std::vector<std::string> warnings;
        if (info == 1) warnings.push_back(status_warnings::swap_refused);
        if (info == arrival::not_arrived) warnings.push_back(status_warnings::not_arrived);
        expect_host_agrees(
            GetParam().complex ? host_tests::sortivaf_cmd : host_tests::sortivaf_r_cmd, in, out,
            warnings);
    }
}

TEST_P(HardPair, QzDriver) {
    if (GetParam().complex)
        qz_driver<la_complex>();
    else
        qz_driver<double>();
}

TEST_P(HardPair, Reordering) {
    if (GetParam().complex)
        reordering<la_complex>();
    else
        reordering<double>();
}

INSTANTIATE_TEST_SUITE_P(Cases, HardPair, ::testing::ValuesIn(all_kind_cases()), case_name);

}  // namespace
