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

struct hard_case {
    const char* name;
    int n;
    double stake;
    pair (*make)(int n);
    // Eigenvalues that a reordering need not carry along beyond its backward
    // error: those of a singular pencil (alpha = beta = 0 up to rounding) are
    // arbitrary, and entries far below the pair's norm carry no digits.
    bool ill_posed = false;
};

// The table of cases, each run through both QZ drivers.
const std::vector<hard_case>& cases();

// The binary exponent of the largest magnitude in m (0 for a zero matrix):
// residuals are measured on matrices scaled by its inverse power of two,
// where nothing overflows or underflows.
int exponent_of(const std::vector<double>& m);

}  // namespace hard
