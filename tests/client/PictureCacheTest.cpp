/*
 * Tests the size check that runs on a PNG's header before its pixels are decoded, first on bytes
 * in memory and then through a real download. The second test drives a picture cache against a
 * local HTTP server whose reply body can be swapped between loads, polling the web client until
 * the answer arrives. It uses a folder of its own in the temporary directory, emptied before and
 * after, and needs the running engine because an accepted picture ends up as a texture.
 */
#include "platform/shell/PictureCache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "../foundation/TestEngine.h"
#include "LocalHttpServer.h"
#include "platform/web/WebClient.h"

namespace platform::shell {
namespace {

namespace fs = std::filesystem;

// The first bytes of a PNG file declaring a `width` x `height` picture, then filler: enough
// for the size check, nothing a decoder could turn into pixels.
std::string PngHead(uint32_t width, uint32_t height) {
    // The length is given because the literal holds zero bytes, at which a plain C string would
    // end. Sixteen bytes put the width at offset 16 and the height at offset 20.
    std::string head("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (uint32_t value : {width, height}) {
        // PNG numbers are big-endian, so the highest byte goes first: 640 becomes 00 00 02 80.
        for (int shift = 24; shift >= 0; shift -= 8)
            head.push_back(static_cast<char>(value >> shift));
    }
    head += std::string("\x08\x06\0\0\0", 5) + std::string(64, '\0');
    return head;
}

TEST(PictureHead, DeclaredSizeIsCheckedBeforeDecoding) {
    struct Case {
        std::string head;
        const char* refusal;  // empty: accepted
    };
    const Case cases[] = {
        {PngHead(640, 480), ""},
        {PngHead(4096, 4096), ""},
        {PngHead(30000, 30000), "too large"},
        {PngHead(5000, 10), "too large"},
        {PngHead(10, 4097), "too large"},
        {PngHead(0, 10), "not a PNG picture"},
        {PngHead(640, 480).substr(0, 20), "not a PNG picture"},
        {"<html>not a picture</html><html>not a picture</html>", "not a PNG picture"},
    };
    for (const Case& c : cases) {
        // Labels a failure with the eight size bytes. Every head must be at least 16 bytes long,
        // or substr throws; the one cut to 20 yields just its width.
        SCOPED_TRACE(c.head.substr(16, 8));
        const std::string refusal = PictureCache::CheckPngHead(
            reinterpret_cast<const uint8_t*>(c.head.data()), c.head.size());
        if (*c.refusal == '\0') {
            EXPECT_EQ(refusal, "");
        } else {
            EXPECT_NE(refusal.find(c.refusal), std::string::npos) << refusal;
        }
    }
}

// A download declaring a huge picture is refused and never cached; a cache file declaring one
// is not decoded but fetched again and replaced.
TEST(PictureCacheDownloads, HugeDeclaredPicturesAreRefusedAndReplaced) {
    const fs::path folder = fs::temp_directory_path() / "nonogram-picture-cache-test";
    // A file left by an interrupted run would upset the checks on what the cache wrote.
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::ifstream in(std::string(NONOGRAM_TEST_ASSETS) + "/Atlas/Begin.png", std::ios::binary);
    const std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string body = PngHead(30000, 30000);
    // The handler reads `body` by reference on each request, so assigning it later changes the
    // next reply.
    testing::LocalHttpServer server([&](const testing::SeenRequest&) {
        testing::ServerReply reply;
        reply.contentType = "image/png";
        reply.body = body;
        return reply;
    });
    auto engine = foundation::testing::MakeEngine();
    auto web = WebClient::Create([](const std::string&) {});
    PictureCache cache(*engine, *web);
    auto load = [&](const std::string& file) {
        std::pair<Picture, std::string> answer;
        bool done = false;
        cache.Load(server.Url("/p.png"), file, [&](const Picture& picture, const std::string& e) {
            answer = {picture, e};
            done = true;
        });
        for (int i = 0; i < 400 && !done; ++i) {
            web->Poll();
            if (!done) web->Wait(0.02);
        }
        EXPECT_TRUE(done);
        return answer;
    };

    const std::string bomb = (folder / "7-1").string();
    const auto refused = load(bomb);
    EXPECT_EQ(refused.first.texture, 0u);
    EXPECT_NE(refused.second.find("too large"), std::string::npos) << refused.second;
    EXPECT_FALSE(fs::exists(bomb));

    const std::string planted = (folder / "8-1").string();
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the load.
    std::ofstream(planted, std::ios::binary) << PngHead(30000, 30000);
    body = good;
    const auto fetched = load(planted);
    EXPECT_NE(fetched.first.texture, 0u) << fetched.second;
    EXPECT_EQ(server.Seen().size(), 2u);  // the planted file was not taken for a picture
    EXPECT_EQ(fs::file_size(planted), good.size());
    fs::remove_all(folder);
}

}  // namespace
}  // namespace platform::shell
