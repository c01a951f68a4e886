// A shared library opened at run time, on first need, and kept open for the life of the
// process: what it hands out (handles, global state) may outlive any one user of it. Pieces
// whose library is heavy to load at start-up open it through this.
#pragma once

#include <dlfcn.h>

#include <mutex>
#include <string>

namespace platform {

class SharedLibrary {
  public:
    // `soname`: the library's ABI name, the one the headers we build against describe.
    explicit SharedLibrary(const char* soname)
        : soname_(soname), handle_(dlopen(soname, RTLD_NOW | RTLD_LOCAL)) {
        if (handle_ == nullptr) {
            const char* error = dlerror();
            failure_ = error != nullptr ? error : std::string("cannot open ") + soname;
        }
    }

    bool IsOpen() const { return handle_ != nullptr; }
    // Why the library or the last symbol asked for is not there.
    const std::string& Failure() const { return failure_; }

    // Points `slot` at the function `name`; false (and Failure says so) when it is missing.
    template <typename Function>
    bool Bind(const char* name, Function& slot) {
        void* symbol = handle_ != nullptr ? dlsym(handle_, name) : nullptr;
        if (symbol == nullptr) {
            if (handle_ != nullptr) failure_ = std::string(soname_) + " has no " + name;
            return false;
        }
        slot = reinterpret_cast<Function>(symbol);
        return true;
    }

  private:
    const char* soname_;
    void* handle_;
    std::string failure_;
};

// A library's table of functions, loaded once for the process by `load`.
template <typename Table>
struct LoadedLibrary {
    Table table;
    std::string failure;
    bool ok = false;
};

// The table, or null with `why` (when given) saying why it could not be loaded. `load` runs
// once, on the first call, whichever thread makes it.
template <typename Table>
const Table* OpenOnce(LoadedLibrary<Table> (*load)(), std::string* why) {
    static std::once_flag once;
    static LoadedLibrary<Table> loaded;
    std::call_once(once, [load] { loaded = load(); });
    if (!loaded.ok) {
        if (why) *why = loaded.failure;
        return nullptr;
    }
    return &loaded.table;
}

}  // namespace platform
