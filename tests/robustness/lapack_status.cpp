/*
 * Puts four LAPACK routines of the executable's own in front of the linked library's. Each
 * forwards its arguments unchanged to the library's definition, then hands `info` to report(), so
 * the matrices and eigenvalues are always those of the real computation and only the status can
 * differ. The test side steers this through arm() and disarm() and reads the counters with
 * calls(); both sides meet in the atomics below.
 */
#include "lapack_status.h"

#include <dlfcn.h>

#include <atomic>
#include <cstdlib>

namespace lapack_status {
namespace {

// Must equal the number of enumerators of `routine`, whose values 0 to 3 index `counts`; a fifth
// enumerator without a larger array would write past its end.
constexpr int routines = 4;
// Holds the enumerator's value, or -1, which matches no routine; 0 would already mean zhgeqz.
std::atomic<int> armed{-1};
std::atomic<la_int> armed_info{0};
std::atomic<int> counts[routines];

void reset_counts() {
    for (auto& c : counts) c = 0;
}

// The linked library's routine of that name: the next definition after this
// executable's own.
template <class F>
F linked(const char* name) {
    // RTLD_NEXT starts the search after the object that holds this code. A default lookup could
    // find the wrapper itself, which would then call itself without end.
    void* f = dlsym(RTLD_NEXT, name);
    // A missing symbol stops the process here, before a null pointer is called.
    if (f == nullptr) std::abort();
    return reinterpret_cast<F>(f);
}

// Counts the call and, when `r` is armed, replaces the routine's status.
void report(routine r, la_int* info) {
    const int k = static_cast<int>(r);
    // Counted whether armed or not, and whatever the arguments, so a workspace query counts as a
    // call too.
    ++counts[k];
    // After arm(routine::ztgsen, 1), `armed` is 2: a ztgsen call has k = 2 and returns 1, even
    // over an error of its own, while dtgsen has k = 3 and keeps its status.
    if (armed == k) *info = armed_info;
}

}  // namespace

void arm(routine r, la_int info) {
    // Stored before `armed`, so that a call which finds its routine newly armed does not pick up
    // the previous status.
    armed_info = info;
    armed = static_cast<int>(r);
    reset_counts();
}

void disarm() {
    // `armed_info` can keep its old value, since it is read only when `armed` matches.
    armed = -1;
    reset_counts();
}

int calls(routine r) { return counts[static_cast<int>(r)]; }

}  // namespace lapack_status

using lapack_status::report;
using lapack_status::routine;

// The prototypes are lapack.h's own, so that these definitions take the place
// of the library's exactly.
extern "C" {

void LAPACK_zhgeqz_base(char const* job, char const* compq, char const* compz, lapack_int const* n,
                        lapack_int const* ilo, lapack_int const* ihi, lapack_complex_double* h,
                        lapack_int const* ldh, lapack_complex_double* t, lapack_int const* ldt,
                        lapack_complex_double* alpha, lapack_complex_double* beta,
                        lapack_complex_double* q, lapack_int const* ldq, lapack_complex_double* z,
                        lapack_int const* ldz, lapack_complex_double* work, lapack_int const* lwork,
                        double* rwork, lapack_int* info, size_t job_len, size_t compq_len,
                        size_t compz_len) {
    // Looked up once, on the first call. The type comes from this very definition, so the pointer
    // takes the same arguments, the trailing string lengths included.
    static const auto zhgeqz = lapack_status::linked<decltype(&LAPACK_zhgeqz_base)>("zhgeqz_");
    zhgeqz(job, compq, compz, n, ilo, ihi, h, ldh, t, ldt, alpha, beta, q, ldq, z, ldz, work, lwork,
           rwork, info, job_len, compq_len, compz_len);
    // Has to follow the call: the linked routine writes `info` itself and would undo the
    // replacement.
    report(routine::zhgeqz, info);
}

void LAPACK_dhgeqz_base(char const* job, char const* compq, char const* compz, lapack_int const* n,
                        lapack_int const* ilo, lapack_int const* ihi, double* h,
                        lapack_int const* ldh, double* t, lapack_int const* ldt, double* alphar,
                        double* alphai, double* beta, double* q, lapack_int const* ldq, double* z,
                        lapack_int const* ldz, double* work, lapack_int const* lwork,
                        lapack_int* info, size_t job_len, size_t compq_len, size_t compz_len) {
    static const auto dhgeqz = lapack_status::linked<decltype(&LAPACK_dhgeqz_base)>("dhgeqz_");
    dhgeqz(job, compq, compz, n, ilo, ihi, h, ldh, t, ldt, alphar, alphai, beta, q, ldq, z, ldz,
           work, lwork, info, job_len, compq_len, compz_len);
    report(routine::dhgeqz, info);
}

void LAPACK_ztgsen(lapack_int const* ijob, lapack_logical const* wantq, lapack_logical const* wantz,
                   lapack_logical const* select, lapack_int const* n, lapack_complex_double* a,
                   lapack_int const* lda, lapack_complex_double* b, lapack_int const* ldb,
                   lapack_complex_double* alpha, lapack_complex_double* beta,
                   lapack_complex_double* q, lapack_int const* ldq, lapack_complex_double* z,
                   lapack_int const* ldz, lapack_int* m, double* pl, double* pr, double* dif,
                   lapack_complex_double* work, lapack_int const* lwork, lapack_int* iwork,
                   lapack_int const* liwork, lapack_int* info) {
    static const auto ztgsen = lapack_status::linked<decltype(&LAPACK_ztgsen)>("ztgsen_");
    ztgsen(ijob, wantq, wantz, select, n, a, lda, b, ldb, alpha, beta, q, ldq, z, ldz, m, pl, pr,
           dif, work, lwork, iwork, liwork, info);
    // `m`, `pl`, `pr` and `dif` stay as the linked routine left them, even when the reported
    // status says otherwise.
    report(routine::ztgsen, info);
}

void LAPACK_dtgsen(lapack_int const* ijob, lapack_logical const* wantq, lapack_logical const* wantz,
                   lapack_logical const* select, lapack_int const* n, double* a,
                   lapack_int const* lda, double* b, lapack_int const* ldb, double* alphar,
                   double* alphai, double* beta, double* q, lapack_int const* ldq, double* z,
                   lapack_int const* ldz, lapack_int* m, double* pl, double* pr, double* dif,
                   double* work, lapack_int const* lwork, lapack_int* iwork,
                   lapack_int const* liwork, lapack_int* info) {
    // The string, the type and the enumerator passed to report() must name the same routine; the
    // compiler does not check the string.
    static const auto dtgsen = lapack_status::linked<decltype(&LAPACK_dtgsen)>("dtgsen_");
    dtgsen(ijob, wantq, wantz, select, n, a, lda, b, ldb, alphar, alphai, beta, q, ldq, z, ldz, m,
           pl, pr, dif, work, lwork, iwork, liwork, info);
    report(routine::dtgsen, info);
}

}  // extern "C"
