#include "platform/web/CurlLibrary.h"

#include <dlfcn.h>

#include <mutex>

namespace platform {
namespace {

// The library's ABI name on Linux; the one the headers we build against describe.
constexpr const char* kCurlSoname = "libcurl.so.4";

struct Loaded {
    CurlLibrary library;
    std::string failure;
    bool ok = false;
};

template <typename Function>
bool Bind(void* handle, const char* name, Function& slot, std::string& failure) {
    void* symbol = dlsym(handle, name);
    if (symbol == nullptr) {
        failure = std::string(kCurlSoname) + " has no " + name;
        return false;
    }
    slot = reinterpret_cast<Function>(symbol);
    return true;
}

Loaded Load() {
    Loaded loaded;
    // Kept open for the life of the process: transfers and their handles may outlive any one
    // client, and curl's global state must not be torn down under them.
    void* handle = dlopen(kCurlSoname, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* error = dlerror();
        loaded.failure = error != nullptr ? error : std::string("cannot open ") + kCurlSoname;
        return loaded;
    }
    CurlLibrary& c = loaded.library;
    std::string& f = loaded.failure;
    const bool bound = Bind(handle, "curl_global_init", c.globalInit, f) &&
                       Bind(handle, "curl_easy_init", c.easyInit, f) &&
                       Bind(handle, "curl_easy_cleanup", c.easyCleanup, f) &&
                       Bind(handle, "curl_easy_setopt", c.easySetopt, f) &&
                       Bind(handle, "curl_easy_getinfo", c.easyGetinfo, f) &&
                       Bind(handle, "curl_easy_strerror", c.easyStrerror, f) &&
                       Bind(handle, "curl_multi_init", c.multiInit, f) &&
                       Bind(handle, "curl_multi_cleanup", c.multiCleanup, f) &&
                       Bind(handle, "curl_multi_add_handle", c.multiAddHandle, f) &&
                       Bind(handle, "curl_multi_remove_handle", c.multiRemoveHandle, f) &&
                       Bind(handle, "curl_multi_perform", c.multiPerform, f) &&
                       Bind(handle, "curl_multi_info_read", c.multiInfoRead, f) &&
                       Bind(handle, "curl_multi_poll", c.multiPoll, f) &&
                       Bind(handle, "curl_slist_append", c.slistAppend, f) &&
                       Bind(handle, "curl_slist_free_all", c.slistFreeAll, f);
    if (!bound) {
        return loaded;
    }
    if (c.globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        f = "libcurl failed to initialise";
        return loaded;
    }
    loaded.ok = true;
    return loaded;
}

}  // namespace

const CurlLibrary* OpenCurlLibrary(std::string* why) {
    static std::once_flag once;
    static Loaded loaded;
    std::call_once(once, [] { loaded = Load(); });
    if (!loaded.ok) {
        if (why) *why = loaded.failure;
        return nullptr;
    }
    return &loaded.library;
}

}  // namespace platform
