// pellux against ZGGES called directly: the same real pair copied into
// complex arrays on both sides, the same workspace (LWORK = 2N) and the same
// threshold rule, so that both sides do the same LAPACK work.
#include "bench/direct.h"
#include "bench/problems.h"
#include "pellux/pellux.h"

const char* const bench::layer = "pellux";

namespace {

using problem = bench::qz_problem<la_complex>;

std::shared_ptr<problem> make_problem(la_int n) {
    return std::make_shared<problem>(n, 1000, pellux, direct::zgges);
}

}  // namespace

void bench::register_sides(const std::vector<la_int>& orders) {
    add_orders<problem>(layer, orders, qz_pairs, make_problem);
}

std::function<void()> bench::prepare_call(la_int n) { return our_call(make_problem(n)); }

bench::prescribed bench::prescribed_storage(la_int n) {
    // ALPHA, BETA, WORK (2N), RWORK (8N), BWORK; the caller holds S, T, Q, Z.
    const std::int64_t work = n * static_cast<std::int64_t>(sizeof(la_complex) * (1 + 1 + 2) +
                                                            sizeof(double) * 8 +
                                                            sizeof(la_logical));
    return {work, 4 * square(n) * static_cast<std::int64_t>(sizeof(la_complex))};
}
