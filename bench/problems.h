// The two kinds of benchmarked call, for complex and real elements alike: a
// QZ layer against its direct driver call on a seeded random pair, and a
// reordering layer against its direct move on a copy of a Schur form.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/harness.h"

namespace bench {

inline std::int64_t square(la_int n) { return static_cast<std::int64_t>(n) * n; }

// A QZ layer (pellux, pelluxreal) and the direct call it follows.
template <class E>
struct qz_problem {
    using layer_call = la_int (*)(const double*, const double*, const double*, const la_int&,
                                  E*, E*, E*, E*);
    using direct_call = la_int (*)(la_int, const double*, const double*, double, E*, E*, E*,
                                   E*);

    la_int n;
    layer_call layer_fn;
    direct_call direct_fn;
    std::vector<double> a, b;
    std::vector<E> s, t, q, z;

    qz_problem(la_int order, std::uint64_t seed, layer_call l, direct_call d)
        : n(order),
          layer_fn(l),
          direct_fn(d),
          a(random_matrix(n, seed + n)),
          b(random_matrix(n, seed + 1000 + n)),
          s(square(n)),
          t(square(n)),
          q(square(n)),
          z(square(n)) {}

    la_int ours() {
        const double value = stake;
        return layer_fn(a.data(), b.data(), &value, n, s.data(), t.data(), q.data(), z.data());
    }
    la_int direct() {
        return direct_fn(n, a.data(), b.data(), stake, s.data(), t.data(), q.data(), z.data());
    }
};

// A reordering layer (sortiva_4g, sortiva_r_4g) and the direct move it makes,
// on a Schur form (S, T, Q, Z) that the caller sets up.
template <class E>
struct move_problem {
    using layer_call = la_int (*)(const E*, const E*, const E*, const E*, const double*,
                                  const double*, const la_int&, E*, E*, E*, E*);
    using direct_call = la_int (*)(la_int, const E*, const E*, const E*, const E*, la_int,
                                   la_int, E*, E*, E*, E*);

    la_int n;
    double ifst, ilst;
    layer_call layer_fn;
    direct_call direct_fn;
    std::vector<E> s, t, q, z;          // the input form
    std::vector<E> ws, wt, wq, wz;      // the direct call's copy
    std::vector<E> s2, t2, q2, z2;      // our results

    move_problem(la_int order, la_int from, la_int to, layer_call l, direct_call d)
        : n(order),
          ifst(from),
          ilst(to),
          layer_fn(l),
          direct_fn(d),
          s(square(n)),
          t(square(n)),
          q(square(n)),
          z(square(n)),
          ws(square(n)),
          wt(square(n)),
          wq(square(n)),
          wz(square(n)),
          s2(square(n)),
          t2(square(n)),
          q2(square(n)),
          z2(square(n)) {}

    la_int ours() {
        return layer_fn(s.data(), t.data(), q.data(), z.data(), &ifst, &ilst, n, s2.data(),
                        t2.data(), q2.data(), z2.data());
    }
    la_int direct() {
        return direct_fn(n, s.data(), t.data(), q.data(), z.data(), static_cast<la_int>(ifst),
                         static_cast<la_int>(ilst), ws.data(), wt.data(), wq.data(),
                         wz.data());
    }
};

// Pairs per order, an even number (whole blocks): enough for a stable
// median, within about a minute per order for the QZ layers and a few
// seconds for the moves.
inline int qz_pairs(la_int n) {
    if (n <= 10) return 2000;
    if (n <= 50) return 300;
    if (n <= 100) return 60;
    if (n <= 200) return 20;
    return 6;
}
inline int move_pairs(la_int n) {
    if (n <= 100) return 2000;
    if (n <= 200) return 500;
    if (n <= 500) return 100;
    return 30;
}

// Registers the pair benchmark of `name` at each order, on the problem that
// `make` builds for it; a nonzero INFO of the direct call is reported once,
// since a failed QZ or a refused swap cuts the work of both sides short.
template <class Problem>
void add_orders(const std::string& name, const std::vector<la_int>& orders,
                int (*pairs)(la_int), std::function<std::shared_ptr<Problem>(la_int)> make) {
    for (la_int n : orders)
        add(name, n, pairs(n), [name, n, make] {
            std::shared_ptr<Problem> p = make(n);
            if (p->direct() != 0)
                std::fprintf(stderr, "\n%s: the direct call reports INFO != 0 at N = %d\n",
                             name.c_str(), static_cast<int>(n));
            return sides{[p] { p->ours(); }, [p] { p->direct(); }};
        });
}

// Registers the two moves of a reordering layer on the forms that `make`
// builds: "short", row 2 to row 1 (one swap), and "long", row N to row 1.
template <class Problem>
void add_moves(const std::vector<la_int>& orders,
               std::shared_ptr<Problem> (*make)(la_int n, la_int ifst, la_int ilst)) {
    add_orders<Problem>(std::string(layer) + "/short", orders, move_pairs,
                        [make](la_int n) { return make(n, 2, 1); });
    add_orders<Problem>(std::string(layer) + "/long", orders, move_pairs,
                        [make](la_int n) { return make(n, n, 1); });
}

// One call of our side of a problem, for the peak-memory program.
template <class Problem>
std::function<void()> our_call(std::shared_ptr<Problem> p) {
    return [p] { p->ours(); };
}

}  // namespace bench
