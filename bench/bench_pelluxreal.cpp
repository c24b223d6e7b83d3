// pelluxreal against DGGES called directly: the same pair copied into S and
// T on both sides, DGGES with the workspace its own query asks for, and the
// same threshold rule.
#include "bench/direct.h"
#include "bench/problems.h"
#include "pelluxreal/pelluxreal.h"

const char* const bench::layer = "pelluxreal";

namespace {

using problem = bench::qz_problem<double>;

std::shared_ptr<problem> make_problem(la_int n) {
    return std::make_shared<problem>(n, 3000, pelluxreal, direct::dgges);
}

}  // namespace

void bench::register_sides(const std::vector<la_int>& orders) {
    add_orders<problem>(layer, orders, qz_pairs, make_problem);
}

std::function<void()> bench::prepare_call(la_int n) { return our_call(make_problem(n)); }

bench::prescribed bench::prescribed_storage(la_int n) {
    // ALPHAR, ALPHAI, BETA, BWORK, and WORK of the length DGGES asks for (the
    // one-element WORK of the query is gone before it is obtained); the
    // caller holds S, T, Q, Z.
    auto p = make_problem(n);
    const la_int lwork =
        direct::dgges_workspace(n, p->s.data(), p->t.data(), p->q.data(), p->z.data());
    const std::int64_t work = n * static_cast<std::int64_t>(3 * sizeof(double) +
                                                            sizeof(la_logical)) +
                              std::int64_t{lwork} * static_cast<std::int64_t>(sizeof(double));
    return {work, 4 * square(n) * static_cast<std::int64_t>(sizeof(double))};
}
