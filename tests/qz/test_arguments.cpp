// Each driver's argument checks, workspace query, quick return and option
// letters, observed through the recording LAPACK error handler.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>

#include "driver_traits.h"
#include "support/xerbla_recorder.h"

namespace {

using namespace qz_drivers;

// Runs the call with the counting rule and a fresh error record.
template <class D>
void run_counted(typename D::call& run) {
    // The recorder and the rule counter are shared by all tests of the program, so both are
    // cleared right before the run; otherwise calls left by an earlier case would be counted in
    // the checks that follow it.
    xerbla_recorder::reset();
    counted_rule_calls = 0;
    D::run(run);
}

// A valid call of order 3 with the least workspace, changed in a few
// arguments, and the argument that the driver must report.
struct argument_case {
    // Printed as the case's name by PrintTo, so a failing parameter shows in words.
    const char* what;
    // Gets the driver's own least workspace because it differs: at order 3 it is 6 for zggesmy and
    // 44 for dggesa, so "MINWRK - 1" means 5 or 43. A plain function pointer, so the lambdas in
    // the table must not capture.
    void (*change)(sizes&, la_int minwrk);
    argument reported;
    bool maxwrk_reported;  // the workspace was computed before the error
};

void PrintTo(const argument_case& c, std::ostream* os) { *os << c.what; }

// Applies one case to a valid call and checks that the refusal leaves its trace in INFO, in the
// error handler and in WORK(1), and nowhere else. It is a template so that the same table row
// serves both drivers through D.
template <class D>
void expect_argument_error(const argument_case& c) {
    // Each value is valid at order 3, so whatever the driver refuses comes from the change alone.
    // The values follow the member order of sizes.
    sizes s{'V', 'V', 'S', 3, 3, 3, 3, 3, D::minwrk(3)};
    c.change(s, D::minwrk(3));
    // with_sizes fills in the scalar arguments only; the rule has to be set separately, here to
    // the one that counts its calls.
    auto p = with_sizes<D>(s);
    p.rule = D::counting_rule;
    // The pair keeps order 3 even where the case sets N to 0 or -1.
    const auto pr = D::random_pair(3, 11);
    typename D::call run(p, pr.a, pr.b);
    // The copy must be taken before the run, since the arrays are compared with it byte by byte
    // afterwards.
    const typename D::call before = run;
    run_counted<D>(run);

    // The position depends on the driver: a bad LWORK gives -18 for zggesmy and -19 for dggesa,
    // while a bad LDA gives -7 for both. The error handler receives the same number with a
    // positive sign.
    const la_int info = -D::number(c.reported);
    EXPECT_EQ(run.info, info);
    EXPECT_EQ(xerbla_recorder::last().calls, 1);
    EXPECT_EQ(xerbla_recorder::last().routine, std::string(D::lapack_name));
    EXPECT_EQ(xerbla_recorder::last().argument, -info);
    EXPECT_EQ(counted_rule_calls, 0);
    EXPECT_EQ(run.sdim, D::int_sentinel);
    expect_untouched_but_work1<D>(before, run);
    // The comparison above skips WORK(1), so it is checked here. p.n is used instead of 3 because
    // a case may change the order, and passing true holds only because the cases with this flag
    // leave JOBVSL at 'V'.
    if (c.maxwrk_reported)
        EXPECT_EQ(run.work[0], work_size<D>(D::maxwrk(p.n, true)));
    else
        EXPECT_EQ(run.work[0], D::sentinel);
}

// The driver type is hidden behind a function pointer, which lets one value-parameterized suite
// cross both drivers with every row of the table.
const on_driver<argument_case> both_drivers[] = {
    {zggesmy_driver::name, expect_argument_error<zggesmy_driver>},
    {dggesa_driver::name, expect_argument_error<dggesa_driver>}};

class DriverArgument
    : public ::testing::TestWithParam<std::tuple<on_driver<argument_case>, argument_case>> {};

TEST_P(DriverArgument, IsReportedUnderTheLapackNameAndNothingIsTouched) {
    const auto& [driver, c] = GetParam();
    driver.expect(c);
}

using a = argument;
INSTANTIATE_TEST_SUITE_P(
    Table, DriverArgument,
    ::testing::Combine(
        ::testing::ValuesIn(both_drivers),
        ::testing::Values(
            argument_case{"JOBVSL other letter", [](sizes& s, la_int) { s.jobvsl = 'X'; },
                          a::jobvsl, false},
            argument_case{"JOBVSR other letter", [](sizes& s, la_int) { s.jobvsr = 'q'; },
                          a::jobvsr, false},
            argument_case{"SORT other letter", [](sizes& s, la_int) { s.sort = 'T'; }, a::sort,
                          false},
            argument_case{"N negative", [](sizes& s, la_int) { s.n = -1; }, a::n, false},
            argument_case{"LDA below N", [](sizes& s, la_int) { s.lda = 2; }, a::lda, false},
            argument_case{"LDB below N", [](sizes& s, la_int) { s.ldb = 2; }, a::ldb, false},
            argument_case{"LDVSL below N with VSL wanted", [](sizes& s, la_int) { s.ldvsl = 2; },
                          a::ldvsl, false},
            argument_case{"LDVSL 0 without VSL",
                          [](sizes& s, la_int) {
                              // Even when VSL is not wanted its leading dimension must be at least
                              // 1, so 0 is refused.
                              s.jobvsl = 'N';
                              s.ldvsl = 0;
                          },
                          a::ldvsl, false},
            argument_case{"LDVSR below N with VSR wanted", [](sizes& s, la_int) { s.ldvsr = 2; },
                          a::ldvsr, false},
            argument_case{"LDVSR 0 without VSR",
                          [](sizes& s, la_int) {
                              s.jobvsr = 'N';
                              s.ldvsr = 0;
                          },
                          a::ldvsr, false},
            argument_case{"LWORK MINWRK - 1", [](sizes& s, la_int m) { s.lwork = m - 1; },
                          a::lwork, true},
            argument_case{"LWORK 1", [](sizes& s, la_int) { s.lwork = 1; }, a::lwork, true},
            argument_case{"LWORK 0 replaces the JOBVSL code",
                          [](sizes& s, la_int) {
                              // Two arguments are wrong at once. The code for LWORK 0 overrides
                              // the one already found, so INFO is -18 or -19 and not -1.
                              s.jobvsl = 'X';
                              s.lwork = 0;
                          },
                          a::lwork, false},
            argument_case{"LWORK 0 replaces the LDA code",
                          [](sizes& s, la_int) {
                              s.lda = 2;
                              s.lwork = 0;
                          },
                          a::lwork, false},
            argument_case{"LWORK -5 replaces the LDB code",
                          [](sizes& s, la_int) {
                              s.ldb = 1;
                              s.lwork = -5;
                          },
                          a::lwork, false},
            argument_case{"LWORK -5 is no query", [](sizes& s, la_int) { s.lwork = -5; },
                          a::lwork, false},
            argument_case{"LWORK 1 keeps the LDA code",
                          [](sizes& s, la_int) {
                              // LWORK 1 is also too small at order 3, yet the LDA error stands:
                              // unlike 0 or -5, a positive LWORK does not displace an earlier
                              // code.
                              s.lda = 2;
                              s.lwork = 1;
                          },
                          a::lda, false},
            argument_case{"query with N negative",
                          [](sizes& s, la_int) {
                              // LWORK -1 asks for the workspace size, but a query does not excuse
                              // other bad arguments: the error is reported and WORK(1) stays
                              // unwritten.
                              s.n = -1;
                              s.lwork = -1;
                          },
                          a::n, false},
            argument_case{"query with LDA below N",
                          [](sizes& s, la_int) {
                              s.lda = 2;
                              s.lwork = -1;
                          },
                          a::lda, false},
            argument_case{"query with LDVSR below N",
                          [](sizes& s, la_int) {
                              s.ldvsr = 1;
                              s.lwork = -1;
                          },
                          a::ldvsr, false},
            // pellux passes N 0 this way.
            argument_case{"N 0 with LDA 0 and LWORK 0",
                          [](sizes& s, la_int) {
                              // LDA must be at least 1 even at order 0, so LDA and LWORK are both
                              // wrong here and the LWORK code wins.
                              s.n = 0;
                              s.lda = 0;
                              s.lwork = 0;
                          },
                          a::lwork, false},
            argument_case{"N 0 with LDA 0 and LWORK 1",
                          [](sizes& s, la_int) {
                              // LWORK 1 is enough for zggesmy at order 0 but not for dggesa, which
                              // needs 23; both still have to name LDA.
                              s.n = 0;
                              s.lda = 0;
                              s.lwork = 1;
                          },
                          a::lda, false},
            argument_case{"N 0 with LDA 0 and LWORK 23",
                          [](sizes& s, la_int) {
                              // 23 satisfies both drivers, leaving LDA as the only error.
                              s.n = 0;
                              s.lda = 0;
                              s.lwork = 23;
                          },
                          a::lda, false})));

// dggesa's least workspace of order 0 is 23, zggesmy's 1: only dggesa can
// refuse a positive LWORK there, and it has computed MAXWRK by then.
TEST(DggesaArgument, OrderZeroWithTooLittleWorkspaceReportsMaxwrk) {
    // Called directly, outside the table, because the expectation holds for one driver only.
    expect_argument_error<dggesa_driver>({"N 0 with LWORK 22",
                                          [](sizes& s, la_int) {
                                              s.n = 0;
                                              s.lwork = 22;
                                          },
                                          a::lwork, true});
}

template <class D>
class DriverQuery : public ::testing::Test {};
TYPED_TEST_SUITE(DriverQuery, drivers);

TYPED_TEST(DriverQuery, TouchesWork1OnlyAndReportsTheBlockedWorkspace) {
    using D = TypeParam;
    for (la_int n : {1, 5, 40})
        for (char jobvsl : {'V', 'N'}) {
            SCOPED_TRACE(::testing::Message() << "N = " << n << ", JOBVSL = " << jobvsl);
            auto p = D::standard(n);
            // JOBVSL matters to the expected size: for zggesmy the ZUNGQR term enters the maximum
            // only when the left vectors are wanted.
            p.jobvsl = jobvsl;
            p.lwork = -1;
            p.rule = D::counting_rule;
            const auto pr = D::random_pair(static_cast<int>(n), 12);
            typename D::call run(p, pr.a, pr.b);
            const typename D::call before = run;
            run_counted<D>(run);

            EXPECT_EQ(run.info, 0);
            EXPECT_EQ(xerbla_recorder::last().calls, 0);
            EXPECT_EQ(counted_rule_calls, 0);
            EXPECT_EQ(run.sdim, D::int_sentinel);
            EXPECT_EQ(run.work[0], work_size<D>(D::maxwrk(n, jobvsl == 'V')));
            // The size reported must itself be acceptable as LWORK. std::real lets the same line
            // read a complex or a double WORK(1).
            EXPECT_GE(std::real(run.work[0]), D::minwrk(n));
            expect_untouched_but_work1<D>(before, run);
        }
}

template <class D>
class DriverQuickReturn : public ::testing::Test {};
TYPED_TEST_SUITE(DriverQuickReturn, drivers);

TYPED_TEST(DriverQuickReturn, OrderZeroSetsSdimAndWork1Only) {
    using D = TypeParam;
    // The exact minimum, slightly more, and ample space: 1, 4 and 40 for zggesmy, 23, 26 and 40
    // for dggesa. The list needs a single element type, hence la_int{40}.
    for (la_int lwork : {D::minwrk(0), D::minwrk(0) + 3, la_int{40}}) {
        SCOPED_TRACE(::testing::Message() << "LWORK = " << lwork);
        auto p = D::standard(0);
        p.lwork = lwork;
        p.rule = D::counting_rule;
        typename D::call run(p);
        const typename D::call before = run;
        run_counted<D>(run);

        EXPECT_EQ(run.info, 0);
        // Unlike a query, which leaves SDIM at its sentinel, the quick return sets it.
        EXPECT_EQ(run.sdim, 0);
        // Both terms of zggesmy's size are multiples of N, so the value expected from it here is
        // 0, although its least LWORK is 1.
        EXPECT_EQ(run.work[0], work_size<D>(D::maxwrk(0, true)));
        EXPECT_EQ(xerbla_recorder::last().calls, 0);
        EXPECT_EQ(counted_rule_calls, 0);
        expect_untouched_but_work1<D>(before, run);
    }
}

template <class D>
class DriverOptions : public ::testing::Test {};
TYPED_TEST_SUITE(DriverOptions, drivers);

TYPED_TEST(DriverOptions, LowerCaseLettersBehaveAsUpperCase) {
    using D = TypeParam;
    const auto pr = D::random_pair(9, 13);
    // The letters stand for JOBVSL, JOBVSR and SORT in that order.
    for (const char* upper : {"VVS", "NVS", "VNS", "NNS", "VVN", "NNN"}) {
        SCOPED_TRACE(upper);
        auto p = D::standard(9);
        p.jobvsl = upper[0];
        p.jobvsr = upper[1];
        p.sort = upper[2];
        typename D::call up(p, pr.a, pr.b);
        p.jobvsl = static_cast<char>(upper[0] + ('a' - 'A'));
        p.jobvsr = static_cast<char>(upper[1] + ('a' - 'A'));
        p.sort = static_cast<char>(upper[2] + ('a' - 'A'));
        typename D::call low(p, pr.a, pr.b);
        // One reset ahead of both runs, so the zero count below covers the upper-case and the
        // lower-case call together.
        xerbla_recorder::reset();
        D::run(up);
        D::run(low);

        EXPECT_EQ(xerbla_recorder::last().calls, 0);
        EXPECT_EQ(low.info, 0);
        D::expect_same_result(low, up);
        // Schur vectors not asked for are not referenced.
        auto untouched = [](const auto& m) {
            // A write to the array would show as an element that no longer equals the sentinel.
            return std::all_of(m.begin(), m.end(), [](auto v) { return v == D::sentinel; });
        };
        if (upper[0] == 'N') {
            EXPECT_TRUE(untouched(low.vsl)) << "VSL";
        }
        if (upper[1] == 'N') {
            EXPECT_TRUE(untouched(low.vsr)) << "VSR";
        }
    }
}

}  // namespace
