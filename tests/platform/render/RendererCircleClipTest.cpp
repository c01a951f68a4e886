// The circle clip of a picture: inside the circle the picture as it is, outside the background,
// and a rim one pixel wide in between, at any radius and through a turned, scaled transform.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "RenderTestSupport.h"

using namespace platform;
using namespace rendertest;

namespace {

constexpr uint32_t kBackground = 0xFFFFFF;
constexpr uint32_t kPicture = 0x3D7BF7;

// A 16 x 16 picture of one colour, drawn over a 400 x 400 square with a circle about (cx, cy).
Image8 Draw(float radius, Vec2 centre = {200, 200}, Transform2D transform = {}) {
    auto r = CreateHeadlessRenderer(1080, 1920);
    Image8 texels{16, 16, std::vector<uint8_t>(16 * 16 * 4)};
    for (size_t i = 0; i < texels.rgba.size(); i += 4) {
        texels.rgba[i] = (kPicture >> 16) & 0xFF;
        texels.rgba[i + 1] = (kPicture >> 8) & 0xFF;
        texels.rgba[i + 2] = kPicture & 0xFF;
        texels.rgba[i + 3] = 255;
    }
    DrawList list = ListOn(kBackground);
    ImageCommand picture;
    picture.transform = transform;
    picture.texture = r->CreateTexture(texels);
    picture.rect = {0, 0, 400, 400};
    picture.circle = {centre, radius};
    list.commands.push_back(picture);
    r->Present(list);
    return r->ReadPixels();
}

// How much of the picture colour a pixel shows (0 background .. 1 picture).
double Shown(const Image8& image, int x, int y) {
    return Mix(At(image, x, y), Hex(kBackground), Hex(kPicture));
}

TEST(RendererCircleClip, RevealsAPictureInsideTheCircleAtEveryRadius) {
    // Half-pixel radii put the rim through the middle of a pixel.
    for (float radius : {30.5f, 120.5f, 180.5f}) {
        SCOPED_TRACE(radius);
        const Image8 image = Draw(radius);
        const int c = 200;
        // Pixel centres at x + 0.5: along the row through the centre, walk outwards.
        for (int x = c; x < 400; ++x) {
            const double distance = x + 0.5 - c;
            const double shown = Shown(image, x, c);
            if (distance < radius - 1) {
                EXPECT_NEAR(shown, 1.0, 0.01) << x;
            } else if (distance > radius + 1) {
                EXPECT_NEAR(shown, 0.0, 0.01) << x;
            }
        }
        // The rim: the pixel the edge runs through is part way, and both sides of the circle
        // agree (a diagonal too, so it is a circle and not a square).
        const int rim = c + static_cast<int>(std::floor(radius));
        const double partial = Shown(image, rim, c);
        EXPECT_GT(partial, 0.2);
        EXPECT_LT(partial, 0.8);
        EXPECT_NEAR(Shown(image, 2 * c - 1 - rim, c), partial, 0.02);
        EXPECT_NEAR(Shown(image, c, rim), partial, 0.02);
        const int diagonal = c + static_cast<int>(radius / std::sqrt(2.0f) + 2);
        if (diagonal < 400) {
            EXPECT_NEAR(Shown(image, diagonal, diagonal), 0.0, 0.01);
        }
        // Outside the picture there is never anything, however large the circle.
        EXPECT_NEAR(Shown(image, 405, c), 0.0, 0.01);
    }
}

TEST(RendererCircleClip, ARadiusOfZeroHidesAllAndABigOneShowsTheWholePicture) {
    const Image8 hidden = Draw(0);
    const Image8 whole = Draw(5000);
    for (int y = 0; y < 400; y += 7) {
        for (int x = 0; x < 400; x += 7) {
            EXPECT_NEAR(Shown(hidden, x, y), 0.0, 0.01);
            EXPECT_NEAR(Shown(whole, x, y), 1.0, 0.01);
        }
    }
    const Image8 broken = Draw(std::nanf(""));
    EXPECT_NEAR(Shown(broken, 200, 200), 0.0, 0.01);
}

TEST(RendererCircleClip, TheCircleTurnsAndScalesWithThePicture) {
    // Scaled by a half and placed at (100, 100): the circle of local radius 100 about the
    // local point (300, 200) lands about (250, 200) with a radius of 50 pixels.
    Transform2D half{0.5f, 0, 0, 0.5f, 100, 100};
    const Image8 image = Draw(100, {300, 200}, half);
    EXPECT_NEAR(Shown(image, 250, 200), 1.0, 0.01);
    EXPECT_NEAR(Shown(image, 250 + 47, 200), 1.0, 0.01);
    EXPECT_NEAR(Shown(image, 250 + 53, 200), 0.0, 0.01);
    EXPECT_NEAR(Shown(image, 250, 200 - 47), 1.0, 0.01);
    EXPECT_NEAR(Shown(image, 250, 200 - 53), 0.0, 0.01);
    EXPECT_NEAR(Shown(image, 150, 200), 0.0, 0.01);
}

}  // namespace
