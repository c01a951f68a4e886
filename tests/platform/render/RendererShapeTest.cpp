/*
 * Checks how filled shapes, outlines, shadows and clips turn into pixels, and how the canvas is
 * placed on the surface. Commands are given in canvas units on a canvas of 1080 x 1920; the
 * renderer scales that to fit its pixel size and centres it. Tests about partly covered pixels use
 * a 108 x 192 surface, where a few units make a fraction of a pixel, and the others mostly use
 * full size, where units and pixels agree. Commands take effect in list order, which matters for
 * the clips, as a push holds until its pop.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "RenderTestSupport.h"

using namespace platform;
using namespace rendertest;

namespace {

// 108 x 192 pixels: one pixel is ten canvas units.
std::unique_ptr<Renderer> Small() {
    return CreateHeadlessRenderer(108, 192);
}

// Outline, shadow and transform stay at their defaults, so a test that needs one of them adds it
// to the returned command.
ShapeCommand Box(Rect r, uint32_t fill, float radius = 0) {
    ShapeCommand s;
    s.rect = r;
    s.fill = Color::FromHex(fill);
    s.cornerRadius = radius;
    return s;
}

}  // namespace

// The scale is the smaller of w / 1080 and h / 1920, and the origin is half of the pixels left
// over, rounded. For 1920 x 1080 the scale is 0.5625, the canvas is 607.5 pixels wide, and (1920 -
// 607.5) / 2 = 656.25 gives 656. For 541 x 960 half of one spare pixel rounds up to 1.
TEST(RendererCanvas, CanvasIsScaledToFitAndCentredOnWholePixels) {
    struct Case {
        int w, h;
        float scale;
        Vec2 origin;
    } cases[] = {
        {540, 960, 0.5f, {0, 0}},    {1080, 1920, 1.0f, {0, 0}},      {600, 960, 0.5f, {30, 0}},
        {540, 1200, 0.5f, {0, 120}}, {1920, 1080, 0.5625f, {656, 0}}, {541, 960, 0.5f, {1, 0}},
    };
    for (const Case& c : cases) {
        auto r = CreateHeadlessRenderer(c.w, c.h);
        EXPECT_FLOAT_EQ(r->CanvasScale(), c.scale) << c.w << "x" << c.h;
        EXPECT_EQ(r->CanvasOrigin(), c.origin) << c.w << "x" << c.h;
        EXPECT_EQ(r->PixelWidth(), c.w);
        EXPECT_EQ(r->PixelHeight(), c.h);
    }
}

TEST(RendererCanvas, LetterboxKeepsTheBackgroundAndDrawingStopsAtTheCanvas) {
    auto r = CreateHeadlessRenderer(300, 192);  // canvas 108 x 192 centred: bars of 96 pixels
    DrawList list = ListOn(0xF4F6FB);
    // The box reaches far beyond the canvas on all sides, so what stops it at pixels 96 and 203 is
    // the canvas edge and not its own size.
    list.commands.push_back(Box({-5000, -5000, 20000, 20000}, 0x1E2A44));
    r->Present(list);
    Image8 image = r->ReadPixels();
    EXPECT_EQ(At(image, 95, 100), Hex(0xF4F6FB));
    EXPECT_EQ(At(image, 96, 100), Hex(0x1E2A44));
    EXPECT_EQ(At(image, 203, 100), Hex(0x1E2A44));
    EXPECT_EQ(At(image, 204, 100), Hex(0xF4F6FB));
}

TEST(RendererShapes, RectangleEdgesBlendByTheCoveredShareOfEachPixel) {
    auto r = Small();
    DrawList list = ListOn(0xFFFFFF);
    // Pixels 2..5 horizontally; left edge at 2.5 px, right edge at 5.25 px.
    list.commands.push_back(Box({25, 20, 27.5f, 40}, 0x000000));
    r->Present(list);
    Image8 image = r->ReadPixels();
    EXPECT_EQ(At(image, 1, 3), Hex(0xFFFFFF));
    // Coverage acts as alpha: half of black over white is 255 * 0.5 = 127.5, and a quarter,
    // checked at pixel 5, leaves 255 * 0.75 = 191.25.
    EXPECT_NEAR(At(image, 2, 3).r, 128, 1);  // half covered
    EXPECT_EQ(At(image, 3, 3), Hex(0x000000));
    EXPECT_EQ(At(image, 4, 3), Hex(0x000000));
    EXPECT_NEAR(At(image, 5, 3).r, 191, 1);  // a quarter covered
    EXPECT_EQ(At(image, 6, 3), Hex(0xFFFFFF));
}

TEST(RendererShapes, HairlineThinnerThanAPixelIsNotOverstated) {
    auto r = Small();
    DrawList list = ListOn(0xFFFFFF);
    // From 50 to 55 units is 5.0 to 5.5 pixels. Both edges touch the same pixel, and their shares
    // must combine to one half.
    list.commands.push_back(Box({50, 0, 5, 1920}, 0x000000));  // half a pixel wide, within pixel 5
    r->Present(list);
    EXPECT_NEAR(At(r->ReadPixels(), 5, 50).r, 128, 2);
}

TEST(RendererShapes, RoundedCornersCutTheCornerAndKeepTheEdges) {
    auto r = CreateHeadlessRenderer(1080, 1920);
    DrawList list = ListOn(0xFFFFFF);
    list.commands.push_back(Box({100, 100, 400, 300}, 0x3D7BF7, 32));
    r->Present(list);
    Image8 image = r->ReadPixels();
    EXPECT_EQ(At(image, 100, 100), Hex(0xFFFFFF));  // the corner itself is outside
    EXPECT_EQ(At(image, 105, 105),
              Hex(0xFFFFFF));  // still outside the arc (38 units from its centre)
    // The arc's centre is (132, 132) with radius 32. This pixel is about 16 units from it, well
    // inside.
    EXPECT_EQ(At(image, 120, 120), Hex(0x3D7BF7));
    EXPECT_EQ(At(image, 100, 250), Hex(0x3D7BF7));  // straight edge: full
    EXPECT_EQ(At(image, 300, 100), Hex(0x3D7BF7));
    // The arc is blended: some pixel on the diagonal is neither colour.
    bool blended = false;
    // The arc crosses the diagonal at 132 - 32 / sqrt(2), about 109.4, so a blended pixel has to
    // turn up between 105 and 114.
    for (int d = 105; d < 115; ++d) {
        Rgba p = At(image, d, d);
        blended |= p != Hex(0xFFFFFF) && p != Hex(0x3D7BF7);
    }
    EXPECT_TRUE(blended);
    // Corners are symmetric.
    for (int d = 100; d < 135; ++d) {
        // The box covers pixels 100 to 499 across and 100 to 399 down. The mirror of column d is
        // therefore 599 - d, and the mirror of row 110 is 499 - 110 = 389.
        EXPECT_EQ(At(image, d, 110), At(image, 599 - d, 110));
        EXPECT_EQ(At(image, d, 110), At(image, d, 499 - 110));
    }
}

TEST(RendererShapes, CircleCoversItsAreaAndIsSymmetric) {
    auto r = CreateHeadlessRenderer(1080, 1920);
    DrawList list = ListOn(0xFFFFFF);
    ShapeCommand circle = Box({200, 200, 100, 100}, 0x000000);
    circle.ellipse = true;
    list.commands.push_back(circle);
    r->Present(list);
    Image8 image = r->ReadPixels();
    double covered = 0;
    for (int y = 190; y < 310; ++y) {
        for (int x = 190; x < 310; ++x) {
            // Black on white makes 255 minus red the covered share of a pixel, so the sum is the
            // drawn area in pixels.
            covered += (255 - At(image, x, y).r) / 255.0;
            EXPECT_EQ(At(image, x, y), At(image, 499 - x, y));
            // Swapping x and y must change nothing, because the circle's box has its centre on the
            // diagonal.
            EXPECT_EQ(At(image, x, y), At(image, y, x));
        }
    }
    // The area of a circle of radius 50 is about 7854, so the allowed error of 10 is little more
    // than a thousandth.
    EXPECT_NEAR(covered, 3.14159265 * 50 * 50, 10);
    EXPECT_EQ(At(image, 250, 250), Hex(0x000000));
    EXPECT_EQ(At(image, 203, 203), Hex(0xFFFFFF));
}

TEST(RendererShapes, OutlineIsDrawnInsideTheShape) {
    auto r = CreateHeadlessRenderer(1080, 1920);
    DrawList list = ListOn(0xFFFFFF);
    ShapeCommand s = Box({100, 100, 200, 100}, 0xDCE7FF, 24);
    s.outlineWidth = 6;
    s.outline = Color::FromHex(0x3D7BF7);
    list.commands.push_back(s);
    r->Present(list);
    Image8 image = r->ReadPixels();
    EXPECT_EQ(At(image, 99, 150), Hex(0xFFFFFF));
    // The six outline pixels are 100 to 105, counted inwards from the edge; the fill starts at 106
    // and the box does not grow.
    EXPECT_EQ(At(image, 100, 150), Hex(0x3D7BF7));
    EXPECT_EQ(At(image, 105, 150), Hex(0x3D7BF7));
    EXPECT_EQ(At(image, 106, 150), Hex(0xDCE7FF));
    EXPECT_EQ(At(image, 200, 150), Hex(0xDCE7FF));
    EXPECT_EQ(At(image, 200, 199), Hex(0x3D7BF7));
}

TEST(RendererShapes, RotatedShapeFollowsItsTransform) {
    auto r = CreateHeadlessRenderer(1080, 1920);
    DrawList list = ListOn(0xFFFFFF);
    // A 400 x 40 bar rotated by 90 degrees about (500, 500) stands upright.
    ShapeCommand bar = Box({-200, -20, 400, 40}, 0x000000);
    // Local (x, y) goes to (500 - y, 500 + x), so the bar covers 480 to 520 across and 300 to 700
    // down.
    bar.transform = {0, 1, -1, 0, 500, 500};
    list.commands.push_back(bar);
    r->Present(list);
    Image8 image = r->ReadPixels();
    EXPECT_EQ(At(image, 500, 320), Hex(0x000000));
    EXPECT_EQ(At(image, 500, 680), Hex(0x000000));
    // An unturned bar would cover this pixel, since it would reach from 300 to 700 across.
    EXPECT_EQ(At(image, 650, 500), Hex(0xFFFFFF));
    EXPECT_EQ(At(image, 525, 500), Hex(0xFFFFFF));
}

TEST(RendererShapes, ShadowFadesOutsideTheShapeAndStaysUnderIt) {
    auto r = CreateHeadlessRenderer(1080, 1920);
    DrawList list = ListOn(0xFFFFFF);
    // The dialog is as white as the background, so all darkening in the picture comes from the
    // shadow.
    ShapeCommand dialog = Box({300, 300, 400, 300}, 0xFFFFFF, 32);
    dialog.shadowBlur = 24;
    dialog.shadowColor = {0, 0, 0, 0.5f};
    list.commands.push_back(dialog);
    r->Present(list);
    Image8 image = r->ReadPixels();
    int atEdge = 255 - At(image, 299, 450).r, near = 255 - At(image, 290, 450).r,
        far = 255 - At(image, 270, 450).r;
    // At a long straight edge a blurred shadow has half its strength: 0.5 * 0.5 * 255 is about 64.
    EXPECT_NEAR(atEdge, 64, 8);  // half the shadow's alpha at the edge
    EXPECT_GT(atEdge, near);
    EXPECT_GT(near, far);
    EXPECT_LE(255 - At(image, 240, 450).r, 1);      // 60 units out: past 4 sigma
    EXPECT_EQ(At(image, 500, 450), Hex(0xFFFFFF));  // the shape covers its own shadow
}

TEST(RendererShapes, TransparentAndDegenerateShapesDrawNothing) {
    auto r = Small();
    DrawList list = ListOn(0x808080);
    list.commands.push_back(Box({0, 0, 1080, 1920}, 0x000000));
    // The command is changed inside the list, after it was pushed; std::get fetches the shape out
    // of the variant.
    std::get<ShapeCommand>(list.commands.back()).fill.a = 0;
    list.commands.push_back(Box({0, 0, -10, 100}, 0x000000));
    ShapeCommand flat = Box({0, 0, 1080, 1920}, 0x000000);
    // An all-zero transform squeezes the shape to a point and has no inverse, so pixels cannot be
    // mapped back into the shape.
    flat.transform = {0, 0, 0, 0, 0, 0};
    list.commands.push_back(flat);
    // This rect does cover the canvas, from -1e30 to 2e30, so only the zero alpha keeps it from
    // showing.
    ShapeCommand huge = Box({-1e30f, -1e30f, 3e30f, 3e30f}, 0x000000, 1e30f);
    huge.fill.a = 0;
    list.commands.push_back(huge);
    r->Present(list);
    Image8 image = r->ReadPixels();
    for (int y = 0; y < image.height; y += 7) {
        for (int x = 0; x < image.width; x += 7) {
            ASSERT_EQ(At(image, x, y), Hex(0x808080));
        }
    }
}

TEST(RendererClip, NestedClipsIntersectAndPopRestores) {
    auto r = Small();
    DrawList list = ListOn(0xFFFFFF);
    list.commands.push_back(PushClipCommand{{0, 0, 500, 500}});
    // The two clips overlap from 300 to 500 units, which is pixels 30 to 49 in both directions.
    list.commands.push_back(PushClipCommand{{300, 300, 500, 500}});
    list.commands.push_back(Box({0, 0, 1080, 1920}, 0xFF0000));
    list.commands.push_back(PopClipCommand{});
    list.commands.push_back(Box({0, 1000, 1080, 100}, 0x00FF00));  // outer clip still holds
    list.commands.push_back(PopClipCommand{});
    // The clip stack is already empty. The blue bar after this pop must still appear, so the extra
    // pop may not disturb the state.
    list.commands.push_back(PopClipCommand{});  // one too many is ignored
    list.commands.push_back(Box({0, 1500, 1080, 100}, 0x0000FF));
    r->Present(list);
    Image8 image = r->ReadPixels();
    EXPECT_EQ(At(image, 29, 35), Hex(0xFFFFFF));
    EXPECT_EQ(At(image, 30, 30), Hex(0xFF0000));
    EXPECT_EQ(At(image, 49, 49), Hex(0xFF0000));
    EXPECT_EQ(At(image, 50, 40), Hex(0xFFFFFF));
    EXPECT_EQ(At(image, 10, 105), Hex(0xFFFFFF));
    EXPECT_EQ(At(image, 10, 155), Hex(0x0000FF));
}

TEST(RendererFrames, SameListGivesIdenticalPixelsAndScreenshotsReadBack) {
    auto a = CreateHeadlessRenderer(270, 480);
    auto b = CreateHeadlessRenderer(270, 480);
    DrawList list = ListOn(0xF4F6FB);
    for (int i = 0; i < 20; ++i) {
        // Fractional sizes, mixed ellipses and boxes, partial alpha and turns of 0.3 radians per
        // step give many blended edge pixels, where two renderers would differ first.
        ShapeCommand s = Box({i * 50.0f, i * 90.0f, 333.3f, 77.7f}, 0x3D7BF7 + i * 1000, i * 3.0f);
        s.ellipse = i % 3 == 0;
        s.fill.a = 0.3f + i * 0.03f;
        s.transform = {
            std::cos(i * 0.3f), std::sin(i * 0.3f), -std::sin(i * 0.3f), std::cos(i * 0.3f), 0, 0};
        list.commands.push_back(s);
    }
    a->Present(list);
    b->Present(list);
    Image8 pa = a->ReadPixels();
    EXPECT_EQ(pa.rgba, b->ReadPixels().rgba);

    std::string path = testing::TempDir() + "/render-frame.png";
    ASSERT_TRUE(a->SaveScreenshot(path));
    int w = 0, h = 0;
    // The other renderer loads the file, so the picture cannot come from pixels that the first one
    // still holds.
    TextureId id = b->LoadTexture(path, &w, &h);
    ASSERT_NE(id, 0u);
    EXPECT_EQ(w, 270);
    EXPECT_EQ(h, 480);
    DrawList show = ListOn(0);
    ImageCommand image;
    // At this size the scale is 0.25, so the full canvas is 270 x 480 pixels, one for each texel.
    // That is why the copy can be compared byte for byte.
    image.rect = {0, 0, 1080, 1920};
    image.texture = id;
    show.commands.push_back(image);
    b->Present(show);
    EXPECT_EQ(b->ReadPixels().rgba, pa.rgba);
    std::remove(path.c_str());
}
