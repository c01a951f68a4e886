/*
 * Writes small asset files into a temporary folder, loads them through Assets and checks the
 * results, the log and the number of textures alive in a fake renderer. Paths are given relative
 * to the folder and without extension, with '#' before the name of a sprite inside an atlas.
 * Results are shared pointers, and holding or dropping them decides what may be unloaded. Atlases
 * with small pages share one texture, while a large page gives each requested sprite a texture of
 * its own, whose pixels arrive only with CutPendingSprites.
 */
#include "platform/engine/Assets.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "FakeHost.h"
#include "TempAssets.h"
#include "platform/engine/Log.h"
#include "platform/render/PngFile.h"

namespace platform::testing {
namespace {

// The order of the members matters: assets_ is built from files_ and a pointer to renderer_, so
// both must come before it, and they outlive it because members are destroyed in reverse.
class AssetsTest : public ::testing::Test {
  protected:
    AssetsTest() : assets_(files_.Root(), &renderer_) { log_.SetEcho(false); }
    TempAssets files_;
    FakeRenderer renderer_{540, 960};
    Assets assets_;
    LogCapture log_;
};

// The second load must return the very same object, not an equal copy, hence the comparison of
// pointers.
TEST_F(AssetsTest, TextFindsItsExtensionAndIsCached) {
    files_.Write("Text/zh.txt", "你好");
    auto text = assets_.LoadText("Text/zh");
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, "你好");
    EXPECT_EQ(assets_.LoadText("Text/zh").get(), text.get());
}

// A failed load gives an empty result, writes a log line and leaves the same message for
// ProblemWith. Config/Broken is listed twice to check two parts of one message. Its text is 11
// characters long, so the position reported, 1:12, is just past its end.
TEST_F(AssetsTest, MissingUnsafeAndMalformedAssetsAreLoggedOnceAndYieldNone) {
    files_.Write("Config/Broken.json", "{\"a\": [1, 2");
    const struct {
        const char* path;
        const char* logged;
    } cases[] = {
        {"Config/Missing", "asset not found: Config/Missing (looked in "},
        {"../outside", "asset path rejected: ../outside"},
        {"/etc/passwd", "asset path rejected: /etc/passwd"},
        // The file, then the line and column the text breaks off at.
        {"Config/Broken", "asset malformed: Config/Broken ("},
        {"Config/Broken", "/Config/Broken.json:1:12: Input doesn't evaluate to proper JSON text"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_FALSE(assets_.LoadJson(c.path));
        EXPECT_TRUE(log_.Contains(c.logged));
        EXPECT_NE(assets_.ProblemWith(c.path).find(c.logged), std::string::npos)
            << assets_.ProblemWith(c.path);
    }
    // An empty string means only that no failure is on record; this file does not exist either.
    EXPECT_EQ(assets_.ProblemWith("Config/NeverAsked"), "");
    // Counted after the loop has already asked for the missing path, so asking again must fail
    // without adding a line.
    const size_t lines = log_.Lines().size();
    EXPECT_FALSE(assets_.LoadJson("Config/Missing"));
    EXPECT_EQ(log_.Lines().size(), lines);  // once per path
}

TEST_F(AssetsTest, JsonParsesWithOurLibrary) {
    files_.Write("Config/Misc.json", R"({"coins": 50, "names": ["a", "b"]})");
    auto doc = assets_.LoadJson("Config/Misc");
    ASSERT_TRUE(doc);
    EXPECT_EQ((*doc)["coins"].AsInt(), 50);
    EXPECT_EQ((*doc)["names"][1].AsString(), "b");
}

// One bad entry must not cost the whole atlas: it is logged and left out, and the others stay
// usable.
TEST_F(AssetsTest, AtlasSpritesWithBordersAndBadEntriesSkipped) {
    files_.Write("Atlas/Begin.png", "png bytes");
    // The fake renderer gives these placeholder bytes a size of 512 x 512, so "huge" would reach
    // from 500 to 564 and is refused. The last entry has no rectangle and is reported by its
    // index, 3, counted from zero.
    files_.Write("Atlas/Begin.json", R"({"texture": "Begin.png", "sprites": [
        {"name": "1", "x": 0, "y": 0, "w": 256, "h": 256},
        {"name": "panel", "x": 256, "y": 0, "w": 64, "h": 64, "border": [8, 10, 12, 14]},
        {"name": "huge", "x": 500, "y": 0, "w": 64, "h": 64},
        {"name": "nameless-size"}
    ]})");
    auto atlas = assets_.LoadAtlas("Atlas/Begin");
    ASSERT_TRUE(atlas);
    ASSERT_EQ(atlas->Sprites().size(), 2u);
    auto panel = atlas->GetSprite("panel");
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->rect, (Rect{256, 0, 64, 64}));
    EXPECT_EQ(panel->border[1], 10);
    EXPECT_TRUE(panel->HasBorder());
    EXPECT_FALSE(atlas->GetSprite("1")->HasBorder());
    EXPECT_EQ(atlas->GetSprite("nope"), nullptr);
    EXPECT_TRUE(log_.Contains("sprite huge lies outside its texture"));
    EXPECT_TRUE(log_.Contains("sprite 3 needs name"));
    // The '#' form leads to the same sprite object as asking the atlas itself.
    EXPECT_EQ(assets_.LoadSprite("Atlas/Begin#panel").get(), panel.get());
    EXPECT_FALSE(assets_.LoadSprite("Atlas/Begin#nope"));
}

// Three reasons for no atlas at all: the picture is missing, the JSON is an array instead of an
// object, or the texture path climbs out of the asset folder. The last shows that a path read from
// a file is checked like one passed by a caller.
TEST_F(AssetsTest, AtlasWithoutItsTextureOrShapeIsNone) {
    files_.Write("Atlas/NoPng.json", R"({"texture": "NoPng.png", "sprites": []})");
    files_.Write("Atlas/Shapeless.json", R"([1, 2, 3])");
    files_.Write("Atlas/Escape.json", R"({"texture": "../../secret.png", "sprites": []})");
    EXPECT_FALSE(assets_.LoadAtlas("Atlas/NoPng"));
    EXPECT_FALSE(assets_.LoadAtlas("Atlas/Shapeless"));
    EXPECT_FALSE(assets_.LoadAtlas("Atlas/Escape"));
    EXPECT_TRUE(log_.Contains("asset path rejected"));
}

// A page above what is kept whole, its pixels naming their own place: red the column's low
// byte, green the row's, blue their high bits.
class LargePageTest : public AssetsTest {
  protected:
    static constexpr int kWidth = 1100, kHeight = 1000;  // 4.4 MB as texels
    // For x 1000 (0x3E8) and y 900 (0x384) this gives red 0xE8, green 0x84 and blue 0x33, so
    // 0xFFE88433. The high bits have four bits each in blue, which keeps pixels distinct for pages
    // up to 4096 on a side.
    static uint32_t PixelAt(int x, int y) {
        return 0xFF000000u | static_cast<uint32_t>(x & 0xFF) << 16 |
               static_cast<uint32_t>(y & 0xFF) << 8 | static_cast<uint32_t>((x >> 8) << 4 | y >> 8);
    }
    // Writes a real PNG and its atlas description, and returns the path of the picture so that a
    // test can damage it. Sprite "out" ends at 1090 + 20 = 1110, beyond the width of 1100, and
    // must be refused.
    std::string WritePage(const std::string& name) {
        std::vector<uint32_t> page(static_cast<size_t>(kWidth) * kHeight);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                page[static_cast<size_t>(y) * kWidth + x] = PixelAt(x, y);
        files_.Write("Atlas/" + name + ".json", R"({"texture": ")" + name + R"(.png", "sprites": [
            {"name": "a", "x": 0, "y": 0, "w": 16, "h": 16},
            {"name": "b", "x": 1000, "y": 900, "w": 100, "h": 100, "border": [4, 5, 6, 7]},
            {"name": "c", "x": 500, "y": 10, "w": 20, "h": 30},
            {"name": "out", "x": 1090, "y": 0, "w": 20, "h": 20}
        ]})");
        const std::string file = files_.Root() + "/Atlas/" + name + ".png";
        std::string error;
        EXPECT_TRUE(raster::WritePngRgb(file, page.data(), kWidth, kHeight, error)) << error;
        return file;
    }
    // The first pixel that differs from the page, or "" when the sprite's pixels are its
    // rectangle of the page.
    static std::string Mismatch(const Image8& image, const Rect& onPage) {
        // Compared first, because the loops run over the image's own size and would pass a cut
        // that is too small.
        if (image.width != onPage.w || image.height != onPage.h) return "size";
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                const uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
                // The image holds its bytes as R, G, B, A; they are put together in the order
                // PixelAt uses, with alpha on top.
                const uint32_t got = static_cast<uint32_t>(p[3]) << 24 |
                                     static_cast<uint32_t>(p[0]) << 16 |
                                     static_cast<uint32_t>(p[1]) << 8 | p[2];
                const uint32_t want =
                    PixelAt(static_cast<int>(onPage.x) + x, static_cast<int>(onPage.y) + y);
                if (got != want) return std::to_string(x) + "," + std::to_string(y);
            }
        }
        return "";
    }
};

// Follows a sprite of a large page through its life. GetSprite creates an empty texture at once,
// CutPendingSprites fills those still held, and dropping the last pointer frees the texture. A
// sprite that is asked for again therefore starts over with a new texture and needs another cut.
TEST_F(LargePageTest, SpritesAreCutAsAskedInOnePassAndLetGoWhenNoLongerHeld) {
    WritePage("Big");
    auto atlas = assets_.LoadAtlas("Atlas/Big");
    ASSERT_TRUE(atlas);
    EXPECT_TRUE(atlas->IsCutPerSprite());
    // There is no shared texture to draw from, so code that uses such an atlas has to take the
    // texture from the sprite.
    EXPECT_FALSE(atlas->Texture());
    EXPECT_EQ(renderer_.liveTextures, 0);  // the page itself is never held
    EXPECT_TRUE(log_.Contains("sprite out lies outside its texture"));
    EXPECT_FALSE(atlas->GetSprite("out"));
    EXPECT_FALSE(atlas->GetSprite("nope"));

    auto b = atlas->GetSprite("b");
    auto c = atlas->GetSprite("c");
    ASSERT_TRUE(b && c);
    EXPECT_EQ(atlas->GetSprite("b"), b);
    // The rectangle refers to the sprite's own texture and so starts at 0, 0, although the sprite
    // lies at 1000, 900 on the page.
    EXPECT_EQ(b->rect, (Rect{0, 0, 100, 100}));
    EXPECT_EQ(b->border[3], 7);
    EXPECT_EQ(assets_.LoadSprite("Atlas/Big#c"), c);
    EXPECT_EQ(renderer_.liveTextures, 2);
    (void)atlas->GetSprite("a");  // asked and dropped before the frame: never cut
    EXPECT_EQ(renderer_.liveTextures, 2);
    EXPECT_TRUE(renderer_.updated.empty()) << "cut before the frame";

    // Only b and c are filled: "a" was dropped before this call and its texture is already gone.
    assets_.CutPendingSprites();
    ASSERT_EQ(renderer_.updated.size(), 2u);
    EXPECT_EQ(Mismatch(renderer_.updated[b->Texture()], {1000, 900, 100, 100}), "");
    EXPECT_EQ(Mismatch(renderer_.updated[c->Texture()], {500, 10, 20, 30}), "");
    // With no new request since the last cut, a second call brings no further texture.
    assets_.CutPendingSprites();
    EXPECT_EQ(renderer_.updated.size(), 2u);

    // The id is copied before the reset, since the sprite cannot be asked for it afterwards. The
    // count falling to 1 shows that the atlas itself does not keep its sprites alive.
    const TextureId first = b->Texture();
    b.reset();
    EXPECT_EQ(renderer_.liveTextures, 1);
    auto again = atlas->GetSprite("b");
    ASSERT_TRUE(again);
    EXPECT_NE(again->Texture(), first);
    assets_.CutPendingSprites();
    EXPECT_EQ(Mismatch(renderer_.updated[again->Texture()], {1000, 900, 100, 100}), "");
}

// Loading the atlas and asking for a sprite still succeed with half of the picture file gone. The
// damage comes to light only when the pixels are cut, so the error is logged then, and the sprite
// keeps the size given in the JSON.
TEST_F(LargePageTest, ADamagedPageLeavesItsSpritesBlankAndSaysWhy) {
    const std::string file = WritePage("Cut");
    std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
    auto atlas = assets_.LoadAtlas("Atlas/Cut");
    ASSERT_TRUE(atlas);
    auto b = atlas->GetSprite("b");
    ASSERT_TRUE(b);
    assets_.CutPendingSprites();
    EXPECT_TRUE(renderer_.updated.empty());
    EXPECT_TRUE(log_.Contains("asset malformed: Atlas/Cut")) << "no line for the damaged page";
    EXPECT_EQ(b->Size(), (Vec2{100, 100}));
}

// Checks that unloading goes by who still holds an object. Inside the block two sprites are held,
// so their two textures must survive; after it nobody holds them and the cache has to empty.
TEST_F(AssetsTest, WholePictureSpriteAndUnloadingReturnsTextures) {
    files_.Write("Pictures/Cat.png", "png bytes");
    files_.Write("Atlas/A.png", "png bytes");
    files_.Write(
        "Atlas/A.json",
        R"({"texture": "A.png", "sprites": [{"name": "x", "x": 0, "y": 0, "w": 8, "h": 8}]})");
    {
        // Without a '#' the path names a picture, and the sprite covers all of it.
        auto cat = assets_.LoadSprite("Pictures/Cat");
        ASSERT_TRUE(cat);
        EXPECT_EQ(cat->Size(), (Vec2{512, 512}));
        auto x = assets_.LoadSprite("Atlas/A#x");
        ASSERT_TRUE(x);
        EXPECT_EQ(renderer_.liveTextures, 2);
        assets_.UnloadUnused();  // the atlas object may go; the sprites keep their textures
        EXPECT_EQ(renderer_.liveTextures, 2);
        // reloading the atlas finds its texture still cached: no second copy in the renderer
        EXPECT_EQ(assets_.LoadSprite("Atlas/A#x")->Texture(), x->Texture());
        EXPECT_EQ(renderer_.liveTextures, 2);
    }
    // The sprites went out of scope with the block, so this call can release them along with their
    // textures, and it returns a count above zero.
    EXPECT_GT(assets_.UnloadUnused(), 0);
    EXPECT_EQ(renderer_.liveTextures, 0);
    EXPECT_EQ(assets_.CachedCount(), 0);
}

// A font keeps the path of its file, extension included. A listing goes into subfolders, leaves
// out other file types and returns names without extension, ready to be passed to a load call.
TEST_F(AssetsTest, FontsAndListingAFolder) {
    files_.Write("Fonts/Sans.otf", "font");
    files_.Write("UI/A.json", "{}");
    files_.Write("UI/Sub/B.json", "{}");
    files_.Write("UI/readme.txt", "x");
    auto font = assets_.LoadFont("Fonts/Sans");
    ASSERT_TRUE(font);
    EXPECT_TRUE(font->file.ends_with("Fonts/Sans.otf"));
    EXPECT_EQ(assets_.List("UI", ".json"), (std::vector<std::string>{"UI/A", "UI/Sub/B"}));
}

// Two dots are refused only as a whole path component, so "a..b/c" is fine while "UI/../../x" is
// not. Backslashes, absolute paths and the empty path are refused as well.
TEST(AssetPathTest, SafePaths) {
    EXPECT_TRUE(IsSafeAssetPath("UI/MainBoard"));
    EXPECT_TRUE(IsSafeAssetPath("Atlas/Begin#1"));
    EXPECT_TRUE(IsSafeAssetPath("a..b/c"));
    EXPECT_FALSE(IsSafeAssetPath(""));
    EXPECT_FALSE(IsSafeAssetPath("UI/../../x"));
    EXPECT_FALSE(IsSafeAssetPath(".."));
    EXPECT_FALSE(IsSafeAssetPath("UI\\x"));
    EXPECT_FALSE(IsSafeAssetPath("/abs"));
}

}  // namespace
}  // namespace platform::testing
