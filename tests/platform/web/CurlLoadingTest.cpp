#include <gtest/gtest.h>

#include <cstdlib>

#include "../LibraryLoaded.h"
#include "platform/web/WebClient.h"

namespace platform {
namespace {

bool CurlLoaded() {
    return testing::LibraryLoaded("libcurl.so.4");
}

// Runs in a fresh process (the binary is started again for this test alone), so no other test
// has opened the library before.
TEST(WebTransportLoading, LibcurlIsOpenedByTheFirstClientOnly) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const bool before = CurlLoaded();
            auto client = WebClient::Create([](const std::string&) {});
            const bool after = CurlLoaded();
            std::_Exit(!before && after ? 0 : 1 + before);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace platform
