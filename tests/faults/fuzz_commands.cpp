// A seeded fuzz campaign through the stand-in host: random counts, shapes,
// classes and entries for all four plug-ins.  Every call must end in a known
// error that names a real fault of the call, or in four good outputs; either
// way the host holds nothing that the plug-in created and did not hand back.
//
// Replay one case: QZ_FUZZ_SEED=<seed> QZ_FUZZ_CASE=<case> with the test's
// --gtest_filter.  QZ_FUZZ_CALLS sets the number of calls per command.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "host/commands.h"
#include "support/status_warnings.h"

namespace host_tests {
namespace {

using standin::array;
using standin::class_id;

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

const std::string count_error =
    "Wrong number of outputs and/or inputs: remember to give stake for reordering";
const std::string no_output_error = "The host could not create an output array.";
const std::vector<std::string> status_texts = {
    status_warnings::qz_failed, status_warnings::not_leading, status_warnings::reordering_failed,
    status_warnings::swap_refused, status_warnings::not_arrived};

std::uint64_t env_number(const char* name, std::uint64_t fallback) {
    const char* v = std::getenv(name);
    return v != nullptr && *v != '\0' ? std::strtoull(v, nullptr, 10) : fallback;
}

std::uint64_t splitmix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

class draw {
public:
    explicit draw(std::uint64_t seed) : gen_(seed) {}
    int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen_); }
    bool chance(double p) { return std::uniform_real_distribution<double>(0.0, 1.0)(gen_) < p; }
    double uniform() { return std::uniform_real_distribution<double>(-1.0, 1.0)(gen_); }
    template <class T>
    T pick(const std::vector<T>& from) {
        return from[static_cast<std::size_t>(between(0, static_cast<int>(from.size()) - 1))];
    }
    std::uint64_t next() { return gen_(); }

private:
    std::mt19937_64 gen_;
};

// Entries that push the checks and the numerics; the finite ones first.
const std::vector<double> special_entries = {
    -0.0,   0.0,     std::numeric_limits<double>::denorm_min(), 2.2e-310, -1e-310, 1e308, -1e308,
    1e-308, -1e-308, std::numeric_limits<double>::max(),        nan,      inf,     -inf};
const std::vector<double> finite_specials(special_entries.begin(), special_entries.end() - 3);

enum class flavour { plain, extreme, sprinkled, tiny, huge, zeros, small_integers };
const char* const flavour_names[] = {"plain", "extreme", "sprinkled", "tiny",
                                     "huge",  "zeros",   "integers"};

std::vector<double> entries(draw& d, std::size_t count, flavour f) {
    std::vector<double> v(count);
    const double scale = f == flavour::tiny ? d.pick<double>({1e-308, 1e-300, 1e-200})
                                            : d.pick<double>({1e300, 1e308, 1e200});
    for (double& x : v) switch (f) {
            case flavour::plain:
                x = d.uniform();
                break;
            case flavour::extreme:
                x = d.chance(0.15) ? d.pick(finite_specials) : d.uniform();
                break;
            case flavour::sprinkled:
                x = d.chance(0.15) ? d.pick(special_entries) : d.uniform();
                break;
            case flavour::tiny:
            case flavour::huge:
                x = d.uniform() * scale;
                break;
            case flavour::zeros:
                x = 0.0;
                break;
            case flavour::small_integers:
                x = d.between(-1, 1);
                break;
        }
    return v;
}

// In the order of standin::class_id.
const char* const class_names[] = {"double", "single", "int32", "logical",
                                   "char",   "cell",   "struct"};

std::string describe(const array& a) {
    std::ostringstream os;
    os << class_names[static_cast<int>(a.type())];
    for (std::size_t k = 0; k < a.dims().size(); ++k) os << (k ? "x" : " ") << a.dims()[k];
    if (a.is_sparse()) os << " sparse";
    if (a.is_complex()) os << " complex";
    if (a.type() == class_id::double_ && !a.re().empty()) os << " first " << a.re()[0];
    return os.str();
}

// One random call: its counts, its inputs and a note of how they were made.
struct fuzz_case {
    int nlhs = 4;
    std::vector<array> inputs;
    std::size_t fail_create = 0;  // 0: the host creates every array
    std::vector<std::string> notes;
};

array other_class(draw& d, array::dims_t dims) {
    return array::of_class(d.pick<class_id>({class_id::single, class_id::int32, class_id::logical,
                                             class_id::char_, class_id::cell, class_id::struct_}),
                           std::move(dims));
}

array double_array(draw& d, const array::dims_t& dims, flavour f, bool complex) {
    std::size_t count = 1;
    for (std::size_t e : dims) count *= e;
    auto re = entries(d, count, f);
    if (!complex) return array::real(dims, std::move(re));
    // Imaginary parts: all zero now and then, which draws no warning.
    auto im = d.chance(0.3) ? std::vector<double>(count, 0.0)
                            : entries(d, count, d.chance(0.7) ? flavour::plain : f);
    return array::complex(dims, std::move(re), std::move(im));
}

// A matrix input of a call of order n: mostly n x n double, sometimes of
// another shape, class or storage.
array matrix_input(draw& d, std::size_t n, bool clean, std::string& note) {
    const bool complex = d.chance(0.3);
    if (clean || d.chance(0.6)) {
        auto f = d.chance(0.5) ? flavour::plain : static_cast<flavour>(d.between(1, 6));
        if (clean && f == flavour::sprinkled) f = flavour::extreme;
        note = flavour_names[static_cast<int>(f)];
        return double_array(d, {n, n}, f, complex);
    }
    const std::vector<array::dims_t> shapes = {{n, n + 1}, {n + 1, n}, {n + 1, n + 1}, {1, n},
                                               {n, 1},     {0, 0},     {0, n},         {n, n, 2},
                                               {n, n, 1},  {2, n, n},  {n, 0},         {1, 1}};
    const auto dims = d.pick(shapes);
    switch (d.between(0, 2)) {
        case 0:
            note = "shape";
            return double_array(d, dims, flavour::plain, complex);
        case 1: {
            note = "sparse";
            const std::size_t m = dims[0], c = dims[1];
            auto re = entries(d, m * c, flavour::small_integers);
            return complex ? array::sparse(m, c, re, entries(d, m * c, flavour::small_integers))
                           : array::sparse(m, c, re);
        }
        default:
            note = "class";
            return other_class(d, dims);
    }
}

// A stake or position input for a pair of order n.
array scalar_input(draw& d, std::size_t n, bool clean, std::string& note) {
    const double order = static_cast<double>(n);
    const std::vector<double> values = {
        nan,  inf, -inf, 1e20,  -1e20,       -1.0,        -0.5,   -0.0,  0.0,     0.5,
        0.99, 1.0, 1.5,  order, order + 0.5, order + 1.0, 1e-300, 1e300, 4.9e-324};
    double first = d.chance(0.5) ? d.pick(values) : d.between(1, std::max(1, static_cast<int>(n)));
    if (d.chance(0.1)) first = d.uniform() * (order + 2.0);  // fractional, maybe negative
    // A row in 1..n, maybe with a fraction; a stake of any value.
    if (clean)
        first = d.chance(0.3)
                    ? d.pick(values)
                    : d.between(1, std::max(1, static_cast<int>(n))) + 0.45 * (d.uniform() + 1);
    const int shape = clean ? d.pick<int>({0, 0, 0, 4, 5}) : d.chance(0.6) ? 0 : d.between(1, 5);
    note = "value";
    if (shape == 1) {
        note = "empty";
        return array::zeros(d.pick<array::dims_t>({{0, 0}, {1, 0}, {0, 3}}));
    }
    if (shape == 2) {
        note = "class";
        return other_class(d, {1, 1});
    }
    if (shape == 3) {
        note = "sparse";
        return d.chance(0.5) ? array::sparse(1, 1, {first}) : array::sparse(1, 1, {0.0});
    }
    const array::dims_t dims = shape == 4   ? array::dims_t{1, 3}
                               : shape == 5 ? array::dims_t{2, 1, 2}
                                            : array::dims_t{1, 1};
    const std::size_t count = dims.size() == 3 ? 4 : dims[1];
    std::vector<double> re = entries(d, count, flavour::plain);
    re[0] = first;
    if (!d.chance(0.2)) return array::real(dims, std::move(re));
    note += " complex";
    std::vector<double> im(count, d.chance(0.3) ? 0.0 : d.pick<double>({0.5, -2.0, nan, 1e-300}));
    return array::complex(dims, std::move(re), std::move(im));
}

bool full_2d_double(const array& a) {
    return a.type() == class_id::double_ && !a.is_sparse() && a.dims().size() == 2;
}

// Shapes an n x n double S or T as the reordering commands take it: zeros
// below the diagonal or, for a real S (quasi), below the first subdiagonal
// with 2 x 2 blocks at random rows.  Where the command reads the imaginary
// part, it is shaped too (all zero for a real S).  Now and then one entry
// spoils the form.
void shape_as_schur(draw& d, array& a, bool quasi, bool imaginary_read, std::string& note) {
    const std::size_t n = a.rows();
    const auto re = a.re();
    const auto im = imaginary_read ? a.im() : std::span<double>();
    for (std::size_t j = 0; j < n; ++j)
        for (std::size_t i = 0; i < n; ++i) {
            if (i > j) re[j * n + i] = 0.0;
            if (!im.empty() && (i > j || quasi)) im[j * n + i] = 0.0;
        }
    if (quasi)  // never two blocks in a row
        for (std::size_t j = 0; j + 1 < n; ++j)
            if (d.chance(0.3) && (j == 0 || re[(j - 1) * n + j] == 0.0))
                re[j * n + j + 1] = d.uniform();
    note += quasi ? " quasi-triangular" : " triangular";
    if (n < 2 || !d.chance(0.1)) return;
    const int j = d.between(0, static_cast<int>(n) - 2);
    const auto at = static_cast<std::size_t>(j) * n +
                    static_cast<std::size_t>(d.between(j + 1, static_cast<int>(n) - 1));
    const double v = d.pick<double>({std::numeric_limits<double>::denorm_min(), -1e-300, 0.5});
    (!im.empty() && d.chance(0.3) ? im : re)[at] = v;
    note += " spoilt";
}

fuzz_case make_case(const command& cmd, const std::vector<array>* schur_pairs, draw& d) {
    fuzz_case c;
    c.nlhs = d.chance(0.85) ? 4 : d.between(-1, 6);
    const int nrhs = d.chance(0.9)
                         ? cmd.min_inputs + (d.chance(0.2) ? d.between(1, 8 - cmd.min_inputs) : 0)
                         : d.between(0, 8);
    // A clean case has inputs of the right kinds and shapes, often a good call.
    const bool clean = d.chance(0.5);
    const std::size_t n = d.chance(0.15) ? d.between(0, 2) : d.between(0, 12);
    const int matrices = cmd.min_inputs == 3 ? 2 : 4;
    // The reordering commands get a true Schur pair half of the time.
    const bool schur = schur_pairs != nullptr && n > 0 && d.chance(0.5);
    for (int k = 0; k < nrhs; ++k) {
        std::string note;
        if (k < matrices && schur && d.chance(0.9)) {
            c.inputs.push_back(schur_pairs[n - 1][k]);
            note = "schur";
        } else if (k < matrices) {
            c.inputs.push_back(matrix_input(d, n, clean, note));
            // S and T of a reordering command: mostly a Schur form, which it
            // needs; for sortivaf now and then a real one, which it refuses.
            array& a = c.inputs.back();
            if (schur_pairs != nullptr && k < 2 && full_2d_double(a) &&
                a.dims() == array::dims_t{n, n})
                shape_as_schur(d, a, k == 0 && (!cmd.complex_outputs || d.chance(0.1)),
                               cmd.complex_outputs, note);
        } else if (k < cmd.min_inputs) {
            c.inputs.push_back(scalar_input(d, n, clean, note));
        } else {  // an input after the minimum is ignored, whatever it is
            c.inputs.push_back(d.chance(0.5) ? scalar_input(d, n, false, note)
                                             : matrix_input(d, n, false, note));
        }
        c.notes.push_back(note);
    }
    if (d.chance(0.1)) c.fail_create = d.between(1, 5);
    return c;
}

// The generalized Schur form that a reordering command takes.
enum class schur { none, complex, real };

// What the oracle knows of one command's inputs.
struct signature {
    std::vector<std::string> names;
    int matrices;
    bool reads_imaginary;            // of the matrix inputs
    std::vector<bool> imag_ignored;  // per input: a nonzero imaginary part draws a warning
    bool positions;                  // inputs after the matrices are positions, not a stake
    schur form;                      // what S and T must be
};

signature signature_of(const command& cmd) {
    if (cmd.min_inputs == 3)
        return {{"A", "B", "stake"}, 2, false, {true, true, true}, false, schur::none};
    if (cmd.complex_outputs)
        return {{"S", "T", "Q", "Z", "IFST", "ILST"},
                4,
                true,
                {false, false, false, false, true, true},
                true,
                schur::complex};
    return {{"S", "T", "Q", "Z", "IFST", "ILST"}, 4, false, std::vector<bool>(6, true), true,
            schur::real};
}

// The errors of a pair that is not the command's Schur form, after the name.
const std::string not_triangular_s =
    " must be upper triangular, with zeros below the diagonal, as in a complex generalized Schur "
    "form.";
const std::string real_form_s =
    " must be upper triangular; with its 2 x 2 diagonal blocks it is a real generalized Schur "
    "form, which sortivaf_r takes.";
const std::string not_quasi_triangular_s =
    " must be upper quasi-triangular, as in a real generalized Schur form: zeros below the first "
    "subdiagonal and no two consecutive nonzero subdiagonal entries.";
const std::string not_triangular_t =
    " must be upper triangular, with zeros below the diagonal, as in a generalized Schur form.";

// Entry (i, j) of a part of a square array; a missing part is zero.
double entry(std::span<const double> part, std::size_t n, std::size_t i, std::size_t j) {
    return part.empty() ? 0.0 : part[j * n + i];
}

bool upper_triangular(const array& a, bool imaginary) {
    const std::size_t n = a.rows();
    for (std::size_t j = 0; j < n; ++j)
        for (std::size_t i = j + 1; i < n; ++i)
            if (entry(a.re(), n, i, j) != 0.0 || (imaginary && entry(a.im(), n, i, j) != 0.0))
                return false;
    return true;
}

// Of the real part: 1 x 1 and 2 x 2 diagonal blocks, nothing else below the diagonal.
bool upper_quasi_triangular(const array& a) {
    const std::size_t n = a.rows();
    for (std::size_t j = 0; j < n; ++j)
        for (std::size_t i = j + 1; i < n; ++i) {
            const bool block = i == j + 1 && (j == 0 || entry(a.re(), n, j, j - 1) == 0.0);
            if (!block && entry(a.re(), n, i, j) != 0.0) return false;
        }
    return true;
}

bool real_valued(const array& a) {
    return std::all_of(a.im().begin(), a.im().end(), [](double x) { return x == 0.0; });
}

bool all_finite(std::span<const double> v) {
    return std::all_of(v.begin(), v.end(), [](double x) { return std::isfinite(x); });
}

bool finite_read(const array& a, bool imaginary) {
    return all_finite(a.re()) && (!imaginary || all_finite(a.im()));
}

bool nonempty_full_double(const array& a) {
    return a.type() == class_id::double_ && !a.is_sparse() && a.numel() > 0;
}

// The judge of one call: which inputs are at fault, and whether an error
// text names a fault that the call really has.
class oracle {
public:
    oracle(const signature& sig, const fuzz_case& c) : sig_(sig), c_(c) {
        count_ok_ = c.nlhs == 4 && c.inputs.size() >= sig.names.size();
        if (!count_ok_) return;
        order_ = c.inputs[0].rows();
        for (std::size_t k = 0; k < sig.names.size(); ++k)
            if (!valid(k)) inputs_ok_ = false;
        if (inputs_ok_ && sig.form != schur::none && !schur_form()) inputs_ok_ = false;
    }

    bool count_ok() const { return count_ok_; }
    bool inputs_ok() const { return count_ok_ && inputs_ok_; }
    std::size_t order() const { return order_; }

    // Why `text` is not a fair error for this call; nothing when it is.
    std::optional<std::string> unfair(const std::string& text) const {
        if (text == count_error) {
            if (count_ok_) return "the count error for good counts";
            return std::nullopt;
        }
        if (!count_ok_) return "bad counts, but not the count error";
        if (text == no_output_error) {
            if (inputs_ok_ && c_.fail_create >= 1 && c_.fail_create <= 4) return std::nullopt;
            return "a creation error that the host did not cause";
        }
        const auto space = text.find(' ');
        const std::string name = text.substr(0, space);
        const auto it = std::find(sig_.names.begin(), sig_.names.end(), name);
        if (space == std::string::npos || it == sig_.names.end()) return "an unknown error text";
        const std::size_t k = static_cast<std::size_t>(it - sig_.names.begin());
        const std::string rest = text.substr(space);
        const array& a = c_.inputs[k];
        const bool matrix = static_cast<int>(k) < sig_.matrices;
        bool fair = false;
        if (matrix) {
            if (rest == " must be a full 2-D double matrix.")
                fair = !full_2d_double(a);
            else if (rest == " must be square.")
                fair = k == 0 && full_2d_double(a) && a.rows() != a.cols();
            else if (rest == " must not contain Inf or NaN.")
                fair = full_2d_double(a) && !finite_read(a, sig_.reads_imaginary);
            else if (rest == " must have the size of " + sig_.names[0] + ".")
                fair = k > 0 && full_2d_double(a) && !(a.rows() == order_ && a.cols() == order_);
            else if (rest == not_triangular_s)
                fair = k == 0 && sig_.form == schur::complex && valid(0) &&
                       !upper_triangular(a, true) && !(valid(1) && real_form_given());
            else if (rest == real_form_s)
                fair = k == 0 && sig_.form == schur::complex && valid(0) && valid(1) &&
                       !upper_triangular(a, true) && real_form_given();
            else if (rest == not_quasi_triangular_s)
                fair = k == 0 && sig_.form == schur::real && valid(0) && !upper_quasi_triangular(a);
            else if (rest == not_triangular_t)
                fair = k == 1 && sig_.form != schur::none && valid(1) &&
                       !upper_triangular(a, sig_.reads_imaginary);
            else
                return "an unknown error text";
        } else {
            if (rest == " must be a non-empty full double array.")
                fair = !nonempty_full_double(a);
            else if (sig_.positions && rest == " must name a row, but the pair is empty.")
                fair = nonempty_full_double(a) && order_ == 0;
            else if (sig_.positions &&
                     rest == " must be a row number from 1 to " + std::to_string(order_) + ".")
                fair = nonempty_full_double(a) && order_ > 0 && !in_rows(a.re()[0]);
            else
                return "an unknown error text";
        }
        if (!fair) return "names a fault that " + name + " does not have";
        return std::nullopt;
    }

    // The warnings that a good call must give, in order, before any status warning.
    std::vector<std::string> imaginary_warnings() const {
        std::vector<std::string> w;
        for (std::size_t k = 0; k < sig_.names.size(); ++k) {
            const auto im = c_.inputs[k].im();
            if (sig_.imag_ignored[k] &&
                std::any_of(im.begin(), im.end(), [](double x) { return x != 0.0; }))
                w.push_back("The imaginary part of " + sig_.names[k] + " is ignored.");
        }
        return w;
    }

    // Finite and well scaled: the outputs must then be finite too.
    bool tame() const {
        for (int k = 0; k < sig_.matrices; ++k) {
            const array& a = c_.inputs[static_cast<std::size_t>(k)];
            for (auto part : {a.re(), sig_.reads_imaginary ? a.im() : std::span<const double>()})
                for (double x : part)
                    if (!(std::fabs(x) <= 1e150)) return false;
        }
        return true;
    }

private:
    // S and T as the command takes them.
    bool schur_form() const {
        const array& s = c_.inputs[0];
        const array& t = c_.inputs[1];
        return (sig_.form == schur::complex ? upper_triangular(s, true)
                                            : upper_quasi_triangular(s)) &&
               upper_triangular(t, sig_.reads_imaginary);
    }

    // A real generalized Schur form, the real command's input.
    bool real_form_given() const {
        const array& s = c_.inputs[0];
        const array& t = c_.inputs[1];
        return real_valued(s) && upper_quasi_triangular(s) && real_valued(t) &&
               upper_triangular(t, false);
    }

    bool in_rows(double v) const {
        const double t = std::trunc(v);
        return t >= 1.0 && t <= static_cast<double>(order_);
    }

    bool valid(std::size_t k) const {
        const array& a = c_.inputs[k];
        if (static_cast<int>(k) < sig_.matrices)
            return full_2d_double(a) && a.rows() == order_ && a.cols() == order_ &&
                   finite_read(a, sig_.reads_imaginary);
        if (!nonempty_full_double(a)) return false;
        return !sig_.positions || (order_ > 0 && in_rows(a.re()[0]));
    }

    const signature& sig_;
    const fuzz_case& c_;
    bool count_ok_ = false;
    bool inputs_ok_ = true;
    std::size_t order_ = 0;
};

bool known_warning(const std::string& w) {
    return std::find(status_texts.begin(), status_texts.end(), w) != status_texts.end() ||
           (w.rfind("The imaginary part of ", 0) == 0 && w.size() > 34 &&
            w.compare(w.size() - 12, 12, " is ignored.") == 0);
}

// An error text with the order it names written as N, so that texts differing
// only in the order count as one.
std::string pattern_of(const std::string& text) {
    const std::string row = "from 1 to ";
    const auto at = text.find(row);
    return at == std::string::npos ? text : text.substr(0, at + row.size()) + "N.";
}

// What went wrong with one call; empty when nothing did.
struct tally {
    std::uint64_t accepted = 0, tame = 0, faulty = 0;
    std::map<std::string, int> errors;  // by pattern
    std::map<std::string, int> warnings;
};

std::string judge(const command& cmd, const signature& sig, const fuzz_case& c,
                  standin::call_result& r, tally& seen) {
    const oracle o(sig, c);
    const bool creation_fails = c.fail_create >= 1 && c.fail_create <= 4;
    std::ostringstream bad;
    for (const auto& w : r.warnings) {
        ++seen.warnings[w];
        if (!known_warning(w)) bad << "unknown warning \"" << w << "\"; ";
    }
    if (r.failed) {
        ++seen.errors[pattern_of(r.error)];
        if (const auto why = o.unfair(r.error))
            bad << "error \"" << r.error << "\": " << *why << "; ";
        if (o.inputs_ok() && !creation_fails) bad << "good inputs rejected; ";
        const std::size_t created = r.error == no_output_error ? c.fail_create - 1 : 0;
        if (r.error != no_output_error && r.created != 0) bad << "created before its checks; ";
        if (r.error == no_output_error && r.created != created)
            bad << "created " << r.created << "; ";
        for (mxArray* slot : r.slots)
            if (slot != nullptr) bad << "a slot is set after an error; ";
        if (standin::live_arrays() != 0) bad << standin::live_arrays() << " arrays left alive; ";
        return bad.str();
    }
    if (!o.inputs_ok()) bad << "bad inputs accepted; ";
    if (o.inputs_ok() && creation_fails) bad << "a failed creation went unnoticed; ";
    if (r.created != 4) bad << "created " << r.created << " arrays; ";
    if (!bad.str().empty()) return bad.str();

    ++seen.accepted;
    if (o.tame()) ++seen.tame;
    const std::size_t n = o.order();
    for (std::size_t k = 0; k < 4; ++k) {
        const array& out = r.output(k);  // misuse unless a live array of the plug-in
        for (std::size_t j = 0; j < k; ++j)
            if (r.slots[j] == r.slots[k])
                bad << "outputs " << j + 1 << " and " << k + 1 << " are one array; ";
        if (out.type() != class_id::double_ || out.is_sparse() ||
            out.dims() != array::dims_t{n, n} || out.is_complex() != cmd.complex_outputs)
            bad << "output " << k + 1 << " is " << describe(out) << "; ";
        else if (o.tame() && !(finite_read(out, true)))
            bad << "output " << k + 1 << " is not finite; ";
    }
    const auto expected = o.imaginary_warnings();
    const bool status_ok = r.warnings.size() == expected.size() ||
                           (r.warnings.size() == expected.size() + 1 &&
                            std::find(status_texts.begin(), status_texts.end(),
                                      r.warnings.back()) != status_texts.end());
    if (!status_ok || !std::equal(expected.begin(), expected.end(), r.warnings.begin()))
        bad << "warnings differ from the ignored imaginary parts; ";
    r.release();
    if (standin::live_arrays() != 0)
        bad << standin::live_arrays() << " arrays left alive after release; ";
    return bad.str();
}

std::string describe(const fuzz_case& c) {
    std::ostringstream os;
    os << "nlhs " << c.nlhs << ", nrhs " << c.inputs.size();
    if (c.fail_create != 0) os << ", creation " << c.fail_create << " fails";
    for (std::size_t k = 0; k < c.inputs.size(); ++k)
        os << "\n    input " << k + 1 << ": " << describe(c.inputs[k]) << " (" << c.notes[k] << ")";
    return os.str();
}

class Fuzz : public HostTest, public ::testing::WithParamInterface<command> {};

TEST_P(Fuzz, EveryCallEndsInAFairErrorOrFourGoodOutputs) {
    const command& cmd = GetParam();
    const signature sig = signature_of(cmd);
    const std::uint64_t seed = env_number("QZ_FUZZ_SEED", 20240611);
    const std::uint64_t calls = env_number("QZ_FUZZ_CALLS", 5000);
    const char* only = std::getenv("QZ_FUZZ_CASE");
    const bool one = only != nullptr && *only != '\0';
    const std::uint64_t first = one ? env_number("QZ_FUZZ_CASE", 0) : 0;
    const std::uint64_t last = one ? first + 1 : calls;

    // Schur pairs of orders 1..12 for the reordering commands.
    std::vector<std::vector<array>> pairs;
    if (cmd.min_inputs == 6)
        for (int n = 1; n <= 12; ++n) pairs.push_back(valid_inputs(cmd, n, 77 + n));

    standin::plugin p(plugin_path(cmd));
    tally seen;
    for (std::uint64_t k = first; k < last; ++k) {
        draw d(splitmix(seed ^ splitmix(k * 4 + static_cast<std::uint64_t>(cmd.min_inputs +
                                                                           cmd.complex_outputs))));
        const fuzz_case c = make_case(cmd, pairs.empty() ? nullptr : pairs.data(), d);
        std::vector<array> before(c.inputs.begin(), c.inputs.end());
        std::string wrong;
        try {
            if (c.fail_create != 0) standin::fail_create(c.fail_create);
            auto r = p.call(c.nlhs, handles(c.inputs));
            wrong = judge(cmd, sig, c, r, seen);
        } catch (const std::exception& e) {
            wrong = std::string("the host saw ") + e.what();
        }
        for (std::size_t j = 0; j < c.inputs.size(); ++j)
            if (!same_bits(c.inputs[j], before[j]))
                wrong += "input " + std::to_string(j + 1) + " changed; ";
        if (!wrong.empty()) {
            if (++seen.faulty <= 20)
                ADD_FAILURE() << cmd.name << " case " << k << " (replay: QZ_FUZZ_SEED=" << seed
                              << " QZ_FUZZ_CASE=" << k << "): " << wrong << "\n  " << describe(c);
            standin::reset();
        }
    }
    std::cout << cmd.name << ": " << last - first << " calls, " << seen.accepted << " accepted ("
              << seen.tame << " with finite, well-scaled inputs), " << seen.faulty
              << " faulty; errors seen:\n";
    for (const auto& [text, count] : seen.errors)
        std::cout << "  " << count << "  " << text << "\n";
    std::cout << "warnings seen:\n";
    for (const auto& [text, count] : seen.warnings)
        std::cout << "  " << count << "  " << text << "\n";
}

std::string command_name(const ::testing::TestParamInfo<command>& p) { return p.param.name; }

INSTANTIATE_TEST_SUITE_P(Commands, Fuzz, ::testing::ValuesIn(all_commands), command_name);

}  // namespace
}  // namespace host_tests
