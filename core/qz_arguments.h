// The options and argument checks that the two ordered Schur drivers share
// with ZGGES and DGGES: step 1 and step 2 of both, in their order.
#pragma once

#include <algorithm>

#include "core/lapack_api.h"

namespace qz_arguments {

struct options {
    la_int ijobvl, ijobvr;  // 1 for "N", 2 for "V", -1 for any other letter
    bool ilvsl, ilvsr;      // left / right Schur vectors wanted
    bool wantst;            // SORT is "S"
};

inline la_int job(const char& letter) {
    if (lapack::lsame(letter, "N")) return 1;
    if (lapack::lsame(letter, "V")) return 2;
    return -1;
}

inline options read(const char& jobvsl, const char& jobvsr, const char& sort) {
    options o;
    o.ijobvl = job(jobvsl);
    o.ilvsl = o.ijobvl == 2;
    o.ijobvr = job(jobvsr);
    o.ilvsr = o.ijobvr == 2;
    o.wantst = lapack::lsame(sort, "S");
    return o;
}

// INFO of the argument checks: 0, or minus the number of the first argument
// that fails.  The leading dimensions of the Schur vectors are arguments
// `ldvsl_arg` and `ldvsr_arg` (14 and 16 in the complex driver, 15 and 17 in
// the real one).
inline la_int check(const options& o, const char& sort, const la_int& n, const la_int& lda,
                    const la_int& ldb, const la_int& ldvsl, const la_int& ldvsr,
                    la_int ldvsl_arg, la_int ldvsr_arg) {
    if (o.ijobvl <= 0) return -1;
    if (o.ijobvr <= 0) return -2;
    if (!o.wantst && !lapack::lsame(sort, "N")) return -3;
    if (n < 0) return -5;
    if (lda < std::max<la_int>(1, n)) return -7;
    if (ldb < std::max<la_int>(1, n)) return -9;
    if (ldvsl < 1 || (o.ilvsl && ldvsl < n)) return -ldvsl_arg;
    if (ldvsr < 1 || (o.ilvsr && ldvsr < n)) return -ldvsr_arg;
    return 0;
}

}  // namespace qz_arguments
