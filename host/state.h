// The host's own state, shared by its C interface and its loader.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/standin.h"

namespace standin::detail {

// Thrown by mexErrMsgTxt and caught by the loader alone.  It derives from no
// standard exception, so a plug-in's handler for those cannot take it.
struct raised_error {};

struct host_state {
    // Every array that plug-ins created and have not destroyed, by handle.
    std::unordered_map<const mx_array*, std::unique_ptr<array>> created;

    bool in_call = false;
    std::size_t pending_failure = 0;  // for the next call
    std::size_t failure = 0;          // for the call in progress
    std::size_t create_requests = 0;  // mxCreateDoubleMatrix calls in this call
    std::size_t creations = 0;        // of which gave an array

    std::string error;
    std::vector<std::string> warnings;
};

host_state& state();

// Destroys an array that a plug-in created; false for any other handle.
bool destroy_created(const mxArray* a);

}  // namespace standin::detail
