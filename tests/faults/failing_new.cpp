#include "failing_new.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace failing_new {
namespace {

std::atomic<std::size_t> armed_at{0};
std::atomic<std::size_t> count{0};

}  // namespace

void arm(std::size_t k) {
    armed_at = k;
    count = 0;
}

std::size_t allocations() { return count; }

bool refused() { return armed_at != 0 && count >= armed_at; }

}  // namespace failing_new

// Every array form is replaced, so that what one form allocates another
// form frees consistently (the sanitizer sees malloc and free alone).
void* operator new[](std::size_t size) {
    void* p = std::malloc(size != 0 ? size : 1);
    if (p == nullptr) throw std::bad_alloc();
    return p;
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    const std::size_t k = ++failing_new::count;
    if (k == failing_new::armed_at) return nullptr;
    return std::malloc(size != 0 ? size : 1);
}

void operator delete[](void* p) noexcept { std::free(p); }

void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
