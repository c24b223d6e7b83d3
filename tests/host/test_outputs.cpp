// What an accepted call hands back through the stand-in host: four new N x N
// arrays of the command's class, in the order S, T, Q, Z, holding exactly what
// the numerical layers compute.
#include "commands.h"

#include <cmath>

#include "pellux/pellux.h"
#include "pelluxreal/pelluxreal.h"
#include "sortivaf/sortiva.h"
#include "sortivaf_r/sortiva_r.h"
#include "support/measures.h"
#include "support/status_warnings.h"

namespace host_tests {
namespace {

// Runs the plug-ins on valid inputs and compares their four outputs with direct calls to the
// numerical layers, bit for bit. expected_outputs makes those direct calls, turning split real and
// imaginary parts into complex numbers and back where the command needs it. Other tests cover a
// move to the same row, real input to the complex command, empty pairs and ignored imaginary
// parts. The last ones make the host fail to create an output, or LAPACK refuse a swap.
constexpr int n = 7;

// What the numerical layer gives for the same inputs, as four host arrays.
std::vector<standin::array> expected_outputs(const command& cmd,
                                             const std::vector<standin::array>& in) {
    const std::size_t nn = static_cast<std::size_t>(n) * n;
    const la_int ln = n;
    // Filled as far as the command has inputs: three for A, B and stake, six for a reordering
    // command. The remaining pointers stay unset and the three-input branches do not read them.
    const double* re[6];
    for (std::size_t k = 0; k < in.size() && k < 6; ++k) re[k] = in[k].re().data();
    std::vector<standin::array> out;
    if (cmd.complex_outputs) {
        std::vector<la_complex> m[4], joined[4];
        for (auto& x : m) x.resize(nn);
        // Three inputs mark the commands that start from A and B. A nonzero status is reported
        // with EXPECT_EQ because GoogleTest's ASSERT macros cannot be used in a function that
        // returns a value.
        if (cmd.min_inputs == 3) {
            EXPECT_EQ(pellux(re[0], re[1], re[2], ln, m[0].data(), m[1].data(), m[2].data(),
                             m[3].data()),
                      0);
        } else {
            // The host arrays keep real and imaginary parts apart while the layer takes
            // la_complex, so the parts are joined entry by entry. Reading im() here relies on the
            // valid S, T, Q and Z being complex for this command.
            for (int k = 0; k < 4; ++k)
                for (std::size_t e = 0; e < nn; ++e)
                    joined[k].emplace_back(in[k].re()[e], in[k].im()[e]);
            EXPECT_EQ(sortiva_4g(joined[0].data(), joined[1].data(), joined[2].data(),
                                 joined[3].data(), re[4], re[5], ln, m[0].data(), m[1].data(),
                                 m[2].data(), m[3].data()),
                      0);
        }
        // Splits the results again, in the order S, T, Q, Z in which the command must return them.
        for (auto& x : m) {
            std::vector<double> r(nn), i(nn);
            for (std::size_t e = 0; e < nn; ++e) {
                r[e] = x[e].real();
                i[e] = x[e].imag();
            }
            out.push_back(standin::array::complex({n, n}, r, i));
        }
    } else {
        std::vector<double> m[4];
        for (auto& x : m) x.resize(nn);
        if (cmd.min_inputs == 3)
            EXPECT_EQ(pelluxreal(re[0], re[1], re[2], ln, m[0].data(), m[1].data(),
                                 m[2].data(), m[3].data()),
                      0);
        else
            EXPECT_EQ(sortiva_r_4g(re[0], re[1], re[2], re[3], re[4], re[5], ln, m[0].data(),
                                   m[1].data(), m[2].data(), m[3].data()),
                      0);
        for (auto& x : m) out.push_back(standin::array::real({n, n}, x));
    }
    return out;
}

// Serves as a snapshot from before a call and as a set in which one input can be replaced. The
// snapshot is of use only if the copies have data of their own; shared data would hide a write to
// an input.
std::vector<standin::array> copies(const std::vector<standin::array>& in) {
    std::vector<standin::array> c;
    for (const auto& a : in) c.push_back(a);
    return c;
}

class Outputs : public HostTest, public ::testing::WithParamInterface<command> {};

TEST_P(Outputs, AreNewArraysInTheOrderSTQZHoldingTheLayersResults) {
    const command& cmd = GetParam();
    standin::plugin p(plugin_path(cmd));
    const auto in = valid_inputs(cmd, n, 11);
    const auto before = copies(in);
    const auto r = p.call(4, handles(in));
    ASSERT_FALSE(r.failed) << r.error;
    EXPECT_TRUE(r.warnings.empty());
    // Exactly the four outputs: a temporary host array would show up here even if it were
    // destroyed again.
    EXPECT_EQ(r.created, 4u);

    // Computed after the call, so the direct computation runs under the floating-point settings
    // that the plug-in's first call leaves in the process.
    const auto want = expected_outputs(cmd, in);
    for (std::size_t k = 0; k < 4; ++k) {
        const standin::array& out = r.output(k);
        // Handing an input back as an output would pass the value checks when nothing changes, so
        // the handles are compared as well.
        for (const auto& input : in) EXPECT_NE(out.handle(), input.handle());
        EXPECT_EQ(out.type(), standin::class_id::double_);
        EXPECT_EQ(out.is_complex(), cmd.complex_outputs) << "output " << k + 1;
        EXPECT_TRUE(same_bits(out, want[k])) << "output " << k + 1;
    }
    for (std::size_t k = 0; k < in.size(); ++k)
        EXPECT_TRUE(same_bits(in[k], before[k])) << "input " << k + 1 << " changed";
}

INSTANTIATE_TEST_SUITE_P(Commands, Outputs, ::testing::ValuesIn(all_commands),
                         [](const auto& p) { return std::string(p.param.name); });

// With IFST = ILST nothing moves: the outputs are the inputs, bit for bit,
// through the joins and splits of sortivaf too.
class SamePosition : public HostTest, public ::testing::WithParamInterface<command> {};

TEST_P(SamePosition, GivesThePairBack) {
    const command& cmd = GetParam();
    standin::plugin p(plugin_path(cmd));
    // Order 1 is the smallest pair with a row to name; order 5 puts the row in the middle.
    for (int order : {1, 5}) {
        auto in = valid_inputs(cmd, order, 3);
        in[4] = standin::array::scalar(order == 1 ? 1.0 : 3.0);
        // A fractional part is dropped, not rounded: 1.9 counts as row 1 and 3.5 as row 3.
        // Rounding would give 2, which is outside a pair of order 1, and 4, which would move a
        // row.
        in[5] = standin::array::scalar(order == 1 ? 1.9 : 3.5);
        const auto r = p.call(4, handles(in));
        ASSERT_FALSE(r.failed) << r.error;
        for (std::size_t k = 0; k < 4; ++k)
            EXPECT_TRUE(same_bits(r.output(k), in[k])) << "N = " << order << ", output " << k + 1;
    }
}

// Limited to the reordering commands, since the test overwrites inputs 4 and 5, which the others
// do not have.
INSTANTIATE_TEST_SUITE_P(Reordering, SamePosition, ::testing::Values(sortivaf_cmd, sortivaf_r_cmd),
                         [](const auto& p) { return std::string(p.param.name); });

// Octave hands back a complex result whose imaginary parts are all zero as a
// real array: sortivaf takes it as such, and still returns complex outputs.
TEST_F(HostTest, SortivafTakesRealMatricesAsComplexWithZeroImaginaryParts) {
    standin::plugin p(plugin_path(sortivaf_cmd));
    // A real upper triangular pair with Q = Z = I is a complex Schur pair.
    const int order = 6;
    auto s = measures::random_matrix(order, 21), t = measures::random_matrix(order, 22);
    std::vector<double> eye(static_cast<std::size_t>(order) * order, 0.0);
    for (int j = 0; j < order; ++j) {
        eye[j * order + j] = 1.0;
        // Clears the part below the diagonal exactly, column by column; any nonzero left there
        // would get the pair rejected.
        for (int i = j + 1; i < order; ++i) s[j * order + i] = t[j * order + i] = 0.0;
    }
    const std::size_t o = order;
    const std::vector<double> zeros(o * o, 0.0);
    const std::vector<standin::array> real_pair = {
        standin::array::real({o, o}, s), standin::array::real({o, o}, t),
        standin::array::real({o, o}, eye), standin::array::real({o, o}, eye),
        standin::array::scalar(order), standin::array::scalar(1)};
    // The same numbers with explicit zero imaginary parts. Both calls must agree bit for bit, so
    // an absent imaginary part has to act exactly like zeros.
    const std::vector<standin::array> as_complex = {
        standin::array::complex({o, o}, s, zeros), standin::array::complex({o, o}, t, zeros),
        standin::array::complex({o, o}, eye, zeros), standin::array::complex({o, o}, eye, zeros),
        standin::array::scalar(order), standin::array::scalar(1)};
    const auto from_real = p.call(4, handles(real_pair));
    const auto from_complex = p.call(4, handles(as_complex));
    ASSERT_FALSE(from_real.failed) << from_real.error;
    ASSERT_FALSE(from_complex.failed) << from_complex.error;
    EXPECT_TRUE(from_real.warnings.empty());
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_TRUE(from_real.output(k).is_complex());
        EXPECT_TRUE(same_bits(from_real.output(k), from_complex.output(k))) << "output " << k + 1;
    }
    // The eigenvalue of row 6 now leads.
    const auto& s2 = from_real.output(0);
    const auto& t2 = from_real.output(1);
    const la_complex moved(s2.re()[0], s2.im()[0]), under(t2.re()[0], t2.im()[0]);
    // Entry o * o - 1 = 35 is the (6,6) entry, so s / t there is the eigenvalue that IFST = 6
    // sends to row 1. Ratios are compared because a reordering may change the diagonal entries of
    // S and T but keeps their quotient, up to rounding. The tolerance is relative to the
    // eigenvalue.
    EXPECT_NEAR(std::abs(moved / under - s[o * o - 1] / t[o * o - 1]), 0.0,
                1e-12 * std::abs(s[o * o - 1] / t[o * o - 1]));
}

// An empty pair has an empty generalized Schur form.
TEST_F(HostTest, QzCommandsGiveFourEmptyOutputsForAnEmptyPair) {
    for (const command& cmd : {pellux_cmd, pelluxreal_cmd}) {
        standin::plugin p(plugin_path(cmd));
        const auto empty = standin::array::zeros({0, 0});
        const auto stake = standin::array::scalar(1.0);
        const auto r = p.call(4, {empty.handle(), empty.handle(), stake.handle()});
        ASSERT_FALSE(r.failed) << cmd.name << ": " << r.error;
        for (std::size_t k = 0; k < 4; ++k) {
            // The extra parentheses keep the comma inside the braces from splitting the macro's
            // arguments.
            EXPECT_EQ(r.output(k).dims(), (standin::array::dims_t{0, 0}));
            // Complexity is expected to follow the command even when there are no entries to show
            // it.
            EXPECT_EQ(r.output(k).is_complex(), cmd.complex_outputs);
        }
    }
}

// An imaginary part that a command does not read changes nothing, and a
// warning says so; an all-zero one draws no warning.
struct ignored_part {
    command cmd;
    int input;  // 0-based
    const char* warning;
};

void PrintTo(const ignored_part& c, std::ostream* os) {
    *os << c.cmd.name << " input " << c.input + 1;
}

class IgnoredImaginaryPart : public HostTest, public ::testing::WithParamInterface<ignored_part> {};

// The call with the untouched inputs gives the reference. The same real part is then passed with
// an imaginary part of 0.25 throughout, and again with zeros; both must give the reference
// outputs, so only the warnings may differ.
TEST_P(IgnoredImaginaryPart, IsIgnoredWithAWarning) {
    const ignored_part& c = GetParam();
    standin::plugin p(plugin_path(c.cmd));
    const auto in = valid_inputs(c.cmd, 5, 9);
    const auto base = p.call(4, handles(in));
    ASSERT_FALSE(base.failed) << base.error;

    for (double im : {0.25, 0.0}) {
        auto with_im = copies(in);
        const standin::array& a = in[c.input];
        std::vector<double> re(a.re().begin(), a.re().end());
        // Rebuilt with the original dimensions and real data, so the imaginary part is the one
        // thing that differs from the reference call.
        with_im[c.input] =
            standin::array::complex(a.dims(), re, std::vector<double>(re.size(), im));
        const auto r = p.call(4, handles(with_im));
        ASSERT_FALSE(r.failed) << r.error;
        if (im != 0.0)
            EXPECT_EQ(r.warnings, std::vector<std::string>{c.warning});
        else
            EXPECT_TRUE(r.warnings.empty());
        for (std::size_t k = 0; k < 4; ++k)
            EXPECT_TRUE(same_bits(r.output(k), base.output(k))) << "output " << k + 1;
    }
}

// sortivaf appears with IFST and ILST alone, because it uses the imaginary parts of S, T, Q and Z.
INSTANTIATE_TEST_SUITE_P(
    Inputs, IgnoredImaginaryPart,
    ::testing::Values(ignored_part{pellux_cmd, 0, "The imaginary part of A is ignored."},
                      ignored_part{pellux_cmd, 1, "The imaginary part of B is ignored."},
                      ignored_part{pellux_cmd, 2, "The imaginary part of stake is ignored."},
                      ignored_part{pelluxreal_cmd, 0, "The imaginary part of A is ignored."},
                      ignored_part{pelluxreal_cmd, 2, "The imaginary part of stake is ignored."},
                      ignored_part{sortivaf_cmd, 4, "The imaginary part of IFST is ignored."},
                      ignored_part{sortivaf_cmd, 5, "The imaginary part of ILST is ignored."},
                      ignored_part{sortivaf_r_cmd, 0, "The imaginary part of S is ignored."},
                      ignored_part{sortivaf_r_cmd, 3, "The imaginary part of Z is ignored."},
                      ignored_part{sortivaf_r_cmd, 4, "The imaginary part of IFST is ignored."}),
    [](const auto& p) {
        // Inputs are numbered from 1 in the test names, so input 0 of a command ends in _input1.
        return std::string(p.param.cmd.name) + "_input" + std::to_string(p.param.input + 1);
    });

// A host that cannot create an output: an error, and nothing left behind.
class OutputNotCreated : public HostTest,
                         public ::testing::WithParamInterface<std::tuple<command, int>> {};

TEST_P(OutputNotCreated, RaisesAnErrorAndLeavesNothing) {
    const command& cmd = std::get<0>(GetParam());
    const int k = std::get<1>(GetParam());
    standin::plugin p(plugin_path(cmd));
    const auto in = valid_inputs(cmd, 4);
    // Set after the plug-in is loaded and the inputs are built, so that the k-th creation counted
    // is one made by the call itself.
    standin::fail_create(k);
    const auto r = p.call(4, handles(in));
    EXPECT_TRUE(rejected_cleanly(r, "The host could not create an output array."));
    // With k = 3, two outputs exist when the third fails. They count as created, yet the clean
    // rejection demands that they are gone, so the command must destroy them before it raises the
    // error.
    EXPECT_EQ(r.created, static_cast<std::size_t>(k - 1));
    // The failure must not outlast its call: the same loaded plug-in has to succeed with the same
    // inputs straight away.
    EXPECT_FALSE(p.call(4, handles(in)).failed);
}

INSTANTIATE_TEST_SUITE_P(Commands, OutputNotCreated,
                         ::testing::Combine(::testing::ValuesIn(all_commands),
                                            ::testing::Values(1, 2, 3, 4)));

// A swap that LAPACK refuses: the partly reordered pair, and a warning.
// Rows 1 and 3 near 2^530 overflow the products of the swap's stability
// test; row 2 near 2^-400 makes the pair span more than can be scaled away.
TEST_F(HostTest, RefusedSwapIsReportedWithAWarning) {
    // Upper triangular S and T (column by column), rows scaled.
    std::vector<double> s = {1, 0, 0, 0.5, 2, 0, -0.3, 0.7, 3};
    // The diagonals are 1, 2, 3 in S and 1, 1, 1 in T, so the eigenvalues of rows 1 to 3 are 1, 2
    // and 3.
    std::vector<double> t = {1, 0, 0, 0.2, 1, 0, 0.1, -0.6, 1};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // S and T get the same factor in a row, which leaves the eigenvalues as they were. A
            // product of two entries near 2^530 is near 2^1060, beyond the double range that ends
            // just below 2^1024.
            s[j * 3 + i] = std::ldexp(s[j * 3 + i], i == 1 ? -400 : 530);
            t[j * 3 + i] = std::ldexp(t[j * 3 + i], i == 1 ? -400 : 530);
        }
    const std::vector<double> eye = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    for (const command& cmd : {sortivaf_cmd, sortivaf_r_cmd}) {
        standin::plugin p(plugin_path(cmd));
        const std::vector<standin::array> in = {
            standin::array::real({3, 3}, s), standin::array::real({3, 3}, t),
            standin::array::real({3, 3}, eye), standin::array::real({3, 3}, eye),
            standin::array::scalar(3), standin::array::scalar(1)};
        const auto r = p.call(4, handles(in));
        // A refused swap is not an error: the outputs are still handed back, with exactly one
        // warning.
        ASSERT_FALSE(r.failed) << r.error;
        EXPECT_EQ(r.warnings,
                  std::vector<std::string>{status_warnings::swap_refused})
            << cmd.name;
        // Row 3 passed row 2 before the refusal: its eigenvalue 3 is at row 2.
        const auto& s2 = r.output(0);
        const auto& t2 = r.output(1);
        // Moving row 3 to row 1 takes two swaps, first with row 2 and then with row 1. Entry 4 = 1
        // * 3 + 1 is the (2,2) entry, where the eigenvalue 3 stands once the first swap is done
        // and the second is refused.
        EXPECT_NEAR(s2.re()[4] / t2.re()[4], 3.0, 1e-12) << cmd.name;
    }
}

}  // namespace
}  // namespace host_tests
