// The stand-in host as tests drive it: host arrays to hand to a plug-in, the
// loader that calls a built plug-in's entry, and what the host saw of a call.
//
// Plug-ins see only the C interface of mex.h; every handle they are given or
// create points to a standin::array.  The host is single-threaded: one call
// at a time, from the test's thread.
//
//     standin::plugin p(path);
//     const auto a = standin::array::real({2, 2}, {1, 2, 3, 4});
//     standin::call_result r = p.call(4, {a.handle()});
//     // r.failed, r.error, r.warnings, r.created, r.output(0) ...
//     EXPECT_EQ(standin::live_arrays(), r.failed ? 0u : 4u);
#pragma once

#include <cstddef>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include <mex.h>

// What a plug-in's opaque handle names: the base of every host array.
struct mx_array {};

namespace standin {

enum class class_id { double_, single, int32, logical, char_, cell, struct_ };

// A broken rule of the host: a plug-in destroyed an array it did not create,
// passed a null handle or raised an error outside a call, or a test asked for
// an output that is not there.  The loader lets it through, so the test that
// caused it fails.
struct misuse : std::logic_error {
    using std::logic_error::logic_error;
};

// A host array: its class, its dimensions and, for a double array, split
// real and imaginary storage of exactly as many doubles as it holds.
class array : public mx_array {
public:
    using dims_t = std::vector<std::size_t>;

    // Double arrays of any dimensions, empty ones too; data column-major, one
    // value per element.  Dimensions are kept as a host keeps them: at least
    // two, without trailing singleton dimensions beyond the second.
    static array real(dims_t dims, std::vector<double> re);
    static array complex(dims_t dims, std::vector<double> re, std::vector<double> im);
    static array zeros(dims_t dims, mxComplexity complexity = mxREAL);
    static array scalar(double value);
    // A sparse double matrix given by its dense column-major values.  It keeps
    // only the nonzero elements, as a host stores them: reading m x n values
    // from its data reads beyond it.
    static array sparse(std::size_t m, std::size_t n, std::vector<double> re,
                        std::vector<double> im = {});
    // An array of a class other than double, for bad inputs.  It holds no data
    // a plug-in could read: mxGetPr and mxGetPi give NULL for it.
    static array of_class(class_id type, dims_t dims);

    class_id type() const { return type_; }
    const dims_t& dims() const { return dims_; }
    std::size_t rows() const { return dims_[0]; }
    // For an N-D array the product of every dimension after the first.
    std::size_t cols() const { return cols_; }
    std::size_t numel() const { return rows() * cols_; }
    bool is_complex() const { return complex_; }
    bool is_sparse() const { return sparse_; }

    // The real and imaginary data (of a sparse array, its nonzeros); empty
    // for an array without such data.
    std::span<const double> re() const { return re_; }
    std::span<const double> im() const { return im_; }
    std::span<double> re() { return re_; }
    std::span<double> im() { return im_; }

    const mxArray* handle() const { return this; }
    mxArray* handle() { return this; }

private:
    array(class_id type, dims_t dims, bool sparse, bool complex);

    class_id type_;
    dims_t dims_;
    std::size_t cols_;
    bool sparse_;
    bool complex_;
    std::vector<double> re_;
    std::vector<double> im_;
};

// The array behind a handle; misuse for NULL.
const array& view(const mxArray* a);

// Arrays that plug-ins created through mxCreateDoubleMatrix and that are not
// destroyed yet, whether by the plug-in or by the test releasing outputs.
// The host never destroys one behind a plug-in's back, an error included.
std::size_t live_arrays();

// The k-th mxCreateDoubleMatrix (counting from 1) of the next call returns
// NULL; 0 withdraws it.  It applies to that one call and is cleared when the
// call ends.
void fail_create(std::size_t k);

// Destroys every array plug-ins left alive and withdraws a pending failure:
// a fixture's clean slate after a test that found something left behind.
void reset();

// What the host saw of one call.  It owns the arrays in the output slots and
// destroys them with itself or by release().
class call_result {
public:
    bool failed = false;                // mexErrMsgTxt ended the call
    std::string error;                  // its text
    std::vector<std::string> warnings;  // every mexWarnMsgTxt text of the call, in order
    std::size_t created = 0;            // arrays mxCreateDoubleMatrix gave in the call
    std::vector<mxArray*> slots;        // the output slots as the plug-in left them

    // The array in slot k; misuse unless it holds an array that the plug-in
    // created and that is still alive.
    const array& output(std::size_t k) const;
    // Destroys the live plug-in arrays in the slots and clears the slots.
    void release();

    call_result() = default;
    call_result(call_result&&) = default;
    call_result& operator=(call_result&& other) noexcept;
    call_result(const call_result&) = delete;
    call_result& operator=(const call_result&) = delete;
    ~call_result() { release(); }
};

// A built plug-in, opened as a shared library (RTLD_NOW | RTLD_LOCAL) and
// called through its exported mexFunction as a host calls it.  Loading or a
// missing entry throws std::runtime_error.
class plugin {
public:
    explicit plugin(std::string path);
    plugin(plugin&& other) noexcept;
    plugin& operator=(plugin&& other) noexcept;
    plugin(const plugin&) = delete;
    plugin& operator=(const plugin&) = delete;
    ~plugin() { unload(); }

    // Calls the entry with max(nlhs, 1) output slots set to NULL and exactly
    // the given inputs.  An error raised through mexErrMsgTxt ends up in the
    // result; any other exception passes through.
    call_result call(int nlhs, std::vector<const mxArray*> inputs = {});

    // Closes the library; a plug-in loaded again starts with fresh state,
    // provided nothing else holds it open (see resident()).
    void unload();
    void reload();
    bool loaded() const { return library_ != nullptr; }
    const std::string& path() const { return path_; }

    // Whether the library at `path` is still mapped into the process.
    static bool resident(const std::string& path);

private:
    using entry_t = void (*)(int, mxArray*[], int, const mxArray*[]);
    void load();

    std::string path_;
    void* library_ = nullptr;
    entry_t entry_ = nullptr;
};

}  // namespace standin
