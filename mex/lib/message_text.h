// A message of the bridge as the host takes it: terminated, and kept on the
// stack, since the host's error call does not return and may not unwind.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace bridge {

struct message_text {
    char text[512];
    message_text(const char* s, std::size_t len) {
        const std::size_t n = std::min(len, sizeof text - 1);
        std::memcpy(text, s, n);
        text[n] = '\0';
    }
};

}  // namespace bridge
