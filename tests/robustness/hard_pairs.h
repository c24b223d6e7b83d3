// Real pairs (A, B) that push LAPACK: singular B, singular pencils, entries
// near the underflow and overflow thresholds, and eigenvalue clusters at the
// stake.  A case is a light description; its pair is made when a test runs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace hard {

struct pair {
    int n = 0;
    std::vector<double> a, b;  // column-major, n x n
};

// The status of a QZ command on a pair, by the driver's INFO.
enum class status {
    ordered,            // 0
    qz_failed,          // 1 .. N+1
    not_leading,        // N+2: the check pass found a selected eigenvalue after one that is not
    reordering_failed,  // N+3: the reordering refused a swap, and the order came out right
};

// What one command family (pellux with sortivaf, or pelluxreal with
// sortivaf_r) reports on a pair.
struct expected {
    // The QZ driver's status: one, or two where the LAPACK build decides:
    // ordered or not_leading where eigenvalues lie within rounding of the
    // stake (the order of the BLAS's sums, its thread count, decides on which
    // side); reordering_failed or not_leading after a refused swap.
    std::vector<status> qz;
    // INFO itself when the QZ iteration fails.
    int qz_info = 0;
    // Whether the copy layer refuses a swap on the way, moving the last
    // block to the top and the first to the bottom of the QZ command's form.
    bool refused_up = false, refused_down = false;
    // Whether the moves may end with the eigenvalues between not arrived
    // (the warning), where they lie below the pair's backward error and the
    // LAPACK build decides where they land.
    bool may_not_arrive = false;
};

struct hard_case {
    const char* name;
    int n;
    double stake;
    pair (*make)(int n);
    // Eigenvalues that a reordering need not carry along beyond its backward
    // error: those of a singular pencil (alpha = beta = 0 up to rounding) are
    // arbitrary, and entries far below the pair's norm carry no digits.
    bool ill_posed;
    expected complex, real;
};

// The table of cases, each run through both QZ drivers.
const std::vector<hard_case>& cases();

// The binary exponent of the largest magnitude in m (0 for a zero matrix):
// residuals are measured on matrices scaled by its inverse power of two,
// where nothing overflows or underflows.
int exponent_of(const std::vector<double>& m);

}  // namespace hard
