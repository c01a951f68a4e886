/*
 * Draws pictures and meshes with a headless renderer and checks the pixels that come out. The
 * tests upload small textures, fill a DrawList over a plain background, call Present and then look
 * at single pixels from ReadPixels. Most surfaces here are 1080 x 1920, where one canvas unit is
 * one pixel, so positions in the commands can be compared with pixel positions directly. Textures
 * are known by ids that belong to the renderer that made them, and each test makes its own
 * renderer, so no texture carries over.
 */
#include <gtest/gtest.h>

#include "RenderTestSupport.h"

using namespace platform;
using namespace rendertest;

namespace {

// A 4 x 4 texture whose texel (x, y) is (x * 60, y * 60, 200, alpha).
Image8 Ramp(uint8_t alpha = 255) {
    // Four bytes per texel in the order red, green, blue, alpha, so 4 x 4 x 4 = 64. The 16 texels
    // all differ in red or green, which lets a pixel that is read back tell which texel was drawn
    // there.
    Image8 image{4, 4, std::vector<uint8_t>(64)};
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            uint8_t* p = &image.rgba[(y * 4 + x) * 4];
            // The largest value is 3 * 60 = 180, so the cast to a byte loses nothing.
            p[0] = static_cast<uint8_t>(x * 60);
            p[1] = static_cast<uint8_t>(y * 60);
            p[2] = 200;
            p[3] = alpha;
        }
    }
    return image;
}

// Source, tint and transform keep their defaults: the whole texture, unchanged in colour and not
// moved. A test then sets just the field it is about.
ImageCommand Quad(TextureId texture, Rect rect) {
    ImageCommand c;
    c.texture = texture;
    c.rect = rect;
    return c;
}

}  // namespace

TEST(RendererImages, ImageAtItsOwnSizeCopiesTexelsExactly) {
    auto r = CreateHeadlessRenderer(1080, 1920);
    TextureId id = r->CreateTexture(Ramp());
    DrawList list = ListOn(0xFFFFFF);
    // The corner lands on pixel (10, 20), so texel (x, y) must be at pixel (10 + x, 20 + y).
    // Without the snapping, the fractions .4 and .3 would mix neighbouring texels and the exact
    // comparison below would fail.
    list.commands.push_back(Quad(id, {10.4f, 20.3f, 4, 4}));  // snapped to whole pixels
    r->Present(list);
    Image8 image = r->ReadPixels();
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            EXPECT_EQ(At(image, 10 + x, 20 + y), (Rgba{x * 60, y * 60, 200, 255}));
        }
    }
    // Columns 10 to 13 hold the image; 14 is the first one past it.
    EXPECT_EQ(At(image, 14, 20), Hex(0xFFFFFF));
}

TEST(RendererImages, SourceRectScalingTintAndTranslucency) {
    auto r = CreateHeadlessRenderer(1080, 1920);
    TextureId id = r->CreateTexture(Ramp());
    TextureId half = r->CreateTexture(Ramp(128));
    DrawList list = ListOn(0x000000);
    // Texels 1 and 2 of row 0 stretched over 100 pixels: bilinear between 60 and 120, never
    // reaching texels 0 or 3 even at the edges.
    ImageCommand stretched = Quad(id, {0, 0, 100, 10});
    // A source rect is given in texels as x, y, width, height: start at texel 1, take two columns
    // of row 0.
    stretched.source = {1, 0, 2, 1};
    list.commands.push_back(stretched);
    ImageCommand tinted = Quad(id, {0, 100, 4, 4});
    tinted.tint = {1, 0.5f, 0, 1};
    list.commands.push_back(tinted);
    list.commands.push_back(Quad(half, {0, 200, 4, 4}));
    // Texture id 0 means no texture, and the quad is filled with the tint alone.
    ImageCommand plain = Quad(0, {0, 300, 10, 10});
    plain.tint = Color::FromHex(0x2FB67C);
    list.commands.push_back(plain);
    list.commands.push_back(Quad(9999, {0, 400, 10, 10}));  // unknown texture: nothing
    r->Present(list);
    Image8 image = r->ReadPixels();
    // Pixel 0 has its centre at source x = 1 + 0.5 * 2 / 100 = 1.01, left of the centre of texel 1
    // at 1.5. Plain bilinear sampling would mix in texel 0 there, so sampling has to be clamped to
    // the source rect to give exactly 60. Pixel 50 maps to 2.01, about halfway between the centres
    // 1.5 and 2.5, hence 90.
    EXPECT_EQ(At(image, 0, 5).r, 60);
    EXPECT_EQ(At(image, 99, 5).r, 120);
    EXPECT_NEAR(At(image, 50, 5).r, 90, 2);
    for (int x = 1; x < 100; ++x) {
        EXPECT_GE(At(image, x, 5).r, At(image, x - 1, 5).r);
    }
    // The tint multiplies channel by channel: texel (3, 1) is (180, 60, 200), and times (1, 0.5,
    // 0) that gives (180, 30, 0).
    EXPECT_EQ(At(image, 3, 101), (Rgba{180, 30, 0, 255}));
    EXPECT_NEAR(At(image, 3, 201).r, 90, 1);  // half of 180 over black
    EXPECT_EQ(At(image, 5, 305), Hex(0x2FB67C));
    EXPECT_EQ(At(image, 5, 405), Hex(0x000000));
}

TEST(RendererImages, QuarterTurnTransposesTheImage) {
    auto r = CreateHeadlessRenderer(1080, 1920);
    TextureId id = r->CreateTexture(Ramp());
    DrawList list = ListOn(0xFFFFFF);
    // Scaled 10x, rotated 90 degrees clockwise (y down) about the quad's corner at (100, 100).
    ImageCommand quad = Quad(id, {0, 0, 40, 40});
    // With the six numbers a, b, c, d, tx, ty a point goes to (a * x + c * y + tx, b * x + d * y +
    // ty). Here (0, 0) goes to (140, 100) and (40, 0) goes to (140, 140).
    quad.transform = {0, 1, -1, 0, 140, 100};
    list.commands.push_back(quad);
    r->Present(list);
    Image8 image = r->ReadPixels();
    // Local (u, v) lands at canvas (140 - v, 100 + u): texel (x, y) is at pixel (135 - 10y, 105 +
    // 10x).
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            // These pixels are half a pixel off the texel centres. At 10 pixels per texel that is
            // 0.05 of a 60-level step, or 3 levels, which the tolerance of 4 allows for.
            EXPECT_TRUE(
                Near(At(image, 135 - 10 * y, 105 + 10 * x), (Rgba{x * 60, y * 60, 200, 255}), 4))
                << x << "," << y;
        }
    }
}

TEST(RendererImages, UpdatesReplacePixelsAndDestroyedTexturesVanish) {
    auto r = CreateHeadlessRenderer(1080, 1920);
    TextureId id = r->CreateTexture(Ramp());
    Image8 red{1, 1, {255, 0, 0, 255}};
    r->UpdateTextureRegion(id, 2, 1, red);
    // Only the region's first texel falls inside the 4 x 4 texture, at (3, 3). The other three
    // must be dropped, not written past the end or wrapped into the next row.
    r->UpdateTextureRegion(id, 3, 3,
                           Image8{2, 2, std::vector<uint8_t>(16, 255)});  // clipped at the edge
    DrawList list = ListOn(0x000000);
    list.commands.push_back(Quad(id, {0, 0, 4, 4}));
    r->Present(list);
    Image8 image = r->ReadPixels();
    EXPECT_EQ(At(image, 2, 1), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(At(image, 3, 3), (Rgba{255, 255, 255, 255}));
    // A texel next to the updated ones keeps its Ramp colour.
    EXPECT_EQ(At(image, 1, 1), (Rgba{60, 60, 200, 255}));

    // A full update may change the size as well: the same id now names a 1 x 1 texture, and the
    // default source follows the new size.
    r->UpdateTexture(id, Image8{1, 1, {0, 0, 255, 255}});
    list.commands[0] = Quad(id, {0, 0, 10, 10});
    r->Present(list);
    EXPECT_EQ(At(r->ReadPixels(), 5, 5), (Rgba{0, 0, 255, 255}));

    r->DestroyTexture(id);
    // The list still names the destroyed id. It is treated like an unknown texture, so only the
    // black background is left.
    r->Present(list);
    EXPECT_EQ(At(r->ReadPixels(), 5, 5), (Rgba{0, 0, 0, 255}));
    // A 2 x 2 image needs 16 bytes and this one brings none; the answer is id 0, the same value
    // that stands for no texture.
    EXPECT_EQ(r->CreateTexture(Image8{2, 2, {}}), 0u);  // short pixel data is refused
}

TEST(RendererImages, MissingOrCorruptPngYieldsNoTexture) {
    auto r = CreateHeadlessRenderer(108, 192);
    // Starting from 7 shows that a failed load sets both sizes to 0 and does not just leave them
    // alone.
    int w = 7, h = 7;
    EXPECT_EQ(r->LoadTexture("/nonexistent/picture.png", &w, &h), 0u);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
    // A real screenshot cut off in the middle of its pixel data.
    std::string path = testing::TempDir() + "/corrupt.png";
    r->Present(ListOn(0x3D7BF7));
    ASSERT_TRUE(r->SaveScreenshot(path));
    FILE* f = std::fopen(path.c_str(), "rb");
    std::vector<char> bytes(4096);
    // At most 4096 bytes are read and half of what was read is written back, so the file ends
    // early whether or not the whole screenshot fitted in the buffer.
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
    std::fclose(f);
    f = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size() / 2, f);
    std::fclose(f);
    EXPECT_EQ(r->LoadTexture(path, &w, &h), 0u);
    std::remove(path.c_str());
}

TEST(RendererMeshes, TrianglesSharingAnEdgeBlendEachPixelOnce) {
    auto r = CreateHeadlessRenderer(1080, 1920);
    DrawList list = ListOn(0xFFFFFF);
    MeshCommand mesh;
    Color ink{0, 0, 0, 0.5f};
    mesh.vertices = {{{100, 100}, {0, 0}, ink},
                     {{300, 100}, {1, 0}, ink},
                     {{300, 250}, {1, 1}, ink},
                     {{100, 250}, {0, 1}, ink}};
    // The mesh has four vertices, so 99 and -1 are both out of range. A bad index drops its own
    // triangle only; the first two triangles still have to be drawn.
    mesh.indices = {0, 1, 2, 0, 2, 3, 0, 1, 99, -1, 0, 1};  // the last two triangles are invalid
    list.commands.push_back(mesh);
    r->Present(list);
    Image8 image = r->ReadPixels();
    // A step of 3 still lands beside the shared diagonal, for example at offsets (12, 9) and (24,
    // 18), where a pixel claimed by both triangles would be blended twice.
    for (int y = 100; y < 250; y += 3) {
        for (int x = 100; x < 300; x += 3) {
            ASSERT_TRUE(Near(At(image, x, y), (Rgba{127, 127, 127, 255}), 1))
                << x << "," << y;  // twice: 64
        }
    }
    EXPECT_EQ(At(image, 99, 150), Hex(0xFFFFFF));
    // The right edge at 300 is exclusive: pixel 299 is the last one covered.
    EXPECT_EQ(At(image, 300, 150), Hex(0xFFFFFF));
}

TEST(RendererMeshes, TexturedMeshInterpolatesUvAndColour) {
    auto r = CreateHeadlessRenderer(1080, 1920);
    TextureId id = r->CreateTexture(Ramp());
    DrawList list = ListOn(0x000000);
    MeshCommand mesh;
    mesh.texture = id;
    Color white{1, 1, 1, 1};
    // Mesh texture coordinates run from 0 to 1 over the whole texture, unlike an image's source
    // rect, which counts texels. Over 40 units one texel is 10 pixels wide.
    mesh.vertices = {{{0, 0}, {0, 0}, white},
                     {{40, 0}, {1, 0}, white},
                     {{40, 40}, {1, 1}, white},
                     {{0, 40}, {0, 1}, white}};
    mesh.indices = {0, 1, 2, 0, 2, 3};
    list.commands.push_back(mesh);
    r->Present(list);
    Image8 image = r->ReadPixels();
    // Pixel 4 samples at 0.45 texels, before the centre of texel 0, and pixel 35 at 3.55, past the
    // centre of texel 3. Both are held at the edge texel and do not wrap round to the opposite
    // side.
    EXPECT_TRUE(Near(At(image, 4, 4), (Rgba{0, 0, 200, 255}), 1));
    EXPECT_TRUE(Near(At(image, 35, 35), (Rgba{180, 180, 200, 255}), 1));
}

TEST(RendererImages, ShrunkPicturesAverageTheirTexelsInsteadOfAliasing) {
    auto r = CreateHeadlessRenderer(1080, 1920);
    // One-texel black and white checks: shown at a quarter of its size every pixel should be
    // mid grey; sampling without averaging would give a pattern of black and white.
    Image8 checks{64, 64, std::vector<uint8_t>(64 * 64 * 4)};
    for (int i = 0; i < 64 * 64; ++i) {
        uint8_t v = ((i % 64) + (i / 64)) % 2 ? 255 : 0;
        checks.rgba[i * 4 + 0] = checks.rgba[i * 4 + 1] = checks.rgba[i * 4 + 2] = v;
        checks.rgba[i * 4 + 3] = 255;
    }
    TextureId id = r->CreateTexture(checks);
    // Red is neither the grey in its red channel (255) nor in its green one (0), so a picture that
    // was not drawn at all fails the checks too.
    DrawList list = ListOn(0xFF0000);
    list.commands.push_back(Quad(id, {0, 0, 16, 16}));
    ImageCommand turned = Quad(id, {-8, -8, 16, 16});
    // Since 0.8 * 0.8 + 0.6 * 0.6 = 1 this turns without scaling. The quad is centred on its local
    // origin, so it stays centred on (100, 100).
    turned.transform = {0.8f, 0.6f, -0.6f, 0.8f, 100, 100};
    list.commands.push_back(turned);
    MeshCommand mesh;  // a 9-slice piece or a fill shrinks the same way
    mesh.texture = id;
    Color white{1, 1, 1, 1};
    mesh.vertices = {{{200, 0}, {0, 0}, white},
                     {{216, 0}, {1, 0}, white},
                     {{216, 16}, {1, 1}, white},
                     {{200, 16}, {0, 1}, white}};
    mesh.indices = {0, 1, 2, 0, 2, 3};
    list.commands.push_back(mesh);
    r->Present(list);
    Image8 image = r->ReadPixels();
    // Each pixel covers 4 x 4 texels, 8 white and 8 black, which average 127.5. The outer two
    // pixels are left out, so only the inside of the quad is judged.
    for (int y = 2; y < 14; ++y) {
        for (int x = 2; x < 14; ++x) {
            EXPECT_NEAR(At(image, x, y).r, 128, 3) << x << "," << y;
            EXPECT_NEAR(At(image, 200 + x, y).g, 128, 3) << x << "," << y;
        }
    }
    EXPECT_NEAR(At(image, 100, 100).g, 128, 3);

    // Changing the texels reaches the shrunk copies too.
    r->UpdateTextureRegion(id, 0, 0, Image8{64, 64, std::vector<uint8_t>(64 * 64 * 4, 255)});
    r->Present(list);
    EXPECT_EQ(At(r->ReadPixels(), 8, 8), Hex(0xFFFFFF));
}
