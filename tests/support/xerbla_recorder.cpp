/*
 * Keeps one process-wide record that the error handler fills and reset() clears before the call
 * under test.
 */
#include "support/xerbla_recorder.h"

namespace {
xerbla_recorder::record recorded;
}

namespace xerbla_recorder {
void reset() { recorded = record{}; }
const record& last() { return recorded; }
}  // namespace xerbla_recorder

extern "C" void xerbla_(const char* srname, const lapack_int* info, std::size_t len) {
    ++recorded.calls;
    // The length comes separately, as Fortran strings have no terminator.
    recorded.routine.assign(srname, len);
    recorded.argument = *info;
}
