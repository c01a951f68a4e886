#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/render/ShapeRaster.h"

using namespace platform;
using namespace platform::raster;

namespace {

std::vector<uint32_t> Draw(const ShapeCommand& shape, float scale, Vec2 origin, bool skipCovered) {
    RasterTarget target;
    target.Resize(160, 120);
    target.Clear(Color::FromHex(0xE8E4DC));
    PixelRect clip{3, 2, 150, 115};
    PixelTransform t = PixelTransform::Make(shape.transform, scale, origin);
    PixelRect covered = skipCovered ? OpaqueInterior(clip, t, shape) : PixelRect{};
    FillShapeShadow(target, clip, t, shape, covered);
    FillShape(target, clip, t, shape);
    return {target.Data(), target.Data() + 160 * 120};
}

}  // namespace

// Leaving out the shadow under the card's opaque interior must not change a single pixel, for
// cards with and without corners and outlines, offset shadows, fractional scales, cards cut by
// the clip, and fills the shadow shows through.
TEST(ShadowInterior, SkippingTheCoveredShadowChangesNoPixel) {
    struct Case {
        Rect rect;
        float radius, outline, blur;
        Vec2 offset;
        uint32_t fill;
        float alpha;
        float scale;
        Vec2 origin;
        bool expectCovered;
    } cases[] = {
        {{20, 20, 100, 60}, 8, 0, 12, {0, 4}, 0xFFFFFF, 1, 1.0f, {0, 0}, true},
        {{20, 20, 100, 60}, 0, 0, 10, {6, -3}, 0x336699, 1, 1.0f, {0, 0}, true},
        {{10.3f, 15.7f, 180, 90}, 14, 3, 20, {2, 8}, 0xFAFAFA, 1, 0.7f, {1.5f, 0.25f}, true},
        {{-30, -20, 150, 80}, 6, 1.5f, 8, {0, 2}, 0xFFFFFF, 1, 1.0f, {0, 0}, true},  // clipped
        {{20, 20, 100, 60}, 8, 0, 12, {0, 4}, 0xFFFFFF, 0.5f, 1.0f, {0, 0}, false},  // translucent
        {{40, 40, 8, 6}, 4, 0, 12, {0, 4}, 0xFFFFFF, 1, 1.0f, {0, 0}, false},        // too small
    };
    for (const Case& c : cases) {
        ShapeCommand shape;
        shape.rect = c.rect;
        shape.cornerRadius = c.radius;
        shape.fill = Color::FromHex(c.fill, c.alpha);
        shape.outlineWidth = c.outline;
        shape.outline = Color::FromHex(0x202020);
        shape.shadowBlur = c.blur;
        shape.shadowColor = Color::FromHex(0x000000, 0.38f);
        shape.shadowOffset = c.offset;
        PixelTransform t = PixelTransform::Make(shape.transform, c.scale, c.origin);
        EXPECT_EQ(!OpaqueInterior({3, 2, 150, 115}, t, shape).Empty(), c.expectCovered)
            << c.rect.x << "," << c.rect.y;
        EXPECT_EQ(Draw(shape, c.scale, c.origin, true), Draw(shape, c.scale, c.origin, false))
            << c.rect.x << "," << c.rect.y << " radius " << c.radius;
    }
}

TEST(ShadowInterior, EllipsesAndTurnedShapesHaveNoCoveredInterior) {
    ShapeCommand shape;
    shape.rect = {10, 10, 100, 100};
    shape.fill = Color::FromHex(0xFFFFFF);
    shape.ellipse = true;
    PixelRect clip{0, 0, 200, 200};
    EXPECT_TRUE(OpaqueInterior(clip, PixelTransform::Make({}, 1, {}), shape).Empty());
    shape.ellipse = false;
    Transform2D turned{0.8f, 0.6f, -0.6f, 0.8f, 50, 0};
    EXPECT_TRUE(OpaqueInterior(clip, PixelTransform::Make(turned, 1, {}), shape).Empty());
}

// The axis-aligned shadow takes its strength beside the straight edges from one coordinate;
// a transform turned by a hair takes the general path, which works out every pixel's distance.
// Both must give the same picture (within one step of rounding).
TEST(ShadowInterior, StraightEdgeShortcutMatchesThePerPixelShadow) {
    struct Case {
        Rect rect;
        float radius, blur;
        Vec2 offset;
    } cases[] = {
        {{30, 25, 90, 50}, 10, 14, {0, 5}},
        {{20, 20, 110, 70}, 0, 9, {-4, 3}},
        {{40, 30, 60, 40}, 30, 20, {0, 0}},  // radius clamped to half the height
    };
    for (const Case& c : cases) {
        ShapeCommand shape;
        shape.rect = c.rect;
        shape.cornerRadius = c.radius;
        shape.shadowBlur = c.blur;
        shape.shadowColor = Color::FromHex(0x102030, 0.6f);
        shape.shadowOffset = c.offset;
        auto draw = [&](const Transform2D& m) {
            RasterTarget target;
            target.Resize(160, 120);
            target.Clear(Color::FromHex(0xF0F0F0));
            FillShapeShadow(target, target.Bounds(), PixelTransform::Make(m, 1, {}), shape);
            return std::vector<uint32_t>(target.Data(), target.Data() + 160 * 120);
        };
        std::vector<uint32_t> fast = draw({}), slow = draw({1, 1e-30f, 0, 1, 0, 0});
        int worst = 0;
        for (size_t i = 0; i < fast.size(); ++i) {
            for (int shift = 0; shift < 24; shift += 8) {
                int a = (fast[i] >> shift) & 0xFF, b = (slow[i] >> shift) & 0xFF;
                worst = std::max(worst, std::abs(a - b));
            }
        }
        EXPECT_LE(worst, 1) << c.rect.x << "," << c.rect.y << " radius " << c.radius;
        int besideX = static_cast<int>(c.rect.x + c.offset.x) - 3;
        int besideY = static_cast<int>(c.rect.y + c.offset.y + c.rect.h / 2);
        EXPECT_NE(fast[besideY * 160 + besideX], 0xFFF0F0F0u);  // the shadow reaches beside it
    }
}
