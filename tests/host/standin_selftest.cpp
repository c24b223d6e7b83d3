// The stand-in host itself: its C interface over host arrays, and its loader
// calling a small C plug-in (standin_selftest_plugin.c).
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/standin.h"

namespace {

using standin::array;
using standin::class_id;

// What the C interface reports of an array a test made.
struct query_case {
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* name;
    array value;
    // mxGetN reports the product of the dimensions after the first, so n and the last dimension
    // differ for arrays of more than two dimensions. numel counts zeros too, even for a sparse
    // array.
    std::size_t m, n, ndims, numel;
    // has_pr and has_pi mean a non-null pointer from mxGetPr and mxGetPi. They are kept apart from
    // is_complex because an empty complex array is complex yet has neither pointer.
    bool is_double, is_sparse, is_complex, has_pr, has_pi;
};

std::vector<query_case> query_cases() {
    std::vector<query_case> cases;
    auto add = [&](const char* name, array a, std::size_t m, std::size_t n, std::size_t ndims,
                   std::size_t numel, bool dbl, bool sparse, bool cplx, bool pr, bool pi) {
        cases.push_back({name, std::move(a), m, n, ndims, numel, dbl, sparse, cplx, pr, pi});
    };
    add("real_2x3", array::real({2, 3}, {1, 2, 3, 4, 5, 6}), 2, 3, 2, 6, true, false, false,
        true, false);
    // All-zero imaginary parts do not turn the array real: complexity is a property of the array,
    // not of its values.
    add("complex_2x2", array::complex({2, 2}, {1, 2, 3, 4}, {0, 0, 0, 0}), 2, 2, 2, 4, true,
        false, true, true, true);
    // With 0 elements there is nothing to point at, so both pointers are null although the array
    // stays complex.
    add("empty_complex_0x3", array::zeros({0, 3}, mxCOMPLEX), 0, 3, 2, 0, true, false, true,
        false, false);
    // m is 2 and n is 3 x 4 = 12, while ndims stays 3 and numel is 2 x 12 = 24.
    add("nd_2x3x4", array::zeros({2, 3, 4}), 2, 12, 3, 24, true, false, false, true, false);
    // Dimensions of 1 at the end are dropped down to two, so four given dimensions are reported as
    // ndims = 2.
    add("trailing_singletons", array::zeros({2, 3, 1, 1}), 2, 3, 2, 6, true, false, false,
        true, false);
    // A single dimension is padded to a 5 x 1 column, since an array has at least two dimensions.
    add("one_dimension", array::zeros({5}), 5, 1, 2, 5, true, false, false, true, false);
    // Two values are stored, but numel is still 3 x 3 = 9, so it must not be used as the length of
    // the data behind mxGetPr.
    add("sparse_two_nonzeros", array::sparse(3, 3, {1, 0, 0, 0, 0, 0, 0, 0, 2}), 3, 3, 2, 9,
        true, true, false, true, false);
    // No nonzero leaves no stored value, hence a null mxGetPr for an array that is double and has
    // 4 elements.
    add("sparse_all_zero", array::sparse(2, 2, {0, 0, 0, 0}), 2, 2, 2, 4, true, true, false,
        false, false);
    // From here on the classes are not double, and mxGetPr gives null for them even when they have
    // elements.
    add("single", array::of_class(class_id::single, {3, 3}), 3, 3, 2, 9, false, false, false,
        false, false);
    add("int32", array::of_class(class_id::int32, {1, 1}), 1, 1, 2, 1, false, false, false,
        false, false);
    add("logical", array::of_class(class_id::logical, {2, 2}), 2, 2, 2, 4, false, false, false,
        false, false);
    add("char", array::of_class(class_id::char_, {1, 4}), 1, 4, 2, 4, false, false, false,
        false, false);
    add("cell", array::of_class(class_id::cell, {1, 2}), 1, 2, 2, 2, false, false, false,
        false, false);
    add("struct", array::of_class(class_id::struct_, {1, 1}), 1, 1, 2, 1, false, false, false,
        false, false);
    return cases;
}

class StandinCInterface : public testing::TestWithParam<query_case> {};

TEST_P(StandinCInterface, ReportsTheArrayAsAHostDoes) {
    const query_case& c = GetParam();
    const mxArray* a = c.value.handle();
    EXPECT_EQ(mxGetM(a), c.m);
    EXPECT_EQ(mxGetN(a), c.n);
    EXPECT_EQ(mxGetNumberOfDimensions(a), c.ndims);
    EXPECT_EQ(mxGetNumberOfElements(a), c.numel);
    EXPECT_EQ(mxIsDouble(a), c.is_double);
    EXPECT_EQ(mxIsSparse(a), c.is_sparse);
    EXPECT_EQ(mxIsComplex(a), c.is_complex);
    EXPECT_EQ(mxGetPr(a) != nullptr, c.has_pr);
    EXPECT_EQ(mxGetPi(a) != nullptr, c.has_pi);
    if (c.has_pr) {
        // The pointer must be the array's own storage and not a copy, so addresses are compared
        // instead of values.
        EXPECT_EQ(mxGetPr(a), c.value.re().data());
    }
    if (c.has_pi) {
        EXPECT_EQ(mxGetPi(a), c.value.im().data());
    }
}

INSTANTIATE_TEST_SUITE_P(Arrays, StandinCInterface, testing::ValuesIn(query_cases()),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST(StandinArray, SparseKeepsOnlyItsNonzeros) {
    // An element is kept when either part is nonzero. Element 0 is 0 + 1i and element 1 is 3 + 0i,
    // so both stay, each with its zero part; elements 2 and 3 are zero in both parts and go.
    const array s = array::sparse(2, 2, {0, 3, 0, 0}, {1, 0, 0, 0});
    EXPECT_EQ(std::vector<double>(s.re().begin(), s.re().end()), (std::vector<double>{0, 3}));
    EXPECT_EQ(std::vector<double>(s.im().begin(), s.im().end()), (std::vector<double>{1, 0}));
}

TEST(StandinArray, RejectsDataThatDoesNotFitItsSize) {
    EXPECT_THROW(array::real({2, 2}, {1, 2, 3}), std::invalid_argument);
    EXPECT_THROW(array::complex({1, 2}, {1, 2}, {1}), std::invalid_argument);
    // of_class takes a class and a size but no data, and refuses double_; double arrays come from
    // real, complex, zeros, scalar or sparse.
    EXPECT_THROW(array::of_class(class_id::double_, {1, 1}), std::invalid_argument);
    EXPECT_THROW(standin::view(nullptr), standin::misuse);
}

class StandinHostState : public testing::Test {
protected:
    // Runs after a failed assertion too, so an array left by one test does not disturb the counts
    // of the next.
    void TearDown() override { standin::reset(); }
};

TEST_F(StandinHostState, CreatedMatrixIsZeroFilledAndCounted) {
    for (const mxComplexity complexity : {mxREAL, mxCOMPLEX}) {
        mxArray* a = mxCreateDoubleMatrix(3, 2, complexity);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(standin::live_arrays(), 1u);
        // view gives the host-side array behind the raw pointer and must not be used after
        // mxDestroyArray below.
        const array& v = standin::view(a);
        EXPECT_EQ(v.dims(), (array::dims_t{3, 2}));
        EXPECT_EQ(v.is_complex(), complexity == mxCOMPLEX);
        EXPECT_EQ(v.re().size(), 6u);
        EXPECT_EQ(v.im().size(), complexity == mxCOMPLEX ? 6u : 0u);
        for (double x : v.re()) EXPECT_EQ(x, 0.0);
        for (double x : v.im()) EXPECT_EQ(x, 0.0);
        mxDestroyArray(a);
        EXPECT_EQ(standin::live_arrays(), 0u);
    }
    // A NaN is unequal to itself, so EXPECT_EQ could not check this.
    EXPECT_TRUE(std::isnan(mxGetNaN()));
}

// Sizes that no allocation is tried for, so that the sanitizer build, whose
// allocator stops the process on a huge request, runs this too.
TEST_F(StandinHostState, ImpossibleSizeGivesNull) {
    EXPECT_EQ(mxCreateDoubleMatrix(SIZE_MAX / 2, 3, mxREAL), nullptr);  // m n overflows
    // The element count fits in size_t here, but at 8 bytes each the data would need about twice
    // SIZE_MAX bytes.
    EXPECT_EQ(mxCreateDoubleMatrix(SIZE_MAX / 4, 1, mxCOMPLEX), nullptr);  // 8 m n does
    EXPECT_EQ(standin::live_arrays(), 0u);
}

TEST_F(StandinHostState, DestroyTakesOnlyWhatAPluginCreated) {
    // Destroying null does nothing and must not throw.
    mxDestroyArray(nullptr);
    array input = array::scalar(1);
    // This array belongs to the test, not to a plug-in, so destroying it through the C interface
    // is misuse.
    EXPECT_THROW(mxDestroyArray(input.handle()), standin::misuse);
    mxArray* a = mxCreateDoubleMatrix(1, 1, mxREAL);
    mxDestroyArray(a);
    // The same pointer is no longer a live array, so a second destroy is reported instead of
    // freeing twice.
    EXPECT_THROW(mxDestroyArray(a), standin::misuse);
}

// The loader with the self-test's plug-in; every case starts and ends with
// no array alive.
class StandinLoader : public testing::Test {
protected:
    // The plugin member is built before SetUp runs, so this also shows that loading alone creates
    // no array.
    void SetUp() override { ASSERT_EQ(standin::live_arrays(), 0u); }
    void TearDown() override { standin::reset(); }

    // The plug-in reads its action from the first element of its first input. Callers keep the
    // result in a named variable so that it outlives the call given its handle.
    static array code(double action) { return array::scalar(action); }

    // Runs action 1, which fills nlhs slots, or one slot when nlhs is 0. Sizes travel as doubles
    // because the plug-in reads them through mxGetPr.
    standin::call_result create(int nlhs, std::size_t m, std::size_t n, bool complex) {
        const array act = code(1), rows = array::scalar(double(m)),
                    cols = array::scalar(double(n)), cplx = array::scalar(complex ? 1 : 0);
        return plugin.call(nlhs, {act.handle(), rows.handle(), cols.handle(), cplx.handle()});
    }

    // GoogleTest builds a new fixture for each test, so the plug-in is loaded anew;
    // ReloadedPluginStartsFresh relies on its call counter starting at 0.
    standin::plugin plugin{STANDIN_SELFTEST_PLUGIN};
};

TEST_F(StandinLoader, OutputsAreOwnedByTheHostUntilReleased) {
    struct shape {
        int nlhs;
        std::size_t slots, m, n;
        bool complex;
    };
    // nlhs = 0 still has one slot, since a plug-in may return one output that was not asked for.
    // The 0 x 0 case checks that an empty complex output stays complex.
    for (const shape& s : {shape{4, 4, 2, 3, true}, shape{0, 1, 1, 1, false},
                           shape{1, 1, 0, 0, true}, shape{2, 2, 3, 1, false}}) {
        SCOPED_TRACE(s.nlhs);
        standin::call_result r = create(s.nlhs, s.m, s.n, s.complex);
        ASSERT_FALSE(r.failed) << r.error;
        ASSERT_EQ(r.slots.size(), s.slots);
        EXPECT_EQ(r.created, s.slots);
        EXPECT_EQ(standin::live_arrays(), s.slots);
        for (std::size_t k = 0; k < s.slots; ++k) {
            const array& out = r.output(k);
            EXPECT_EQ(out.dims(), (array::dims_t{s.m, s.n}));
            EXPECT_EQ(out.is_complex(), s.complex);
            for (std::size_t e = 0; e < out.numel(); ++e) {
                // For slot k = 2 and element e = 3 both sides are 200 + 3 + 1 = 204, and the
                // imaginary part is -204. A swapped slot or element would show.
                EXPECT_EQ(out.re()[e], 100.0 * double(k) + double(e) + 1);
                if (s.complex) {
                    EXPECT_EQ(out.im()[e], -out.re()[e]);
                }
            }
        }
        // release ends the life of the outputs, so references taken by output must not be used
        // after it.
        r.release();
        EXPECT_EQ(standin::live_arrays(), 0u);
        EXPECT_THROW(r.output(0), standin::misuse);
    }
}

TEST_F(StandinLoader, ErrorUnwindsToTheLoaderAndLeavesWhatThePluginMade) {
    const array act = code(2);
    standin::call_result r = plugin.call(1, {act.handle()});
    EXPECT_TRUE(r.failed);
    EXPECT_EQ(r.error, "Raised after creating an output.");
    // The statement after the error call would have cleared the slot.
    ASSERT_NE(r.slots[0], nullptr);
    // The result of a failed call still gives access to its slots, so a test can see what the
    // plug-in left behind.
    EXPECT_EQ(r.output(0).re()[0], 1.0);
    EXPECT_EQ(standin::live_arrays(), 1u);
}

TEST_F(StandinLoader, WarningsAreRecordedPerCall) {
    const array warn = code(3), calls = code(4);
    standin::call_result r = plugin.call(0, {warn.handle()});
    EXPECT_FALSE(r.failed);
    EXPECT_EQ(r.warnings, (std::vector<std::string>{"First warning.", "Second warning."}));
    EXPECT_EQ(r.slots, (std::vector<mxArray*>{nullptr}));
    // Action 4 issues no warning, so an empty list shows that the two above were not carried into
    // this call.
    EXPECT_TRUE(plugin.call(1, {calls.handle()}).warnings.empty());
}

TEST_F(StandinLoader, InjectedFailureHitsTheKthCreationOfTheNextCallOnly) {
    for (std::size_t k = 1; k <= 4; ++k) {
        SCOPED_TRACE(k);
        // Counts from 1. With k = 3 the plug-in makes two arrays, gets null for the third,
        // destroys the two, clears their slots and raises its error.
        standin::fail_create(k);
        standin::call_result r = create(4, 2, 2, true);
        EXPECT_TRUE(r.failed);
        EXPECT_EQ(r.error, "Cannot create an output.");
        // created counts the successful creations, including arrays destroyed since, and so
        // differs from live_arrays.
        EXPECT_EQ(r.created, k - 1);
        EXPECT_EQ(r.slots, std::vector<mxArray*>(4, nullptr));
        EXPECT_EQ(standin::live_arrays(), 0u);
    }
    standin::call_result next = create(4, 2, 2, true);
    EXPECT_FALSE(next.failed) << next.error;
    EXPECT_EQ(next.created, 4u);
}

TEST_F(StandinLoader, ReloadedPluginStartsFresh) {
    const array calls = code(4);
    // Each use is one more call, which the plug-in adds to its static counter before returning it.
    auto count = [&] { return plugin.call(1, {calls.handle()}).output(0).re()[0]; };
    EXPECT_EQ(count(), 1.0);
    EXPECT_EQ(count(), 2.0);
    plugin.unload();
    EXPECT_FALSE(plugin.loaded());
    // The counter restarts only if the library really leaves the process; otherwise the reload
    // would find the old static data.
    EXPECT_FALSE(standin::plugin::resident(STANDIN_SELFTEST_PLUGIN));
    EXPECT_THROW(plugin.call(1, {calls.handle()}), standin::misuse);
    plugin.reload();
    EXPECT_TRUE(standin::plugin::resident(STANDIN_SELFTEST_PLUGIN));
    EXPECT_EQ(count(), 1.0);
}

TEST_F(StandinLoader, ArraysKeptNowhereStayCountedUntilReset) {
    const array act = code(5);
    standin::call_result r = plugin.call(1, {act.handle()});
    EXPECT_FALSE(r.failed);
    EXPECT_EQ(r.created, 1u);
    // The array is in no slot, so the result cannot reach it; only the live count shows it, and
    // only reset removes it.
    EXPECT_EQ(r.slots[0], nullptr);
    EXPECT_EQ(standin::live_arrays(), 1u);
    standin::reset();
    EXPECT_EQ(standin::live_arrays(), 0u);
}

TEST_F(StandinLoader, ForeignExceptionPassesThroughAndTheNextCallIsClean) {
    const array act = code(6);
    // Action 6 creates nothing, so this failure is still pending when the call ends; left in
    // place, it would make the create below fail.
    standin::fail_create(1);
    // Misuse by the plug-in is not an error it raised, so it leaves call as an exception instead
    // of setting failed.
    EXPECT_THROW(plugin.call(1, {act.handle()}), standin::misuse);
    // Neither the call's state nor its pending failure outlives it.
    standin::call_result r = create(1, 1, 1, false);
    EXPECT_FALSE(r.failed) << r.error;
    const array unknown = code(7);
    EXPECT_EQ(plugin.call(1, {unknown.handle()}).error, "Unknown action.");
}

TEST(StandinLoaderErrors, LoadingFailsLoudly) {
    EXPECT_THROW(standin::plugin("/nonexistent/plugin.so"), std::runtime_error);
    try {
        // This library can be loaded but has no entry point. A try block is used because the
        // message, which must name mexFunction, is checked too.
        standin::plugin no_entry(STANDIN_HOST_LIBRARY);
        ADD_FAILURE() << "loaded a library without mexFunction";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("mexFunction"), std::string::npos) << e.what();
    }
}

}  // namespace
