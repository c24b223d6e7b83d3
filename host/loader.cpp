// The loader: opens a built plug-in and calls its entry as a host does.
#include <dlfcn.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <utility>

#include "host/standin.h"
#include "host/state.h"

namespace standin {

namespace {

// Opens a call: the pending failure becomes this call's, the records start
// empty.  Closing it, also when a foreign exception leaves the plug-in, puts
// the host back between calls.
class call_scope {
public:
    call_scope() {
        auto& host = detail::state();
        host.in_call = true;
        // The exchange resets the pending value to 0, so a requested failure strikes one call and
        // not the next.
        host.failure = std::exchange(host.pending_failure, 0);
        host.create_requests = 0;
        host.creations = 0;
        host.error.clear();
        host.warnings.clear();
    }
    ~call_scope() {
        auto& host = detail::state();
        host.in_call = false;
        host.failure = 0;
    }
    call_scope(const call_scope&) = delete;
    call_scope& operator=(const call_scope&) = delete;
};

// dlerror() hands out its message once and a later dl call may replace it, so this must run
// straight after the failing call.
std::runtime_error load_error(const std::string& path, const char* what) {
    const char* reason = dlerror();
    return std::runtime_error("standin: " + path + ": " + what +
                              (reason != nullptr ? std::string(": ") + reason : std::string()));
}

}  // namespace

const array& call_result::output(std::size_t k) const {
    if (k >= slots.size()) throw misuse("standin: no output slot " + std::to_string(k));
    if (slots[k] == nullptr) throw misuse("standin: output slot " + std::to_string(k) + " is empty");
    // The handle is looked up before view() dereferences it, so a slot that holds an input or an
    // already destroyed array is reported instead of read.
    if (detail::state().created.count(slots[k]) == 0)
        throw misuse("standin: output slot " + std::to_string(k) +
                     " does not hold a live array that the plug-in created");
    return view(slots[k]);
}

void call_result::release() {
    // Only arrays still alive: a slot may repeat one, or hold what the plug-in
    // destroyed or did not create.
    for (mxArray*& slot : slots) {
        // The result is ignored on purpose: for slots {h, h} the first pass destroys h and the
        // second finds nothing left to destroy.
        detail::destroy_created(slot);
        slot = nullptr;
    }
}

call_result& call_result::operator=(call_result&& other) noexcept {
    if (this != &other) {
        // The arrays held so far are destroyed before their handles are overwritten; clearing
        // other.slots below keeps two results from releasing the same arrays.
        release();
        failed = other.failed;
        error = std::move(other.error);
        warnings = std::move(other.warnings);
        created = other.created;
        slots = std::move(other.slots);
        other.slots.clear();
    }
    return *this;
}

plugin::plugin(std::string path) : path_(std::move(path)) { load(); }

// The source is left unloaded, with both pointers null, so one object closes the library and a
// call through the source throws misuse.
plugin::plugin(plugin&& other) noexcept
    : path_(std::move(other.path_)),
      library_(std::exchange(other.library_, nullptr)),
      entry_(std::exchange(other.entry_, nullptr)) {}

plugin& plugin::operator=(plugin&& other) noexcept {
    if (this != &other) {
        unload();
        path_ = std::move(other.path_);
        library_ = std::exchange(other.library_, nullptr);
        entry_ = std::exchange(other.entry_, nullptr);
    }
    return *this;
}

void plugin::load() {
    if (library_ != nullptr) return;
    // Discards any stale message, so that load_error reports the failure of this load.
    dlerror();
    // RTLD_NOW resolves the plug-in's undefined functions here, so a missing one fails the load
    // and not a later call. RTLD_LOCAL keeps its symbols from serving libraries loaded afterwards.
    void* library = dlopen(path_.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) throw load_error(path_, "cannot load the plug-in");
    void* entry = dlsym(library, "mexFunction");
    if (entry == nullptr) {
        // Built before dlclose, which could replace the message that dlerror() still holds.
        auto failure = load_error(path_, "the plug-in exports no mexFunction");
        dlclose(library);
        throw failure;
    }
    // Set only once both lookups have succeeded, so a failed load leaves the object unloaded.
    library_ = library;
    entry_ = reinterpret_cast<entry_t>(entry);
}

void plugin::unload() {
    if (library_ == nullptr) return;
    dlclose(library_);
    library_ = nullptr;
    entry_ = nullptr;
}

void plugin::reload() {
    // The plug-in's static data starts afresh only if this drops the last reference to the
    // library. If load() then throws, the object stays unloaded.
    unload();
    load();
}

bool plugin::resident(const std::string& path) {
    // RTLD_NOLOAD opens nothing new, but on success it adds a reference, which the dlclose below
    // gives back.
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (library == nullptr) return false;
    dlclose(library);
    return true;
}

call_result plugin::call(int nlhs, std::vector<const mxArray*> inputs) {
    if (entry_ == nullptr) throw misuse("standin: call of an unloaded plug-in " + path_);
    const int nrhs = static_cast<int>(inputs.size());
    // With nlhs 0 there is still one slot, as mex.h promises, while the plug-in is told 0.
    const std::size_t nslots = static_cast<std::size_t>(std::max(nlhs, 1));
    // Tables of exactly their size, so that a plug-in reading or writing past
    // them is caught.
    auto lhs = std::make_unique<mxArray*[]>(nslots);  // each NULL
    auto rhs = std::make_unique<const mxArray*[]>(inputs.size());
    std::copy(inputs.begin(), inputs.end(), rhs.get());

    call_result result;
    {
        const call_scope scope;
        try {
            entry_(nlhs, lhs.get(), nrhs, rhs.get());
        } catch (const detail::raised_error&) {
            result.failed = true;
        }
        auto& host = detail::state();
        // Moved out now, because the next call clears the host's error and warnings.
        result.error = std::move(host.error);
        result.warnings = std::move(host.warnings);
        result.created = host.creations;
    }
    // Slots are taken after a failed call too, so that release() can destroy arrays the plug-in
    // had stored before its error.
    result.slots.assign(lhs.get(), lhs.get() + nslots);
    return result;
}

}  // namespace standin
