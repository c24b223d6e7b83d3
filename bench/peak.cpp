// Peak memory of one call of a layer: a fresh process makes one call at order
// N (default 1000) and reports two measured figures beside what the layer's
// arrays add up to:
//  - heap: the peak of the bytes live in malloc during the call above those
//    live before it, counted by the malloc family below (operator new and
//    gfortran's ALLOCATE come through it; OpenBLAS's own buffers do not);
//  - resident: how far the resident set (VmHWM, reset just before the call)
//    rose above the resident size before it, which also sees OpenBLAS.
//
//   peak_<command> [N] [--csv=FILE]   (FILE gets one line appended)
#include <malloc.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "bench/harness.h"

extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* __libc_memalign(std::size_t, std::size_t);
void __libc_free(void*);
}

namespace {

std::atomic<std::int64_t> live_bytes{0};
std::atomic<std::int64_t> peak_bytes{0};

void* counted(void* p) {
    if (p == nullptr) return p;
    const std::int64_t now =
        live_bytes.fetch_add(static_cast<std::int64_t>(malloc_usable_size(p))) +
        static_cast<std::int64_t>(malloc_usable_size(p));
    std::int64_t seen = peak_bytes.load();
    while (now > seen && !peak_bytes.compare_exchange_weak(seen, now)) {
    }
    return p;
}

void uncount(void* p) {
    if (p != nullptr) live_bytes.fetch_sub(static_cast<std::int64_t>(malloc_usable_size(p)));
}

}  // namespace

extern "C" {
void* malloc(std::size_t size) { return counted(__libc_malloc(size)); }
void* calloc(std::size_t count, std::size_t size) { return counted(__libc_calloc(count, size)); }
void free(void* p) {
    uncount(p);
    __libc_free(p);
}
void* realloc(void* p, std::size_t size) {
    uncount(p);
    void* q = __libc_realloc(p, size);
    // A failed realloc leaves the old block in place.
    if (q == nullptr && size != 0) return counted(p);
    return counted(q);
}
void* memalign(std::size_t alignment, std::size_t size) {
    return counted(__libc_memalign(alignment, size));
}
void* aligned_alloc(std::size_t alignment, std::size_t size) {
    return counted(__libc_memalign(alignment, size));
}
int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
    void* p = counted(__libc_memalign(alignment, size));
    if (p == nullptr) return ENOMEM;
    *out = p;
    return 0;
}
}

namespace {

// A line "Key:   value kB" of /proc/self/status, in bytes.
std::int64_t status_bytes(const char* key) {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (f == nullptr) return -1;
    char line[256];
    std::int64_t value = -1;
    const std::size_t len = std::strlen(key);
    while (std::fgets(line, sizeof line, f) != nullptr)
        if (std::strncmp(line, key, len) == 0 && line[len] == ':') {
            value = std::atoll(line + len + 1) * 1024;
            break;
        }
    std::fclose(f);
    return value;
}

// Sets the resident high-water mark back to the present resident size.
bool reset_resident_peak() {
    std::FILE* f = std::fopen("/proc/self/clear_refs", "w");
    if (f == nullptr) return false;
    const bool ok = std::fputs("5", f) >= 0;
    return std::fclose(f) == 0 && ok;
}

double mb(std::int64_t bytes) { return static_cast<double>(bytes) / 1e6; }

}  // namespace

int main(int argc, char** argv) {
    la_int n = 1000;
    std::string csv;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--csv=", 6) == 0)
            csv = argv[i] + 6;
        else
            n = static_cast<la_int>(std::atol(argv[i]));
    }

    // A small call first, so that LAPACK and OpenBLAS have made their
    // one-time set-up (threads, buffers) before the measured call.
    bench::prepare_call(10)();

    auto call = bench::prepare_call(n);
    const bool reset = reset_resident_peak();
    const std::int64_t rss_before = status_bytes("VmRSS");
    const std::int64_t heap_before = live_bytes.load();
    peak_bytes.store(heap_before);
    call();
    const std::int64_t heap_peak = peak_bytes.load() - heap_before;
    const std::int64_t rss_growth = status_bytes("VmHWM") - rss_before;

    const bench::prescribed p = bench::prescribed_storage(n);
    std::printf("%-13s N = %lld: heap peak of the call %9.3f MB, its own arrays %9.3f MB; "
                "resident growth %9.3f MB%s; outputs (held by the caller) %7.1f MB\n",
                bench::layer, static_cast<long long>(n), mb(heap_peak), mb(p.work_bytes), mb(rss_growth),
                reset ? "" : " (peak not reset)", mb(p.output_bytes));
    if (!csv.empty()) {
        std::ofstream out(csv, std::ios::app);
        out << bench::layer << "," << n << "," << heap_peak << "," << p.work_bytes << ","
            << rss_growth << "," << p.output_bytes << "\n";
    }
    return 0;
}
