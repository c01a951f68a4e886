/*
 * Opens libcurl at run time and fills a table of function pointers that callers use in place of
 * linked functions. OpenCurlLibrary hands Load to OpenOnce, so the loading and the global
 * initialisation sit in one place and share one result.
 */
#include "platform/web/CurlLibrary.h"

#include "platform/SharedLibrary.h"

namespace platform {
namespace {

LoadedLibrary<CurlLibrary> Load() {
    LoadedLibrary<CurlLibrary> loaded;
    // Kept open for the life of the process: transfers and their handles may outlive any one
    // client, and curl's global state must not be torn down under them.
    SharedLibrary library("libcurl.so.4");
    CurlLibrary& c = loaded.table;
    // The chain stops at the first function that can't be bound, and a partly filled table is
    // never marked ok.
    const bool bound = library.Bind("curl_global_init", c.globalInit) &&
                       library.Bind("curl_easy_init", c.easyInit) &&
                       library.Bind("curl_easy_cleanup", c.easyCleanup) &&
                       library.Bind("curl_easy_setopt", c.easySetopt) &&
                       library.Bind("curl_easy_getinfo", c.easyGetinfo) &&
                       library.Bind("curl_easy_strerror", c.easyStrerror) &&
                       library.Bind("curl_multi_init", c.multiInit) &&
                       library.Bind("curl_multi_cleanup", c.multiCleanup) &&
                       library.Bind("curl_multi_add_handle", c.multiAddHandle) &&
                       library.Bind("curl_multi_remove_handle", c.multiRemoveHandle) &&
                       library.Bind("curl_multi_perform", c.multiPerform) &&
                       library.Bind("curl_multi_info_read", c.multiInfoRead) &&
                       library.Bind("curl_multi_poll", c.multiPoll) &&
                       library.Bind("curl_slist_append", c.slistAppend) &&
                       library.Bind("curl_slist_free_all", c.slistFreeAll);
    if (!bound) {
        // Read right after the failed binding, while the library object still holds the reason.
        loaded.failure = library.Failure();
    } else if (c.globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        loaded.failure = "libcurl failed to initialise";
    } else {
        loaded.ok = true;
    }
    return loaded;
}

}  // namespace

const CurlLibrary* OpenCurlLibrary(std::string* why) {
    return OpenOnce(&Load, why);
}

}  // namespace platform
