/*
 * Counts non-throwing array allocations and makes the armed one return null, while tracking how
 * many arrays are still held. The replaced operators share three atomics with the control
 * functions. Arming restarts only the count, so arrays obtained earlier stay in the live total
 * until they are deleted.
 */
#include "failing_new.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace failing_new {
namespace {

std::atomic<std::size_t> armed_at{0};
std::atomic<std::size_t> count{0};
std::atomic<std::size_t> held{0};

void* held_or_null(void* p) {
    if (p != nullptr) ++held;
    return p;
}

void release(void* p) {
    if (p == nullptr) return;
    --held;
    std::free(p);
}

}  // namespace

void arm(std::size_t k) {
    armed_at = k;
    count = 0;
}

std::size_t allocations() { return count; }

bool refused() { return armed_at != 0 && count >= armed_at; }

std::size_t live() { return held; }

}  // namespace failing_new

// Every array form is replaced, so that what one form allocates another
// form frees consistently (the sanitizer sees malloc and free alone).
void* operator new[](std::size_t size) {
    // malloc(0) may return null, which would pass for exhausted memory, so an empty array takes
    // one byte.
    void* p = failing_new::held_or_null(std::malloc(size != 0 ? size : 1));
    if (p == nullptr) throw std::bad_alloc();
    return p;
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    const std::size_t k = ++failing_new::count;
    // k starts at 1, so a withdrawn armed_at of 0 matches nothing.
    if (k == failing_new::armed_at) return nullptr;
    return failing_new::held_or_null(std::malloc(size != 0 ? size : 1));
}

void operator delete[](void* p) noexcept { failing_new::release(p); }

void operator delete[](void* p, std::size_t) noexcept { failing_new::release(p); }

void operator delete[](void* p, const std::nothrow_t&) noexcept { failing_new::release(p); }
