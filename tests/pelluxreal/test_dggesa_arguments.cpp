// dggesa's argument checks, workspace query and quick return, observed
// through the recording LAPACK error handler.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "dgges_call.h"
#include "support/xerbla_recorder.h"

namespace {

using dgges_call::call;
using dgges_call::sentinel;
using dgges_call::setup;

// At file scope because the rule's arguments leave no room for a counter; run_counted sets it back
// to zero before each call.
int rule_calls = 0;

// Answers as delctg does, so counting does not change which eigenvalues are selected.
la_logical counting_rule(const double& alphar, const double& alphai, const double& beta,
                         const double& stake) {
    ++rule_calls;
    return delctg(alphar, alphai, beta, stake);
}

// Everything but WORK(1) and the scalars as the call found it.
void expect_untouched_but_work1(const call& before, const call& after) {
    using dgges_call::same_bits;
    EXPECT_TRUE(same_bits(after.a, before.a)) << "A";
    EXPECT_TRUE(same_bits(after.b, before.b)) << "B";
    EXPECT_TRUE(same_bits(after.alphar, before.alphar)) << "ALPHAR";
    EXPECT_TRUE(same_bits(after.alphai, before.alphai)) << "ALPHAI";
    EXPECT_TRUE(same_bits(after.beta, before.beta)) << "BETA";
    EXPECT_TRUE(same_bits(after.vsl, before.vsl)) << "VSL";
    EXPECT_TRUE(same_bits(after.vsr, before.vsr)) << "VSR";
    EXPECT_TRUE(same_bits(after.bwork, before.bwork)) << "BWORK";
    // WORK has at least one element even for LWORK = -1 or 0, so begin() + 1 is valid; with
    // exactly one element the range is empty and the check passes.
    EXPECT_TRUE(std::equal(after.work.begin() + 1, after.work.end(), before.work.begin() + 1))
        << "WORK(2..)";
}

// Runs the call with a counting rule and a fresh error record.
void run_counted(call& run) {
    xerbla_recorder::reset();
    rule_calls = 0;
    run.run_dggesa();
}

// The expected INFO is minus the argument's position in DGGES's list, for example -7 for LDA and
// -19 for LWORK. The stake comes after INFO in dggesa's list and so shifts none of these
// positions.
struct argument_case {
    const char* what;
    std::function<void(setup&)> change;  // applied to a valid call of order 3
    la_int info;
    bool maxwrk_reported;  // the workspace was computed before the error
};

void PrintTo(const argument_case& c, std::ostream* os) { *os << c.what; }

class DggesaArgument : public ::testing::TestWithParam<argument_case> {};

TEST_P(DggesaArgument, IsReportedAsDggesAndNothingIsTouched) {
    const argument_case& c = GetParam();
    setup p = dgges_call::standard(3);
    p.rule = counting_rule;
    // The change must come before the call is built, because the constructor sizes the arrays from
    // the setup. The pair stays of order 3 even where a case sets N to 0 or -1; the constructor
    // then copies nothing from it.
    c.change(p);
    const auto pr = dgges_call::random_pair(3, 11);
    call run(p, pr.a, pr.b);
    // The copy is taken after the arrays are filled and before the run, so it holds the input pair
    // as well as the sentinels.
    const call before = run;
    run_counted(run);

    EXPECT_EQ(run.info, c.info);
    EXPECT_EQ(xerbla_recorder::last().calls, 1);
    // The name is padded with a blank to six characters, and the handler gets the position as a
    // positive number while INFO carries it negated.
    EXPECT_EQ(xerbla_recorder::last().routine, std::string("DGGES "));
    EXPECT_EQ(xerbla_recorder::last().argument, -c.info);
    EXPECT_EQ(rule_calls, 0);
    EXPECT_EQ(run.sdim, dgges_call::int_sentinel);
    expect_untouched_but_work1(before, run);
    // Passing true for the left vectors is right only while the cases with maxwrk_reported set
    // keep JOBVSL = 'V', as they do now.
    if (c.maxwrk_reported)
        EXPECT_EQ(run.work[0], dgges_call::maxwrk(p.n, true));
    else
        EXPECT_EQ(run.work[0], sentinel);
}

// The LWORK cases fix an order among the checks. A value below 1 other than -1 gives -19 in place
// of an earlier code and leaves WORK(1) alone. A value from 1 to MINWRK - 1 gives -19 only if the
// other arguments pass, and WORK(1) is then already set. For N = 3, MINWRK is 7 * 4 + 16 = 44, so
// the first LWORK case passes 43.
INSTANTIATE_TEST_SUITE_P(
    Table, DggesaArgument,
    ::testing::Values(
        argument_case{"JOBVSL other letter", [](setup& p) { p.jobvsl = 'X'; }, -1, false},
        argument_case{"JOBVSR other letter", [](setup& p) { p.jobvsr = 'q'; }, -2, false},
        argument_case{"SORT other letter", [](setup& p) { p.sort = 'T'; }, -3, false},
        argument_case{"N negative", [](setup& p) { p.n = -1; }, -5, false},
        argument_case{"LDA below N", [](setup& p) { p.lda = 2; }, -7, false},
        argument_case{"LDB below N", [](setup& p) { p.ldb = 2; }, -9, false},
        argument_case{"LDVSL below N with VSL wanted", [](setup& p) { p.ldvsl = 2; }, -15,
                      false},
        argument_case{"LDVSL 0 without VSL",
                      [](setup& p) {
                          // A leading dimension must be at least 1 even when its vectors are not
                          // wanted; the same holds for LDVSR below.
                          p.jobvsl = 'N';
                          p.ldvsl = 0;
                      },
                      -15, false},
        argument_case{"LDVSR below N with VSR wanted", [](setup& p) { p.ldvsr = 2; }, -17,
                      false},
        argument_case{"LDVSR 0 without VSR",
                      [](setup& p) {
                          p.jobvsr = 'N';
                          p.ldvsr = 0;
                      },
                      -17, false},
        argument_case{"LWORK MINWRK - 1", [](setup& p) { p.lwork = dgges_call::minwrk(3) - 1; },
                      -19, true},
        argument_case{"LWORK 1", [](setup& p) { p.lwork = 1; }, -19, true},
        argument_case{"LWORK 0 replaces the LDA code",
                      [](setup& p) {
                          p.lda = 2;
                          p.lwork = 0;
                      },
                      -19, false},
        argument_case{"LWORK 0 replaces the JOBVSL code",
                      [](setup& p) {
                          p.jobvsl = 'X';
                          p.lwork = 0;
                      },
                      -19, false},
        argument_case{"LWORK -5 is no query",
                      [](setup& p) { p.lwork = -5; }, -19, false},
        argument_case{"LWORK 1 keeps the LDA code",
                      [](setup& p) {
                          // LWORK = 1 is far below 44, yet the LDA code stands, because the
                          // workspace is judged only once the other arguments have passed.
                          p.lda = 2;
                          p.lwork = 1;
                      },
                      -7, false},
        argument_case{"query with LDA below N",
                      [](setup& p) {
                          // A query does not excuse the other arguments: it reports the bad LDA
                          // and no workspace.
                          p.lda = 2;
                          p.lwork = -1;
                      },
                      -7, false},
        argument_case{"query with LDVSR below N",
                      [](setup& p) {
                          p.ldvsr = 1;
                          p.lwork = -1;
                      },
                      -17, false},
        argument_case{"N 0 with LWORK 22",
                      [](setup& p) {
                          // For N = 0 the minimum is 7 + 16 = 23, so 22 is one short; WORK(1) is
                          // then expected to hold 23.
                          p.n = 0;
                          p.lwork = 22;
                      },
                      -19, true},
        argument_case{"N 0 with LDA 0 and LWORK 23",
                      [](setup& p) {
                          // 23 is enough workspace here, which leaves LDA = 0 as the only error:
                          // the bound is max(1, N), not N.
                          p.n = 0;
                          p.lda = 0;
                          p.lwork = 23;
                      },
                      -7, false}));

TEST(DggesaQuery, TouchesWork1OnlyAndReportsTheBlockedWorkspace) {
    for (la_int n : {1, 5, 40})
        for (char jobvsl : {'V', 'N'}) {
            SCOPED_TRACE(::testing::Message() << "N = " << n << ", JOBVSL = " << jobvsl);
            setup p = dgges_call::standard(n);
            p.jobvsl = jobvsl;
            // With LWORK = -1 the constructor allocates a single WORK element, the only one a
            // query may write.
            p.lwork = -1;
            p.rule = counting_rule;
            const auto pr = dgges_call::random_pair(n, 12);
            call run(p, pr.a, pr.b);
            const call before = run;
            run_counted(run);

            EXPECT_EQ(run.info, 0);
            EXPECT_EQ(xerbla_recorder::last().calls, 0);
            EXPECT_EQ(rule_calls, 0);
            EXPECT_EQ(run.sdim, dgges_call::int_sentinel);
            // The answer depends on JOBVSL, since DORGQR's block size counts only when left
            // vectors are wanted.
            EXPECT_EQ(run.work[0], dgges_call::maxwrk(n, jobvsl == 'V'));
            EXPECT_GE(run.work[0], dgges_call::minwrk(n));
            expect_untouched_but_work1(before, run);
        }
}

TEST(DggesaQuickReturn, OrderZeroSetsSdimAndWork1Only) {
    // 23 is the exact minimum for N = 0 and 40 is more than needed. WORK(1) must be 23 for both,
    // so it reports the requirement and does not echo LWORK.
    for (la_int lwork : {23, 40}) {
        SCOPED_TRACE(::testing::Message() << "LWORK = " << lwork);
        setup p = dgges_call::standard(0);
        p.lwork = lwork;
        p.rule = counting_rule;
        call run(p);
        const call before = run;
        run_counted(run);

        EXPECT_EQ(run.info, 0);
        EXPECT_EQ(run.sdim, 0);
        EXPECT_EQ(run.work[0], 23.0);
        EXPECT_EQ(xerbla_recorder::last().calls, 0);
        EXPECT_EQ(rule_calls, 0);
        expect_untouched_but_work1(before, run);
    }
}

TEST(DggesaOptions, LowerCaseLettersBehaveAsUpperCase) {
    const auto pr = dgges_call::random_pair(9, 13);
    // The letters stand for JOBVSL, JOBVSR and SORT, in that order.
    for (const char* upper : {"VVS", "NVS", "VNS", "NNS", "VVN", "NNN"}) {
        SCOPED_TRACE(upper);
        setup p = dgges_call::standard(9);
        p.jobvsl = upper[0];
        p.jobvsr = upper[1];
        p.sort = upper[2];
        call up(p, pr.a, pr.b);
        p.jobvsl = static_cast<char>(upper[0] + ('a' - 'A'));
        p.jobvsr = static_cast<char>(upper[1] + ('a' - 'A'));
        p.sort = static_cast<char>(upper[2] + ('a' - 'A'));
        call low(p, pr.a, pr.b);
        // One reset serves both runs, so the count of zero below covers the upper-case call too.
        xerbla_recorder::reset();
        up.run_dggesa();
        low.run_dggesa();

        EXPECT_EQ(xerbla_recorder::last().calls, 0);
        EXPECT_EQ(low.info, 0);
        // Equal bits also carry the INFO = 0 check over to the upper-case call, and the sentinel
        // checks below then hold for both.
        dgges_call::expect_same_result(low, up);
        // Schur vectors not asked for are not referenced.
        auto untouched = [](const std::vector<double>& m) {
            return std::all_of(m.begin(), m.end(), [](double v) { return v == sentinel; });
        };
        // VSL and VSR are allocated at full size whatever the job letters say, so a stray write
        // would replace a sentinel and show up here.
        if (upper[0] == 'N') {
            EXPECT_TRUE(untouched(low.vsl)) << "VSL";
        }
        if (upper[1] == 'N') {
            EXPECT_TRUE(untouched(low.vsr)) << "VSR";
        }
    }
}

}  // namespace
