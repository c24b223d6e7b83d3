// sortiva_r_4g against DTGEXC called directly on a copy of the pair (its
// workspace query, then the call), for two moves: "short", the 2 x 2 block at
// rows 2-3 to row 1 (one swap: the copies dominate), and "long", the block at
// row N to row 1.
//
// The pair is a synthetic real Schur form: 1 x 1 blocks at rows 1, 4, 7, ...
// and standardized 2 x 2 blocks (T's block diagonal and positive, complex
// eigenvalues) between them, random entries above the blocks, random Q and Z.
// DTGEXC's work does not depend on Q and Z being orthogonal, and a QZ of
// order 1000 takes far longer than the moves.
#include <cmath>

#include "bench/direct.h"
#include "bench/problems.h"
#include "sortivaf_r/sortiva_r.h"

const char* const bench::layer = "sortiva_r_4g";

namespace {

using problem = bench::move_problem<double>;

// Entry (i, j), counted from 0, of an n x n column-major matrix.
double& at(std::vector<double>& m, la_int n, la_int i, la_int j) {
    return m[j * std::int64_t{n} + i];
}

// Makes the random (s, t) a real Schur form with the block pattern above.
void make_schur_form(std::vector<double>& s, std::vector<double>& t, la_int n) {
    for (la_int j = 0; j < n; ++j)
        for (la_int i = j + 1; i < n; ++i) at(s, n, i, j) = at(t, n, i, j) = 0.0;
    for (la_int i = 0; i < n; ++i) at(t, n, i, i) = 1.0 + std::fabs(at(t, n, i, i));
    for (la_int i = 1; i + 1 < n; i += 3) {
        // D^-1 * block = [a, y/d1; -w/d2, a]: eigenvalues a +- i sqrt(y w / (d1 d2)),
        // with D = diag(d1, d2), d1 > d2 > 0, T's block.
        const double d1 = at(t, n, i, i) + 1.0, d2 = at(t, n, i + 1, i + 1);
        const double a = at(s, n, i, i);
        at(t, n, i, i) = d1;
        at(t, n, i, i + 1) = 0.0;
        at(s, n, i, i) = a * d1;
        at(s, n, i + 1, i + 1) = a * d2;
        at(s, n, i, i + 1) = 1.0 + std::fabs(at(s, n, i, i + 1));
        at(s, n, i + 1, i) = -(1.0 + std::fabs(at(s, n, i + 1, i + 1)));
    }
}

std::shared_ptr<problem> make_problem(la_int n, la_int from, la_int to) {
    auto p = std::make_shared<problem>(n, from, to, sortiva_r_4g, direct::dtgexc);
    p->s = bench::random_matrix(n, 9000 + n);
    p->t = bench::random_matrix(n, 10000 + n);
    p->q = bench::random_matrix(n, 11000 + n);
    p->z = bench::random_matrix(n, 12000 + n);
    make_schur_form(p->s, p->t, n);
    return p;
}

}  // namespace

void bench::register_sides(const std::vector<la_int>& orders) {
    add_moves<problem>(orders, make_problem);
}

std::function<void()> bench::prepare_call(la_int n) { return our_call(make_problem(n, n, 1)); }

bench::prescribed bench::prescribed_storage(la_int n) {
    // The four work copies and DTGEXC's workspace of the length it asks for
    // (the one-element query workspace is gone before); the caller holds the
    // inputs and S2, T2, Q2, Z2.
    auto p = make_problem(n, n, 1);
    la_int info = 0;
    const la_int lwork = direct::dtgexc_workspace(n, p->s.data(), p->t.data(), p->q.data(),
                                                  p->z.data(), n, 1, info);
    const std::int64_t copies = 4 * square(n) * static_cast<std::int64_t>(sizeof(double));
    return {copies + std::int64_t{lwork} * static_cast<std::int64_t>(sizeof(double)), copies};
}
