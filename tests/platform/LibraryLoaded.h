// Whether the process has a shared library open, for tests of the pieces that open theirs only
// on first need.
#pragma once

#include <dlfcn.h>

namespace platform::testing {

inline bool LibraryLoaded(const char* soname) {
    void* handle = dlopen(soname, RTLD_NOW | RTLD_NOLOAD);
    if (handle != nullptr) dlclose(handle);  // drops only the reference NOLOAD just took
    return handle != nullptr;
}

}  // namespace platform::testing
