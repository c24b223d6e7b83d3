// Input that would make a command read outside an array, crash the host or
// compute garbage gets a clear error before anything is created.
#include "commands.h"

#include <functional>
#include <limits>

#include "support/measures.h"

namespace host_tests {
namespace {

using standin::array;
using standin::class_id;

// Feeds the four commands one bad input at a time and expects the matching error text, no created
// array and no warning. Two tables of cases, one for the commands with three inputs and one for
// the reordering commands, hold functions that build the bad array when a test runs. all_cases
// pairs them with the commands, and the parameterized test puts the bad array into an otherwise
// valid set before the call. Two further tests pass a real Schur form to the complex command and
// an empty pair to both reordering commands.
constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
// The flat entry indices in the tables are worked out for this order: 11 is row 4, column 3
// because 3 + 2 * 4 = 11. With another n they would hit other entries, and some would no longer
// lie below the diagonal.
constexpr int n = 4;

// Replaces input k of the valid inputs of order n.
struct bad_input {
    const char* label;
    int input;  // 0-based
    // Called inside the test, not while the tables are filled, so listing the cases computes no
    // Schur pair.
    std::function<array()> make;
    const char* error;
};

// GoogleTest finds this by argument-dependent lookup; without it a failure would show the raw
// bytes of the struct.
void PrintTo(const bad_input& c, std::ostream* os) { *os << c.label; }

// Takes the array by value, so the change stays in the returned copy and calls can be nested to
// set two entries. The index k is column-major, and imaginary = true needs an array that has an
// imaginary part.
array with_entry(array a, std::size_t k, double v, bool imaginary = false) {
    (imaginary ? a.im() : a.re())[k] = v;
    return a;
}

array valid(const command& cmd, int k) { return valid_inputs(cmd, n)[k]; }

// One input is wrong per case, so the expected text also pins down which input the command blames.
// The lambdas hold cmd by reference, so the command must outlive the table.
std::vector<bad_input> qz_cases(const command& cmd) {
    // A constant whose value the B_Inf lambda uses without capturing the variable, so it may end
    // with this function. There o * o - 1 = 15 is the last entry of B, which a scan that stops
    // early would miss.
    const std::size_t o = n;
    return {
        {"A_not_square", 0, [] { return array::zeros({n, n + 1}); }, "A must be square."},
        {"A_int32", 0, [] { return array::of_class(class_id::int32, {n, n}); },
         "A must be a full 2-D double matrix."},
        {"A_single", 0, [] { return array::of_class(class_id::single, {n, n}); },
         "A must be a full 2-D double matrix."},
        {"A_logical", 0, [] { return array::of_class(class_id::logical, {n, n}); },
         "A must be a full 2-D double matrix."},
        {"A_char", 0, [] { return array::of_class(class_id::char_, {n, n}); },
         "A must be a full 2-D double matrix."},
        {"A_cell", 0, [] { return array::of_class(class_id::cell, {n, n}); },
         "A must be a full 2-D double matrix."},
        {"A_struct", 0, [] { return array::of_class(class_id::struct_, {1, 1}); },
         "A must be a full 2-D double matrix."},
        {"A_sparse", 0, [] { return array::sparse(n, n, std::vector<double>(n * n, 1.0)); },
         "A must be a full 2-D double matrix."},
        {"A_3d", 0, [] { return array::zeros({n, n, 2}); }, "A must be a full 2-D double matrix."},
        {"A_NaN", 0, [&] { return with_entry(valid(cmd, 0), 5, nan); },
         "A must not contain Inf or NaN."},
        {"A_Inf", 0, [&] { return with_entry(valid(cmd, 0), 0, -inf); },
         "A must not contain Inf or NaN."},
        {"B_other_size", 1, [] { return array::zeros({n + 1, n + 1}); },
         "B must have the size of A."},
        {"B_not_square", 1, [] { return array::zeros({n, n - 1}); }, "B must have the size of A."},
        {"B_int32", 1, [] { return array::of_class(class_id::int32, {n, n}); },
         "B must be a full 2-D double matrix."},
        {"B_Inf", 1, [&] { return with_entry(valid(cmd, 1), o * o - 1, inf); },
         "B must not contain Inf or NaN."},
        {"stake_empty", 2, [] { return array::zeros({0, 0}); },
         "stake must be a non-empty full double array."},
        {"stake_int32", 2, [] { return array::of_class(class_id::int32, {1, 1}); },
         "stake must be a non-empty full double array."},
        {"stake_sparse", 2, [] { return array::sparse(1, 1, {2.0}); },
         "stake must be a non-empty full double array."},
    };
}

std::vector<bad_input> reordering_cases(const command& cmd) {
    // With n = 4 the finished text reads "IFST must be a row number from 1 to 4."
    const std::string row_error = "must be a row number from 1 to " + std::to_string(n) + ".";
    static std::vector<std::string> keep;  // texts outlive the table
    keep.push_back("IFST " + row_error);
    const char* ifst_row = keep.back().c_str();
    keep.push_back("ILST " + row_error);
    const char* ilst_row = keep.back().c_str();
    std::vector<bad_input> cases = {
        {"S_not_square", 0, [] { return array::zeros({n, n + 1}); }, "S must be square."},
        {"S_int32", 0, [] { return array::of_class(class_id::int32, {n, n}); },
         "S must be a full 2-D double matrix."},
        {"T_other_size", 1, [] { return array::zeros({n - 1, n - 1}); },
         "T must have the size of S."},
        {"Q_logical", 2, [] { return array::of_class(class_id::logical, {n, n}); },
         "Q must be a full 2-D double matrix."},
        {"Z_sparse", 3, [] { return array::sparse(n, n, std::vector<double>(n * n, 1.0)); },
         "Z must be a full 2-D double matrix."},
        {"Z_3d", 3, [] { return array::zeros({n, n, 2}); }, "Z must be a full 2-D double matrix."},
        {"S_NaN", 0, [&] { return with_entry(valid(cmd, 0), 3, nan); },
         "S must not contain Inf or NaN."},
        {"Q_Inf", 2, [&] { return with_entry(valid(cmd, 2), 7, inf); },
         "Q must not contain Inf or NaN."},
        {"IFST_empty", 4, [] { return array::zeros({1, 0}); },
         "IFST must be a non-empty full double array."},
        {"IFST_int32", 4, [] { return array::of_class(class_id::int32, {1, 1}); },
         "IFST must be a non-empty full double array."},
        {"IFST_0", 4, [] { return array::scalar(0); }, ifst_row},
        {"IFST_minus_half", 4, [] { return array::scalar(-0.5); }, ifst_row},
        {"IFST_N_plus_1", 4, [] { return array::scalar(n + 1); }, ifst_row},
        {"IFST_NaN", 4, [] { return array::scalar(nan); }, ifst_row},
        {"IFST_Inf", 4, [] { return array::scalar(inf); }, ifst_row},
        {"IFST_1e20", 4, [] { return array::scalar(1e20); }, ifst_row},
        {"ILST_minus_1e20", 5, [] { return array::scalar(-1e20); }, ilst_row},
        {"ILST_cell", 5, [] { return array::of_class(class_id::cell, {1, 1}); },
         "ILST must be a non-empty full double array."},
        {"ILST_0_9", 5, [] { return array::scalar(0.9); }, ilst_row},
    };
    // The imaginary cases need valid inputs that carry an imaginary part, which those of the real
    // command do not.
    if (cmd.complex_outputs)  // sortivaf reads both parts of S, T, Q, Z
        cases.push_back({"T_imaginary_NaN", 1, [&] { return with_entry(valid(cmd, 1), 0, nan, true); },
                         "T must not contain Inf or NaN."});

    // Not a generalized Schur form: an entry below the diagonal of T, or of S
    // beyond what the command's form allows; the smallest nonzero one counts.
    // Entries are column-major, (i, j) at i + j n from 0.
    const char* not_triangular_t =
        "T must be upper triangular, with zeros below the diagonal, as in a generalized Schur "
        "form.";
    const char* s_error =
        cmd.complex_outputs
            ? "S must be upper triangular, with zeros below the diagonal, as in a complex "
              "generalized Schur form."
            : "S must be upper quasi-triangular, as in a real generalized Schur form: zeros below "
              "the first subdiagonal and no two consecutive nonzero subdiagonal entries.";
    // Far below any rounding threshold, so a check with a tolerance would let it through; these
    // cases demand a comparison with exact zero.
    constexpr double tiny = std::numeric_limits<double>::denorm_min();
    // These five apply to both reordering commands. Entries 1 and 6 of S are (2,1) and (3,2), two
    // neighbouring subdiagonal entries, which even the real form rules out because its diagonal
    // blocks are at most 2 x 2.
    const std::vector<bad_input> forms = {
        {"T_2_1", 1, [&] { return with_entry(valid(cmd, 1), 1, 0.5); }, not_triangular_t},
        {"T_4_3_tiny", 1, [&] { return with_entry(valid(cmd, 1), 11, -tiny); }, not_triangular_t},
        {"S_3_1", 0, [&] { return with_entry(valid(cmd, 0), 2, 1.0); }, s_error},
        {"S_4_1_tiny", 0, [&] { return with_entry(valid(cmd, 0), 3, tiny); }, s_error},
        {"S_two_subdiagonals", 0,
         [&] { return with_entry(with_entry(valid(cmd, 0), 1, 1.0), 6, -1.0); }, s_error},
    };
    cases.insert(cases.end(), forms.begin(), forms.end());
    if (cmd.complex_outputs) {
        // A single subdiagonal entry is a legal 2 x 2 block for the real command, hence the
        // complex one alone gets this case. S is a complex array here and the general text is
        // expected; a real array with such a block gets the text that names sortivaf_r.
        cases.push_back({"S_2_1_complex", 0, [&] { return with_entry(valid(cmd, 0), 1, 0.5); },
                         s_error});
        // The real part at (2,1) stays zero, so a check that looks at real parts alone would
        // accept this S.
        cases.push_back({"S_imaginary_2_1", 0,
                         [&] { return with_entry(valid(cmd, 0), 1, 0.5, true); }, s_error});
        cases.push_back({"T_imaginary_3_2", 1,
                         [&] { return with_entry(valid(cmd, 1), 6, tiny, true); },
                         not_triangular_t});
    }
    return cases;
}

class InputCheck : public HostTest,
                   public ::testing::WithParamInterface<std::tuple<command, bad_input>> {};

// The inputs are built afresh and differ from a valid set in one place, so the error can come from
// nothing else. A created count of 0 shows that the checks run before the first output is made,
// not that outputs were made and then destroyed.
TEST_P(InputCheck, RaisesAClearErrorAndCreatesNothing) {
    const command& cmd = std::get<0>(GetParam());
    const bad_input& c = std::get<1>(GetParam());
    standin::plugin p(plugin_path(cmd));
    auto in = valid_inputs(cmd, n);
    in[c.input] = c.make();
    const auto r = p.call(4, handles(in));
    EXPECT_TRUE(rejected_cleanly(r, c.error));
    EXPECT_EQ(r.created, 0u);
    EXPECT_TRUE(r.warnings.empty());
}

std::vector<std::tuple<command, bad_input>> all_cases() {
    std::vector<std::tuple<command, bad_input>> all;
    // The reference matters: the lambdas in the tables keep referring to this command until the
    // tests run. all_commands lives as long as the program, whereas a copy local to the loop would
    // be gone by then.
    for (const command& cmd : all_commands)
        for (auto& c : cmd.min_inputs == 3 ? qz_cases(cmd) : reordering_cases(cmd))
            all.emplace_back(cmd, c);
    return all;
}

INSTANTIATE_TEST_SUITE_P(Commands, InputCheck, ::testing::ValuesIn(all_cases()),
                         [](const auto& p) {
                             // GoogleTest accepts only unique names of letters, digits and
                             // underscores, which is why the label for 0.9 is ILST_0_9.
                             return std::string(std::get<0>(p.param).name) + "_" +
                                    std::get<1>(p.param).label;
                         });

// The complex command given the real Schur form of a pair with complex
// eigenvalues: LAPACK's complex step would return a pair that no longer
// factors A and B; the error points to the real command, which moves it.
TEST_F(HostTest, SortivafRefusesARealSchurFormAndSortivafRMovesIt) {
    // Column by column, A = [1 2 0; -3 1 0; 0 0 5]. With B below, the leading 2 x 2 part gives x^2
    // - 2.3 x + 7 = 0, whose discriminant 5.29 - 28 is negative, hence a complex pair; the last
    // row gives the real eigenvalue 5.
    const std::vector<double> a0 = {1, -3, 0, 2, 1, 0, 0, 0, 5};
    const std::vector<double> b0 = {1, 0, 0, 0.1, 1, 0, 0.1, 0.1, 1};
    standin::plugin qz(plugin_path(pelluxreal_cmd));
    const auto a = array::real({3, 3}, a0), b = array::real({3, 3}, b0);
    const auto stake = array::scalar(inf);
    auto form = qz.call(4, {a.handle(), b.handle(), stake.handle()});
    ASSERT_FALSE(form.failed) << form.error;
    // Entry 1 is S(2,1). The rest of the test relies on the block being in rows 1 and 2, with the
    // eigenvalue 5 in row 3.
    ASSERT_NE(form.output(0).re()[1], 0.0) << "no 2 x 2 block in S";
    std::vector<standin::array> in;
    // The outputs are copied into the new input list before the result is released.
    for (std::size_t k = 0; k < 4; ++k) in.push_back(form.output(k));
    form.release();
    // IFST = 3 and ILST = 1 ask for the single row to be moved up past the whole 2 x 2 block.
    in.push_back(array::scalar(3));
    in.push_back(array::scalar(1));

    standin::plugin complex_cmd(plugin_path(sortivaf_cmd));
    const auto refused = complex_cmd.call(4, handles(in));
    EXPECT_TRUE(rejected_cleanly(refused,
                                 "S must be upper triangular; with its 2 x 2 diagonal blocks it "
                                 "is a real generalized Schur form, which sortivaf_r takes."));
    EXPECT_EQ(refused.created, 0u);

    standin::plugin real_cmd(plugin_path(sortivaf_r_cmd));
    const auto moved = real_cmd.call(4, handles(in));
    ASSERT_FALSE(moved.failed) << moved.error;
    EXPECT_TRUE(moved.warnings.empty());
    const auto part = [&](std::size_t k) { return moved.output(k).re().data(); };
    // Outputs come as S, T, Q, Z, so parts 2 and 3 are Q and Z. The same Q and Z must reproduce A
    // with S and B with T.
    EXPECT_LT(measures::factor_residual(a0.data(), part(2), part(0), part(3), 3), 10.0);
    EXPECT_LT(measures::factor_residual(b0.data(), part(2), part(1), part(3), 3), 10.0);
    EXPECT_EQ(moved.output(0).re()[1], 0.0) << "the real eigenvalue 5 leads";
    // The eigenvalue is the ratio of the diagonal entries of S and T; neither entry alone has to
    // be 5.
    EXPECT_NEAR(moved.output(0).re()[0] / moved.output(1).re()[0], 5.0, 1e-13);
}

// An empty pair has no row to move.
TEST_F(HostTest, ReorderingAnEmptyPairIsAnError) {
    // With N = 0 the range from 1 to N holds no number, so even IFST = 1 is wrong and a text of
    // its own is expected.
    for (const command& cmd : {sortivaf_cmd, sortivaf_r_cmd}) {
        standin::plugin p(plugin_path(cmd));
        const auto empty = array::zeros({0, 0});
        const auto one = array::scalar(1);
        const auto r = p.call(4, {empty.handle(), empty.handle(), empty.handle(), empty.handle(),
                                  one.handle(), one.handle()});
        EXPECT_TRUE(rejected_cleanly(r, "IFST must name a row, but the pair is empty."))
            << cmd.name;
    }
}

}  // namespace
}  // namespace host_tests
