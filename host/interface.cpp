// The C interface of mex.h over the host's arrays.
#include <limits>
#include <memory>
#include <new>
#include <stdexcept>

#include <mex.h>

#include "host/standin.h"
#include "host/state.h"

namespace {

using standin::array;

// A plug-in reads an input's data through a const handle and writes an
// output's through it too, as the interface allows.
double* data_of(std::span<const double> data) {
    // The choice rests on emptiness, because an empty span may still carry a non-null pointer.
    // This gives the NULL that mex.h promises, for instance from mxGetPi of a real array.
    return data.empty() ? nullptr : const_cast<double*>(data.data());
}

}  // namespace

extern "C" {

// As in the queries below, view() throws misuse on a null handle before anything is read through
// it.
size_t mxGetM(const mxArray* a) { return standin::view(a).rows(); }

size_t mxGetN(const mxArray* a) { return standin::view(a).cols(); }

size_t mxGetNumberOfDimensions(const mxArray* a) { return standin::view(a).dims().size(); }

size_t mxGetNumberOfElements(const mxArray* a) { return standin::view(a).numel(); }

bool mxIsDouble(const mxArray* a) { return standin::view(a).type() == standin::class_id::double_; }

bool mxIsSparse(const mxArray* a) { return standin::view(a).is_sparse(); }

bool mxIsComplex(const mxArray* a) { return standin::view(a).is_complex(); }

double* mxGetPr(const mxArray* a) { return data_of(standin::view(a).re()); }

double* mxGetPi(const mxArray* a) { return data_of(standin::view(a).im()); }

double mxGetNaN(void) { return std::numeric_limits<double>::quiet_NaN(); }

mxArray* mxCreateDoubleMatrix(mwSize m, mwSize n, mxComplexity complexity) {
    auto& host = standin::detail::state();
    // The count rises before the comparison, so requests number from 1: with failure 2, the first
    // succeeds, the second returns NULL and the third is served again. A failure of 0 matches no
    // request, and requests outside a call are not counted.
    if (host.in_call && ++host.create_requests == host.failure) return nullptr;
    try {
        auto a = std::make_unique<array>(array::zeros({m, n}, complexity));
        // Taken while `a` still owns the array, since the next line moves ownership into the
        // host's table.
        mxArray* handle = a->handle();
        host.created.emplace(handle, std::move(a));
        // Unlike create_requests, this counts only arrays that were really made and recorded.
        if (host.in_call) ++host.creations;
        return handle;
    } catch (const std::bad_alloc&) {
        return nullptr;
    } catch (const std::length_error&) {  // m x n overflows, or too many doubles
        return nullptr;
    }
}

void mxDestroyArray(mxArray* a) {
    if (a == nullptr) return;
    if (!standin::detail::destroy_created(a))
        throw standin::misuse(
            "standin: mxDestroyArray of an array that no plug-in created, or destroyed twice");
}

void mexErrMsgTxt(const char* text) {
    auto& host = standin::detail::state();
    // Checked first, because plugin::call is what catches raised_error.
    if (!host.in_call) throw standin::misuse("standin: mexErrMsgTxt outside a plug-in call");
    // Stored before the throw: raised_error carries no text, and unwinding may destroy the plug-in
    // buffer that `text` points into.
    host.error = text != nullptr ? text : "";
    throw standin::detail::raised_error{};
}

void mexWarnMsgTxt(const char* text) {
    standin::detail::state().warnings.emplace_back(text != nullptr ? text : "");
}

}  // extern "C"
