// sortiva_4g against one ZTGEXC call on a copy of the pair (the call works in
// place, so a caller who keeps the input copies it first), for two moves:
// "short", row 2 to row 1 (one swap: the copies dominate), and "long", row N
// to row 1 (N - 1 swaps).
//
// The pair is a synthetic complex Schur form: random upper triangular S and T
// (T's diagonal kept away from 0) and random Q and Z.  ZTGEXC's work does not
// depend on Q and Z being unitary, and a QZ of order 1000 takes a minute.
#include <cmath>

#include "bench/direct.h"
#include "bench/problems.h"
#include "sortivaf/sortiva.h"

const char* const bench::layer = "sortiva_4g";

namespace {

using problem = bench::move_problem<la_complex>;

std::vector<la_complex> random_complex(la_int n, std::uint64_t seed) {
    const std::vector<double> re = bench::random_matrix(n, seed);
    const std::vector<double> im = bench::random_matrix(n, seed + 1);
    std::vector<la_complex> m(bench::square(n));
    for (std::int64_t k = 0; k < bench::square(n); ++k) m[k] = la_complex(re[k], im[k]);
    return m;
}

// Zeros below the diagonal, and a diagonal of modulus at least `floor`.
void make_triangular(std::vector<la_complex>& m, la_int n, double floor) {
    for (la_int j = 0; j < n; ++j) {
        for (la_int i = j + 1; i < n; ++i) m[j * std::int64_t{n} + i] = 0.0;
        la_complex& d = m[j * std::int64_t{n} + j];
        if (std::abs(d) < floor) d += floor;
    }
}

std::shared_ptr<problem> make_problem(la_int n, la_int from, la_int to) {
    auto p = std::make_shared<problem>(n, from, to, sortiva_4g, direct::ztgexc);
    p->s = random_complex(n, 5000 + n);
    p->t = random_complex(n, 6000 + n);
    p->q = random_complex(n, 7000 + n);
    p->z = random_complex(n, 8000 + n);
    make_triangular(p->s, n, 0.0);
    make_triangular(p->t, n, 1.0);
    return p;
}

}  // namespace

void bench::register_sides(const std::vector<la_int>& orders) {
    add_moves<problem>(orders, make_problem);
}

std::function<void()> bench::prepare_call(la_int n) { return our_call(make_problem(n, n, 1)); }

bench::prescribed bench::prescribed_storage(la_int n) {
    // The four work copies; the caller holds the inputs and S2, T2, Q2, Z2.
    const std::int64_t bytes = 4 * square(n) * static_cast<std::int64_t>(sizeof(la_complex));
    return {bytes, bytes};
}
