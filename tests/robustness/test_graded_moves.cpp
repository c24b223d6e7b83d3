// The graded pairs of the copy-layer tests through the plug-ins in the
// stand-in host: the outputs of the copy layer bit for bit, and either the
// eigenvalues arrive in the order asked for or the command warns; never
// neither, and never a warning for a move that arrived.
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "core/arrival.h"
#include "host/commands.h"
#include "host_arrays.h"
#include "support/status_warnings.h"
#include "sortivaf/graded_pairs.h"
#include "sortivaf/reorder_pair.h"

namespace {

using reorder::schur_form;

template <class T>
std::vector<T> from_host(const standin::array& a) {
    std::vector<T> m(a.re().begin(), a.re().end());
    if constexpr (!std::is_same_v<T, double>)
        for (std::size_t k = 0; k < m.size() && k < a.im().size(); ++k) m[k].imag(a.im()[k]);
    return m;
}

template <class T>
class GradedMovesInHost : public host_tests::HostTest {};
using scalar_types = ::testing::Types<la_complex, double>;
TYPED_TEST_SUITE(GradedMovesInHost, scalar_types);

template <class T>
void expect_command_agrees(const schur_form<T>& in, double ifst, double ilst) {
    const auto& cmd =
        std::is_same_v<T, double> ? host_tests::sortivaf_r_cmd : host_tests::sortivaf_cmd;
    standin::plugin p(host_tests::plugin_path(cmd));
    const std::vector<standin::array> inputs = {
        host_arrays::of(in.s, in.n), host_arrays::of(in.t, in.n),      host_arrays::of(in.q, in.n),
        host_arrays::of(in.z, in.n), standin::array::scalar(ifst), standin::array::scalar(ilst)};
    // A first call sets the numeric environment of the thread, which the
    // copy layer called here then shares.
    p.call(4, host_tests::handles(inputs)).release();
    schur_form<T> want;
    const la_int status = reorder::copy_layer(in, &ifst, &ilst, want);
    auto r = p.call(4, host_tests::handles(inputs));
    ASSERT_FALSE(r.failed) << r.error;
    schur_form<T> got;
    got.n = in.n;
    std::vector<T>* m[4] = {&got.s, &got.t, &got.q, &got.z};
    for (std::size_t k = 0; k < 4; ++k) *m[k] = from_host<T>(r.output(k));
    EXPECT_TRUE(reorder::same_bits(got, want)) << "outputs differ from the copy layer's";

    const bool arrived = reorder::moved_as_asked(in, got, ifst, ilst);
    std::vector<std::string> warnings;
    if (status == 1) warnings = {status_warnings::swap_refused};
    if (status == arrival::not_arrived) warnings = {status_warnings::not_arrived};
    EXPECT_EQ(r.warnings, warnings) << "status " << status;
    EXPECT_NE(arrived, !r.warnings.empty()) << "arrived " << arrived;
    r.release();
}

TYPED_TEST(GradedMovesInHost, ArriveOrWarn) {
    for (const graded::pair_case& c : graded::cases<TypeParam>()) {
        const auto in = graded::make<TypeParam>(c);
        for (const graded::move& m : c.moves) {
            SCOPED_TRACE(graded::move_name(c, m));
            expect_command_agrees(in, m.ifst, m.ilst);
        }
    }
}

// S = 0 and T = I: DTGEXC refuses to swap equal eigenvalues, which need no
// swap; neither command warns.
TYPED_TEST(GradedMovesInHost, EqualEigenvaluesDrawNoWarning) {
    schur_form<TypeParam> in;
    in.n = 3;
    in.s.assign(9, TypeParam(0));
    in.t = in.q = in.z = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    expect_command_agrees(in, 3, 1);
}

}  // namespace
