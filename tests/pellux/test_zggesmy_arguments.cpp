// zggesmy's argument checks, workspace query and quick returns, observed
// through the recording LAPACK error handler.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "qz_call.h"
#include "support/xerbla_recorder.h"

namespace {

using qz_call::call;
using qz_call::sentinel;
using qz_call::setup;

// The rule has no argument through which to pass a counter, so the count lives here and each test
// that checks it sets it to zero just before the run.
int rule_calls = 0;

// Decides exactly as delctg does, so swapping it in changes nothing but the count.
la_logical counting_rule(const la_complex& alpha, const la_complex& beta, const double& stake) {
    ++rule_calls;
    return delctg(alpha, beta, stake);
}

// The workspace that zggesmy reports: N + N * (block size), the larger of the
// ZGEQRF and, with left Schur vectors, the ZUNGQR forms.
la_int expected_maxwrk(la_int n, bool ilvsl) {
    // The block size is asked from the linked LAPACK, so the expected value follows that library.
    // A block size of 32, for example, would give 5 + 5 * 32 = 165 for N = 5.
    la_int w = n + n * lapack::ilaenv(1, "ZGEQRF", " ", n, 1, n, 0);
    if (ilvsl) w = std::max(w, n + n * lapack::ilaenv(1, "ZUNGQR", " ", n, 1, n, -1));
    return w;
}

// Everything but WORK(1) and the scalars as the call found it.
void expect_untouched_but_work1(const call& before, const call& after) {
    // WORK needs the separate check below because its first element may change. SDIM and INFO are
    // left to the calling test.
    qz_call::expect_same_arrays(after, before);
    EXPECT_TRUE(qz_call::same_bits(after.rwork, before.rwork)) << "RWORK";
    EXPECT_TRUE(qz_call::same_bits(after.bwork, before.bwork)) << "BWORK";
    // Starting at begin() + 1 is valid because the call constructor gives WORK at least one
    // element.
    EXPECT_TRUE(std::equal(after.work.begin() + 1, after.work.end(), before.work.begin() + 1,
                           [](const la_complex& x, const la_complex& y) { return x == y; }))
        << "WORK(2..)";
}

// The arguments of one call, in zggesmy's order, and its verdict.
struct argument_case {
    const char* what;
    char jobvsl, jobvsr, sort;
    la_int n, lda, ldb, ldvsl, ldvsr, lwork;
    // Minus the position of the argument in the call. The rule is argument 4 and N is argument 5,
    // hence -5 for a bad N; A and LDA follow as 6 and 7, and LWORK is number 18.
    la_int info;
    bool maxwrk_reported;  // the workspace was computed before the error
};

// Lets GoogleTest show the description of a case in place of its bytes.
void PrintTo(const argument_case& c, std::ostream* os) { *os << c.what; }

class ZggesmyArgument : public ::testing::TestWithParam<argument_case> {};

TEST_P(ZggesmyArgument, IsReportedAsZggesAndNothingIsTouched) {
    const argument_case& c = GetParam();
    setup p;
    p.jobvsl = c.jobvsl;
    p.jobvsr = c.jobvsr;
    p.sort = c.sort;
    p.n = c.n;
    p.lda = c.lda;
    p.ldb = c.ldb;
    p.ldvsl = c.ldvsl;
    p.ldvsr = c.ldvsr;
    p.lwork = c.lwork;
    p.rule = counting_rule;
    // The pair has order 3 whatever N the case asks for. With N = 0 or -1 the constructor copies
    // none of it and the arrays stay sentinels.
    const auto pr = qz_call::random_pair(3, 11);
    call run(p, pr.a, pr.b);
    // A full copy of the arrays as filled, made before the run, against which each later change
    // shows.
    const call before = run;

    xerbla_recorder::reset();
    rule_calls = 0;
    run.run_zggesmy();

    // When two arguments are bad the order of the checks decides. LDA = 2 with LWORK = 1 keeps -7,
    // but with LWORK = 0 the code becomes -18. LWORK = -1 is a query and does not replace the code
    // for a negative N.
    EXPECT_EQ(run.info, c.info);
    EXPECT_EQ(xerbla_recorder::last().calls, 1);
    EXPECT_EQ(xerbla_recorder::last().routine, std::string("ZGGES "));
    // The handler receives the position as a positive number, so it is the negated INFO.
    EXPECT_EQ(xerbla_recorder::last().argument, -c.info);
    EXPECT_EQ(rule_calls, 0);
    EXPECT_EQ(run.sdim, qz_call::int_sentinel);
    expect_untouched_but_work1(before, run);
    // Just the case with LWORK = 2N - 1 = 5 gets as far as computing the workspace. It has JOBVSL
    // = 'V', which is why the ZUNGQR form is included. In the other cases WORK(1) must still be
    // the sentinel.
    if (c.maxwrk_reported)
        EXPECT_EQ(run.work[0], la_complex(expected_maxwrk(p.n, true), 0.0));
    else
        EXPECT_EQ(run.work[0], sentinel);
}

// Order 3 unless said otherwise; a valid call has LWORK = 6.
INSTANTIATE_TEST_SUITE_P(
    Table, ZggesmyArgument,
    ::testing::Values(
        argument_case{"JOBVSL other letter", 'X', 'V', 'S', 3, 3, 3, 3, 3, 6, -1, false},
        argument_case{"JOBVSR other letter", 'V', 'q', 'S', 3, 3, 3, 3, 3, 6, -2, false},
        argument_case{"SORT other letter", 'V', 'V', 'T', 3, 3, 3, 3, 3, 6, -3, false},
        argument_case{"N negative", 'V', 'V', 'S', -1, 3, 3, 3, 3, 6, -5, false},
        argument_case{"LDA below N", 'V', 'V', 'S', 3, 2, 3, 3, 3, 6, -7, false},
        argument_case{"LDB below N", 'V', 'V', 'S', 3, 3, 2, 3, 3, 6, -9, false},
        argument_case{"LDVSL below N, VSL wanted", 'V', 'V', 'S', 3, 3, 3, 2, 3, 6, -14, false},
        argument_case{"LDVSL 0, no VSL", 'N', 'V', 'S', 3, 3, 3, 0, 3, 6, -14, false},
        argument_case{"LDVSR below N, VSR wanted", 'V', 'V', 'S', 3, 3, 3, 3, 2, 6, -16, false},
        argument_case{"LDVSR 0, no VSR", 'V', 'N', 'S', 3, 3, 3, 3, 0, 6, -16, false},
        argument_case{"LWORK 2N - 1", 'V', 'V', 'S', 3, 3, 3, 3, 3, 5, -18, true},
        argument_case{"LWORK 0 replaces the JOBVSL code", 'X', 'V', 'S', 3, 3, 3, 3, 3, 0, -18,
                      false},
        argument_case{"LWORK 0 replaces the LDA code", 'V', 'V', 'S', 3, 2, 3, 3, 3, 0, -18,
                      false},
        argument_case{"LWORK -5 replaces the LDB code", 'V', 'V', 'S', 3, 3, 1, 3, 3, -5, -18,
                      false},
        argument_case{"LWORK 1 keeps the LDA code", 'V', 'V', 'S', 3, 2, 3, 3, 3, 1, -7, false},
        argument_case{"query with N negative", 'V', 'V', 'S', -1, 3, 3, 3, 3, -1, -5, false},
        argument_case{"N 0, LDA 0 and LWORK 0, as pellux passes it", 'V', 'V', 'S', 0, 0, 1, 1,
                      1, 0, -18, false},
        argument_case{"N 0, LDA 0 and LWORK 1", 'V', 'V', 'S', 0, 0, 1, 1, 1, 1, -7, false}));

TEST(ZggesmyQuery, TouchesWork1OnlyAndReportsTheBlockedWorkspace) {
    // The orders and both values of JOBVSL are crossed because the ZUNGQR term enters the reported
    // size only when left vectors are wanted.
    for (la_int n : {1, 5, 40})
        for (char jobvsl : {'V', 'N'}) {
            SCOPED_TRACE(::testing::Message() << "N = " << n << ", JOBVSL = " << jobvsl);
            setup p = qz_call::standard(n);
            p.jobvsl = jobvsl;
            // LWORK = -1 is LAPACK's workspace query: the size goes into WORK(1) and no
            // computation takes place.
            p.lwork = -1;
            p.rule = counting_rule;
            const auto pr = qz_call::random_pair(n, 12);
            call run(p, pr.a, pr.b);
            const call before = run;
            xerbla_recorder::reset();
            rule_calls = 0;
            run.run_zggesmy();

            EXPECT_EQ(run.info, 0);
            // A query is not an error, so the handler must stay silent although LWORK is negative.
            EXPECT_EQ(xerbla_recorder::last().calls, 0);
            EXPECT_EQ(rule_calls, 0);
            EXPECT_EQ(run.sdim, qz_call::int_sentinel);
            EXPECT_EQ(run.work[0], la_complex(expected_maxwrk(n, jobvsl == 'V'), 0.0));
            expect_untouched_but_work1(before, run);
        }
}

TEST(ZggesmyQuickReturn, OrderZeroSetsSdimAndWork1Only) {
    // 1 is the least workspace accepted for N = 0, and 4 is more than needed; both must give the
    // same outcome.
    for (la_int lwork : {1, 4}) {
        SCOPED_TRACE(::testing::Message() << "LWORK = " << lwork);
        setup p = qz_call::standard(0);
        p.lwork = lwork;
        p.rule = counting_rule;
        // No pair is passed, so the arrays hold sentinels alone and a stray write is visible.
        call run(p);
        const call before = run;
        xerbla_recorder::reset();
        rule_calls = 0;
        run.run_zggesmy();

        EXPECT_EQ(run.info, 0);
        // SDIM started as a sentinel, so 0 proves that it was set. WORK(1) is 0 too, as N + N *
        // (block size) vanishes for N = 0.
        EXPECT_EQ(run.sdim, 0);
        EXPECT_EQ(run.work[0], la_complex(0.0, 0.0));
        EXPECT_EQ(xerbla_recorder::last().calls, 0);
        EXPECT_EQ(rule_calls, 0);
        expect_untouched_but_work1(before, run);
    }
}

TEST(ZggesmyOptions, LowerCaseLettersBehaveAsUpperCase) {
    const auto pr = qz_call::random_pair(9, 13);
    // Each string gives JOBVSL, JOBVSR and SORT in that order.
    const char* combos[] = {"VVS", "NVS", "VNS", "NNS", "VVN", "NNN"};
    for (const char* upper : combos) {
        SCOPED_TRACE(upper);
        setup p = qz_call::standard(9);
        p.jobvsl = upper[0];
        p.jobvsr = upper[1];
        p.sort = upper[2];
        call up(p, pr.a, pr.b);
        // Adds the distance between the two cases, which turns 'V' into 'v'.
        p.jobvsl = static_cast<char>(upper[0] + ('a' - 'A'));
        p.jobvsr = static_cast<char>(upper[1] + ('a' - 'A'));
        p.sort = static_cast<char>(upper[2] + ('a' - 'A'));
        call low(p, pr.a, pr.b);
        // One reset before both runs, so the single count of handler calls below covers the pair
        // of them.
        xerbla_recorder::reset();
        up.run_zggesmy();
        low.run_zggesmy();

        EXPECT_EQ(xerbla_recorder::last().calls, 0);
        EXPECT_EQ(low.info, 0);
        // Also covers the INFO of the upper-case run, as it must equal the 0 just checked.
        qz_call::expect_same_result(low, up);
        // Schur vectors not asked for are not referenced.
        auto untouched = [](const std::vector<la_complex>& m) {
            return std::all_of(m.begin(), m.end(), [](la_complex v) { return v == sentinel; });
        };
        // The comparison above would not notice if both runs wrote the same values into VSL, so
        // the sentinels are checked as well.
        if (upper[0] == 'N') {
            EXPECT_TRUE(untouched(low.vsl)) << "VSL";
        }
        if (upper[1] == 'N') {
            EXPECT_TRUE(untouched(low.vsr)) << "VSR";
        }
    }
}

// Without sorting there is nothing to select: SDIM must be 0 and not a count, and BWORK, which
// serves the selection, must keep its sentinels.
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
