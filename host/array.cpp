// The host arrays: what tests make and what every handle of a plug-in names.
#include <stdexcept>
#include <utility>

#include "host/standin.h"

namespace standin {
namespace {

// At least two dimensions and no trailing singletons beyond the second, the
// form in which a host reports an array's size.
array::dims_t host_dims(array::dims_t dims) {
    while (dims.size() < 2) dims.push_back(1);
    while (dims.size() > 2 && dims.back() == 1) dims.pop_back();
    return dims;
}

// The product of the dimensions after the first; std::length_error when it,
// or the element count, overflows.
std::size_t columns(const array::dims_t& dims) {
    std::size_t cols = 1;
    std::size_t count = 0;
    for (std::size_t k = 1; k < dims.size(); ++k)
        if (__builtin_mul_overflow(cols, dims[k], &cols))
            throw std::length_error("standin: array dimensions overflow");
    if (__builtin_mul_overflow(dims[0], cols, &count))
        throw std::length_error("standin: array dimensions overflow");
    return cols;
}

void expect_count(const std::vector<double>& data, std::size_t count, const char* what) {
    if (data.size() != count)
        throw std::invalid_argument(std::string("standin: ") + what +
                                    " data does not match the array's element count");
}

// The data as the array keeps it: exactly as many doubles as it holds, so
// that a read past them is caught.
std::vector<double> exact(std::vector<double> data) {
    data.shrink_to_fit();
    return data;
}

}  // namespace

array::array(class_id type, dims_t dims, bool sparse, bool complex)
    : type_(type),
      dims_(host_dims(std::move(dims))),
      cols_(columns(dims_)),
      sparse_(sparse),
      complex_(complex) {}

array array::real(dims_t dims, std::vector<double> re) {
    array a(class_id::double_, std::move(dims), false, false);
    expect_count(re, a.numel(), "real");
    a.re_ = exact(std::move(re));
    return a;
}

array array::complex(dims_t dims, std::vector<double> re, std::vector<double> im) {
    array a(class_id::double_, std::move(dims), false, true);
    expect_count(re, a.numel(), "real");
    expect_count(im, a.numel(), "imaginary");
    a.re_ = exact(std::move(re));
    a.im_ = exact(std::move(im));
    return a;
}

array array::zeros(dims_t dims, mxComplexity complexity) {
    array a(class_id::double_, std::move(dims), false, complexity == mxCOMPLEX);
    a.re_.assign(a.numel(), 0.0);
    if (a.complex_) a.im_.assign(a.numel(), 0.0);
    return a;
}

array array::scalar(double value) { return real({1, 1}, {value}); }

array array::sparse(std::size_t m, std::size_t n, std::vector<double> re,
                    std::vector<double> im) {
    array a(class_id::double_, {m, n}, true, !im.empty());
    expect_count(re, a.numel(), "real");
    if (a.complex_) expect_count(im, a.numel(), "imaginary");
    for (std::size_t k = 0; k < re.size(); ++k) {
        const double imag = a.complex_ ? im[k] : 0.0;
        if (re[k] == 0.0 && imag == 0.0) continue;
        a.re_.push_back(re[k]);
        if (a.complex_) a.im_.push_back(imag);
    }
    a.re_ = exact(std::move(a.re_));
    a.im_ = exact(std::move(a.im_));
    return a;
}

array array::of_class(class_id type, dims_t dims) {
    if (type == class_id::double_)
        throw std::invalid_argument("standin: of_class makes arrays of other classes");
    return array(type, std::move(dims), false, false);
}

const array& view(const mxArray* a) {
    if (a == nullptr) throw misuse("standin: a null array handle");
    return *static_cast<const array*>(a);
}

}  // namespace standin
