// Values a broken tween or template can produce (NaN, infinities, absurd sizes) draw nothing
// and never read or write outside the surface; the sanitizer pass runs these too.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "RenderTestSupport.h"
#include "platform/render/TextLayout.h"

using namespace platform;
using namespace rendertest;

namespace {

// NaN makes every ordered comparison false, so a test such as "width <= 0" lets it through, while
// infinities pass such tests in one direction. The cases below need all three values for that
// reason.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

}  // namespace

// All broken commands go into one list and one Present, so a single pixel that is not the grey
// background fails the test. The shape and command objects are reused from case to case, with the
// fields broken before put back first where the next case needs them whole.
TEST(RendererRobustness, BrokenNumbersDrawNothing) {
    auto r = CreateHeadlessRenderer(108, 192);
    // Opaque white texels, so a picture drawn by mistake stands out from the grey.
    TextureId id = r->CreateTexture(Image8{2, 2, std::vector<uint8_t>(16, 255)});
    DrawList list = ListOn(0x808080);
    const float bad[] = {kNaN, kInf, -kInf};
    for (float v : bad) {
        ShapeCommand shape;
        shape.rect = {v, 0, 100, 100};
        list.commands.push_back(shape);
        shape.rect = {0, 0, 100, v};
        list.commands.push_back(shape);
        shape.rect = {0, 0, 100, 100};
        shape.transform = {v, 0, 0, 1, 0, 0};
        list.commands.push_back(shape);
        shape.transform = {1, 0, 0, 1, v, 0};
        list.commands.push_back(shape);
        shape.transform = {};
        shape.fill = {1, 1, 1, kNaN};
        list.commands.push_back(shape);
        // The fill is fully transparent here, which leaves the corner, outline and shadow sizes as
        // the things under test. The shadow colour is opaque so that a shadow drawn from these
        // sizes would be seen.
        shape.fill = {1, 1, 1, 0};
        shape.cornerRadius = v;
        shape.outlineWidth = v;
        shape.shadowBlur = v;
        shape.shadowColor = {0, 0, 0, 1};
        shape.shadowOffset = {v, v};
        list.commands.push_back(shape);

        ImageCommand image;
        image.texture = id;
        image.rect = {0, 0, v, 100};
        list.commands.push_back(image);
        image.rect = {0, 0, 100, 100};
        image.source = {v, 0, 1, 1};
        list.commands.push_back(image);
        image.source = {};
        image.transform = {1, v, 0, 1, 0, 0};
        list.commands.push_back(image);

        MeshCommand mesh;
        mesh.texture = id;
        // First the texture coordinate of one vertex is broken while all positions are good; after
        // that the same vertex gets a good coordinate and a broken position.
        mesh.vertices = {{{0, 0}, {v, 0}, {}}, {{500, 0}, {1, 0}, {}}, {{0, 500}, {0, 1}, {}}};
        mesh.indices = {0, 1, 2};
        list.commands.push_back(mesh);
        mesh.vertices[0] = {{v, 0}, {0, 0}, {}};
        list.commands.push_back(mesh);

        // A clip with a broken corner must hide what follows. The shape after it spans the whole
        // canvas, so a clip that was ignored would let it through.
        list.commands.push_back(PushClipCommand{{v, v, 500, 500}});
        ShapeCommand hidden;
        hidden.rect = {0, 0, 1080, 1920};
        list.commands.push_back(hidden);
        // Without this pop the broken clip would also hide the commands after it, and they would
        // pass without being tried.
        list.commands.push_back(PopClipCommand{});

        TextCommand text;
        // The glyph's fields are atlas, source rect, target rect and colour, so v breaks where the
        // glyph is drawn, not what is sampled.
        text.glyphs.push_back({id, {0, 0, 2, 2}, {v, 0, 2, 2}, {}});
        text.alpha = 1;
        list.commands.push_back(text);
        text.glyphs[0].rect = {0, 0, 2, 2};
        text.alpha = kNaN;
        list.commands.push_back(text);
    }
    ShapeCommand huge;  // finite but absurd: far off screen, enormous radius
    huge.rect = {1e30f, 1e30f, 1e30f, 1e30f};
    huge.cornerRadius = 1e30f;
    huge.outlineWidth = 1e30f;
    list.commands.push_back(huge);
    ImageCommand far;
    far.texture = id;
    // Turning a float this large into an int is undefined in C++, so coordinates have to be
    // limited to the surface before they become pixel indices.
    far.rect = {-1e20f, -1e20f, 2, 2};
    far.source = {0, 0, 2, 2};
    list.commands.push_back(far);
    r->Present(list);
    Image8 image = r->ReadPixels();
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            // ASSERT stops at the first wrong pixel; otherwise a failure could print 108 * 192 =
            // 20736 messages.
            ASSERT_EQ(At(image, x, y), Hex(0x808080)) << x << "," << y;
        }
    }
}

TEST(RendererRobustness, BrokenTextSizesAndBoxesLayOutSafely) {
    auto r = CreateHeadlessRenderer(108, 192);
    auto text = CreateTextSystem(*r, NONOGRAM_TEST_ASSETS);
    // The same value serves as text size, line spacing, box width, box height and, in the last
    // check, as the layout scale.
    for (float v : {kNaN, kInf, -1.0f, 0.0f, 1e9f}) {
        TextStyle style;
        style.size = v;
        style.lineSpacing = v;
        TextLayoutResult layout = text->Layout("数织 <size=99999>x</size> y", style, {v, v}, 1.0f);
        EXPECT_LE(layout.lineCount, 4);
        Vec2 measured = text->Measure("abc\ndef", style);
        EXPECT_TRUE(std::isfinite(measured.x) && std::isfinite(measured.y)) << v;
        // The longest line has three letters, so three times the largest glyph size bounds the
        // width even for infinity and 1e9.
        EXPECT_LE(measured.x, 3 * 400);  // glyphs stop growing at 400 pixels
        // For NaN, -1 and 0 the test "v > 0" is false, so the layout must be empty. For infinity
        // and 1e9 glyphs are allowed but not required.
        EXPECT_TRUE(text->Layout("abc", TextStyle{}, {100, 100}, v).glyphs.empty() || v > 0) << v;
    }
}
