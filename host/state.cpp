// The host's state and what tests read and set of it between calls.
#include "host/state.h"

namespace standin {

namespace detail {

host_state& state() {
    static host_state host;
    return host;
}

bool destroy_created(const mxArray* a) { return state().created.erase(a) != 0; }

}  // namespace detail

std::size_t live_arrays() { return detail::state().created.size(); }

void fail_create(std::size_t k) { detail::state().pending_failure = k; }

void reset() {
    auto& host = detail::state();
    host.created.clear();
    host.pending_failure = 0;
}

}  // namespace standin
