// PNG decoding goes through libpng directly; SDL_image is the independent reference here.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>

#include "platform/render/PngFile.h"
#include "platform/render/TextureStore.h"

using namespace platform::raster;

namespace {

// Premultiplied 0xAARRGGBB of every pixel, as SDL_image decodes the file.
std::vector<uint32_t> ReferenceTexels(const std::string& path, int& width, int& height) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    // An empty result stands for failure and leaves width and height untouched, so callers check
    // it before they trust the size.
    if (loaded == nullptr) return {};
    // ABGR8888 names the order within a 32-bit number; on a little-endian machine the bytes lie as
    // R, G, B, A, which is why p[0] is red and p[3] alpha below.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    width = rgba->w;
    height = rgba->h;
    std::vector<uint32_t> texels;
    for (int y = 0; y < rgba->h; ++y) {
        for (int x = 0; x < rgba->w; ++x) {
            // Rows are pitch bytes apart, which may be more than w * 4.
            const auto* p = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
            const uint32_t a = p[3];
            // A fully transparent pixel becomes 0 whatever colour it stores. Otherwise each
            // channel is scaled by alpha: red 200 at alpha 128 gives 25600 / 255, about 100.
            texels.push_back(a == 0 ? 0
                                    : (a << 24) | (Div255(p[0] * a) << 16) |
                                          (Div255(p[1] * a) << 8) | Div255(p[2] * a));
        }
    }
    SDL_FreeSurface(rgba);
    return texels;
}

}  // namespace

TEST(PngFile, ShippedAtlasesDecodeToTheSameTexelsAsTheReference) {
    // One true-colour atlas with soft alpha edges, one palette atlas with transparency.
    for (const char* name : {"Atlas/Icons.png", "Atlas/Begin.png"}) {
        const std::string path = std::string(NONOGRAM_TEST_ASSETS) + "/" + name;
        int refWidth = 0, refHeight = 0;
        const std::vector<uint32_t> expected = ReferenceTexels(path, refWidth, refHeight);
        ASSERT_FALSE(expected.empty()) << name;
        TextureStore store;
        int width = 0, height = 0;
        const platform::TextureId id = store.Load(path, &width, &height);
        // 0 is the id of a failed load, and the result of Find is dereferenced below, so the test
        // must stop here.
        ASSERT_NE(id, 0u) << name;
        EXPECT_EQ(width, refWidth) << name;
        EXPECT_EQ(height, refHeight) << name;
        EXPECT_TRUE(store.Find(id)->texels == expected) << name;
    }
}

TEST(PngFile, WrittenPixelsReadBackExactlyAndOpaque) {
    const int width = 37, height = 5;  // an odd width: rows are not padded to four bytes
    std::vector<uint32_t> pixels;
    for (int i = 0; i < width * height; ++i) {
        // The product wraps at 32 bits and its low 24 bits become the colour, so neighbours
        // differ. The top byte 0x12 must not survive the file: pixel 1 goes in as 0x123779B1 and
        // comes back as 0xFF3779B1.
        pixels.push_back(0x12000000u | static_cast<uint32_t>(i * 2654435761u & 0xFFFFFFu));
    }
    const std::string path = testing::TempDir() + "/roundtrip.png";
    std::string error;
    ASSERT_TRUE(WritePngRgb(path, pixels.data(), width, height, error)) << error;
    std::vector<uint32_t> back;
    int w = 0, h = 0;
    ASSERT_TRUE(ReadPngPremultiplied(path, back, w, h, error)) << error;
    ASSERT_EQ(w, width);
    ASSERT_EQ(h, height);
    for (size_t i = 0; i < pixels.size(); ++i) {
        // With alpha at 255 premultiplying changes nothing, so the colours can be compared
        // exactly.
        ASSERT_EQ(back[i], pixels[i] | 0xFF000000u) << "pixel " << i;
    }
    std::remove(path.c_str());
}

TEST(PngFile, UnreadableFilesReportWhyAndLeaveNoPixels) {
    // The outputs start out filled, so the checks show that a failure resets them rather than
    // leaving them alone.
    std::vector<uint32_t> texels{1, 2, 3};
    int w = 9, h = 9;
    std::string error;
    EXPECT_FALSE(ReadPngPremultiplied("/nonexistent/picture.png", texels, w, h, error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(texels.empty());
    EXPECT_EQ(w, 0);

    const std::string path = testing::TempDir() + "/notapng.png";
    FILE* f = std::fopen(path.c_str(), "wb");
    std::fputs("GIF89a not a png at all", f);
    std::fclose(f);
    // Cleared so that the message from the missing file cannot pass for one about this file.
    error.clear();
    EXPECT_FALSE(ReadPngPremultiplied(path, texels, w, h, error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(texels.empty());
    std::remove(path.c_str());
}

TEST(PngFile, TextureStoreDecodesAFailedFileOnceAndLogsItOnce) {
    const std::string path = testing::TempDir() + "/broken-atlas.png";
    FILE* f = std::fopen(path.c_str(), "wb");
    // The signature is right this time, so the file fails for what follows it, unlike the GIF text
    // above.
    std::fputs("\x89PNG\r\n\x1a\n cut short", f);
    std::fclose(f);
    TextureStore store;
    // Capturing has to begin before the first load, the one expected to log.
    testing::internal::CaptureStderr();
    EXPECT_EQ(store.Load(path, nullptr, nullptr), 0u);
    // Mended on disk: a second decode would now succeed, so a 0 shows it was not tried again.
    const uint32_t pixel = 0xFF102030u;
    std::string error;
    ASSERT_TRUE(WritePngRgb(path, &pixel, 1, 1, error)) << error;
    for (int i = 0; i < 17; ++i) EXPECT_EQ(store.Load(path, nullptr, nullptr), 0u);
    const std::string logged = testing::internal::GetCapturedStderr();
    // Equal first and last positions mean the message occurs once. They would also be equal if it
    // never occurred, both being npos, which the next check rules out.
    EXPECT_EQ(logged.find("cannot load texture " + path), logged.rfind("cannot load texture "))
        << logged;
    EXPECT_NE(logged.find("cannot load texture " + path), std::string::npos) << logged;
    // Another store (the next run) reads the mended file.
    TextureStore next;
    EXPECT_NE(next.Load(path, nullptr, nullptr), 0u);
    std::remove(path.c_str());
}
