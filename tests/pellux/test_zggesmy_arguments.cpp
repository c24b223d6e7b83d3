// zggesmy's argument checks, workspace query and quick returns, observed
// through the recording LAPACK error handler.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "qz_call.h"
#include "support/xerbla_recorder.h"

namespace {

using qz_call::call;
using qz_call::sentinel;
using qz_call::setup;

int rule_calls = 0;

la_logical counting_rule(const la_complex& alpha, const la_complex& beta, const double& stake) {
    ++rule_calls;
    return delctg(alpha, beta, stake);
}

// The workspace that zggesmy reports: N + N * (block size), the larger of the
// ZGEQRF and, with left Schur vectors, the ZUNGQR forms.
la_int expected_maxwrk(la_int n, bool ilvsl) {
    la_int w = n + n * lapack::ilaenv(1, "ZGEQRF", " ", n, 1, n, 0);
    if (ilvsl) w = std::max(w, n + n * lapack::ilaenv(1, "ZUNGQR", " ", n, 1, n, -1));
    return w;
}

// Everything but WORK(1) and the scalars as the call found it.
void expect_untouched_but_work1(const call& before, const call& after) {
    EXPECT_TRUE(qz_call::same_bits(after.a, before.a)) << "A";
    EXPECT_TRUE(qz_call::same_bits(after.b, before.b)) << "B";
    EXPECT_TRUE(qz_call::same_bits(after.alpha, before.alpha)) << "ALPHA";
    EXPECT_TRUE(qz_call::same_bits(after.beta, before.beta)) << "BETA";
    EXPECT_TRUE(qz_call::same_bits(after.vsl, before.vsl)) << "VSL";
    EXPECT_TRUE(qz_call::same_bits(after.vsr, before.vsr)) << "VSR";
    EXPECT_TRUE(qz_call::same_bits(after.rwork, before.rwork)) << "RWORK";
    EXPECT_TRUE(qz_call::same_bits(after.bwork, before.bwork)) << "BWORK";
    EXPECT_TRUE(std::equal(after.work.begin() + 1, after.work.end(), before.work.begin() + 1,
                           [](const la_complex& x, const la_complex& y) { return x == y; }))
        << "WORK(2..)";
}

struct argument_case {
    const char* what;
    std::function<void(setup&)> change;  // applied to a valid call of order 3
    la_int info;
    bool maxwrk_reported;  // the workspace was computed before the error
};

void PrintTo(const argument_case& c, std::ostream* os) { *os << c.what; }

class ZggesmyArgument : public ::testing::TestWithParam<argument_case> {};

TEST_P(ZggesmyArgument, IsReportedAsZggesAndNothingIsTouched) {
    const argument_case& c = GetParam();
    setup p = qz_call::standard(3);
    p.rule = counting_rule;
    c.change(p);
    const auto pr = qz_call::random_pair(3, 11);
    call run(p, pr.a, pr.b);
    const call before = run;

    xerbla_recorder::reset();
    rule_calls = 0;
    run.run_zggesmy();

    EXPECT_EQ(run.info, c.info);
    EXPECT_EQ(xerbla_recorder::last().calls, 1);
    EXPECT_EQ(xerbla_recorder::last().routine, std::string("ZGGES "));
    EXPECT_EQ(xerbla_recorder::last().argument, -c.info);
    EXPECT_EQ(rule_calls, 0);
    EXPECT_EQ(run.sdim, qz_call::int_sentinel);
    expect_untouched_but_work1(before, run);
    if (c.maxwrk_reported)
        EXPECT_EQ(run.work[0], la_complex(expected_maxwrk(p.n, true), 0.0));
    else
        EXPECT_EQ(run.work[0], sentinel);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ZggesmyArgument,
    ::testing::Values(
        argument_case{"JOBVSL other letter", [](setup& p) { p.jobvsl = 'X'; }, -1, false},
        argument_case{"JOBVSR other letter", [](setup& p) { p.jobvsr = 'q'; }, -2, false},
        argument_case{"SORT other letter", [](setup& p) { p.sort = 'T'; }, -3, false},
        argument_case{"N negative", [](setup& p) { p.n = -1; }, -5, false},
        argument_case{"LDA below N", [](setup& p) { p.lda = 2; }, -7, false},
        argument_case{"LDB below N", [](setup& p) { p.ldb = 2; }, -9, false},
        argument_case{"LDVSL below N with VSL wanted", [](setup& p) { p.ldvsl = 2; }, -14,
                      false},
        argument_case{"LDVSL 0 without VSL",
                      [](setup& p) {
                          p.jobvsl = 'N';
                          p.ldvsl = 0;
                      },
                      -14, false},
        argument_case{"LDVSR below N with VSR wanted", [](setup& p) { p.ldvsr = 2; }, -16,
                      false},
        argument_case{"LDVSR 0 without VSR",
                      [](setup& p) {
                          p.jobvsr = 'N';
                          p.ldvsr = 0;
                      },
                      -16, false},
        argument_case{"LWORK 2N - 1", [](setup& p) { p.lwork = 5; }, -18, true},
        argument_case{"LWORK 0 replaces the JOBVSL code",
                      [](setup& p) {
                          p.jobvsl = 'X';
                          p.lwork = 0;
                      },
                      -18, false},
        argument_case{"LWORK 0 replaces the LDA code",
                      [](setup& p) {
                          p.lda = 2;
                          p.lwork = 0;
                      },
                      -18, false},
        argument_case{"LWORK -5 replaces the LDB code",
                      [](setup& p) {
                          p.ldb = 1;
                          p.lwork = -5;
                      },
                      -18, false},
        argument_case{"LWORK 1 keeps the LDA code",
                      [](setup& p) {
                          p.lda = 2;
                          p.lwork = 1;
                      },
                      -7, false},
        argument_case{"query with N negative",
                      [](setup& p) {
                          p.n = -1;
                          p.lwork = -1;
                      },
                      -5, false},
        argument_case{"N 0 with LDA 0 and LWORK 0, as pellux passes it",
                      [](setup& p) {
                          p.n = 0;
                          p.lda = 0;
                          p.lwork = 0;
                      },
                      -18, false},
        argument_case{"N 0 with LDA 0 and LWORK 1",
                      [](setup& p) {
                          p.n = 0;
                          p.lda = 0;
                          p.lwork = 1;
                      },
                      -7, false}));

TEST(ZggesmyQuery, TouchesWork1OnlyAndReportsTheBlockedWorkspace) {
    for (la_int n : {1, 5, 40})
        for (char jobvsl : {'V', 'N'}) {
            SCOPED_TRACE(::testing::Message() << "N = " << n << ", JOBVSL = " << jobvsl);
            setup p = qz_call::standard(n);
            p.jobvsl = jobvsl;
            p.lwork = -1;
            p.rule = counting_rule;
            const auto pr = qz_call::random_pair(n, 12);
            call run(p, pr.a, pr.b);
            const call before = run;
            xerbla_recorder::reset();
            rule_calls = 0;
            run.run_zggesmy();

            EXPECT_EQ(run.info, 0);
            EXPECT_EQ(xerbla_recorder::last().calls, 0);
            EXPECT_EQ(rule_calls, 0);
            EXPECT_EQ(run.sdim, qz_call::int_sentinel);
            EXPECT_EQ(run.work[0], la_complex(expected_maxwrk(n, jobvsl == 'V'), 0.0));
            expect_untouched_but_work1(before, run);
        }
}

TEST(ZggesmyQuickReturn, OrderZeroSetsSdimAndWork1Only) {
    for (la_int lwork : {1, 4}) {
        SCOPED_TRACE(::testing::Message() << "LWORK = " << lwork);
        setup p = qz_call::standard(0);
        p.lwork = lwork;
        p.rule = counting_rule;
        call run(p);
        const call before = run;
        xerbla_recorder::reset();
        rule_calls = 0;
        run.run_zggesmy();

        EXPECT_EQ(run.info, 0);
        EXPECT_EQ(run.sdim, 0);
        EXPECT_EQ(run.work[0], la_complex(0.0, 0.0));
        EXPECT_EQ(xerbla_recorder::last().calls, 0);
        EXPECT_EQ(rule_calls, 0);
        expect_untouched_but_work1(before, run);
    }
}

TEST(ZggesmyOptions, LowerCaseLettersBehaveAsUpperCase) {
    const auto pr = qz_call::random_pair(9, 13);
    const char* combos[] = {"VVS", "NVS", "VNS", "NNS", "VVN", "NNN"};
    for (const char* upper : combos) {
        SCOPED_TRACE(upper);
        setup p = qz_call::standard(9);
        p.jobvsl = upper[0];
        p.jobvsr = upper[1];
        p.sort = upper[2];
        call up(p, pr.a, pr.b);
        p.jobvsl = static_cast<char>(upper[0] + ('a' - 'A'));
        p.jobvsr = static_cast<char>(upper[1] + ('a' - 'A'));
        p.sort = static_cast<char>(upper[2] + ('a' - 'A'));
        call low(p, pr.a, pr.b);
        xerbla_recorder::reset();
        up.run_zggesmy();
        low.run_zggesmy();

        EXPECT_EQ(xerbla_recorder::last().calls, 0);
        EXPECT_EQ(low.info, 0);
        EXPECT_EQ(low.info, up.info);
        EXPECT_EQ(low.sdim, up.sdim);
        EXPECT_TRUE(qz_call::same_bits(low.a, up.a)) << "S";
        EXPECT_TRUE(qz_call::same_bits(low.b, up.b)) << "T";
        EXPECT_TRUE(qz_call::same_bits(low.vsl, up.vsl)) << "Q";
        EXPECT_TRUE(qz_call::same_bits(low.vsr, up.vsr)) << "Z";
        EXPECT_TRUE(qz_call::same_bits(low.alpha, up.alpha)) << "ALPHA";
        EXPECT_TRUE(qz_call::same_bits(low.beta, up.beta)) << "BETA";
        // Schur vectors not asked for are not referenced.
        auto untouched = [](const std::vector<la_complex>& m) {
            return std::all_of(m.begin(), m.end(), [](la_complex v) { return v == sentinel; });
        };
        if (upper[0] == 'N') {
            EXPECT_TRUE(untouched(low.vsl)) << "VSL";
        }
        if (upper[1] == 'N') {
            EXPECT_TRUE(untouched(low.vsr)) << "VSR";
        }
    }
}

TEST(ZggesmyOptions, SortNCallsNoRuleAndLeavesBworkAlone) {
    setup p = qz_call::standard(11, 1.0, 'N');
    p.rule = counting_rule;
    const auto pr = qz_call::random_pair(11, 14);
    call run(p, pr.a, pr.b);
    rule_calls = 0;
    run.run_zggesmy();

    EXPECT_EQ(run.info, 0);
    EXPECT_EQ(run.sdim, 0);
    EXPECT_EQ(rule_calls, 0);
    EXPECT_TRUE(std::all_of(run.bwork.begin(), run.bwork.end(),
                            [](la_logical v) { return v == qz_call::int_sentinel; }));
}

}  // namespace
