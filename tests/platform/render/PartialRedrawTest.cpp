// The software renderer draws a frame only where it differs from the one on show. Each scene
// below changes a little every frame in a way that partial drawing could get wrong; every
// frame must come out exactly as the whole redraw of its list.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

#include "RenderTestSupport.h"
#include "platform/render/ChangedRegions.h"
#include "platform/render/SoftwareRenderer.h"

using namespace platform;
using namespace rendertest;
using raster::PixelRect;

namespace {

Transform2D Rotated(float radians, float tx, float ty) {
    return {std::cos(radians), std::sin(radians), -std::sin(radians), std::cos(radians), tx, ty};
}

ImageCommand Quad(Rect rect, Color tint, TextureId texture = 0) {
    ImageCommand c;
    c.rect = rect;
    c.tint = tint;
    c.texture = texture;
    return c;
}

// A picture of w x h texels, each of its own colour.
Image8 Picture(int w, int h, uint8_t shade) {
    Image8 image{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 4)};
    for (int i = 0; i < w * h; ++i) {
        image.rgba[i * 4 + 0] = static_cast<uint8_t>(i * 37);
        image.rgba[i * 4 + 1] = shade;
        image.rgba[i * 4 + 2] = static_cast<uint8_t>(i * 11);
        image.rgba[i * 4 + 3] = static_cast<uint8_t>(128 + i % 128);
    }
    return image;
}

// Anti-aliased shapes under a small moving quad: shapes shade rows from the left edge of their
// clip, which a redraw of part of a row must not change.
void ShapesUnderAMovingDot(DrawList& list, SoftwareRenderer&, int frame) {
    ShapeCommand ellipse;
    ellipse.rect = {-300, -200, 600, 400};
    ellipse.ellipse = true;
    ellipse.transform = Rotated(0.3f, 540, 900);
    ellipse.fill = Color::FromHex(0x3366CC, 0.7f);
    ellipse.shadowBlur = 30;
    ellipse.shadowColor = Color::FromHex(0, 0.3f);
    list.commands.push_back(ellipse);
    ShapeCommand card;
    card.rect = {100.3f, 1200.7f, 777.7f, 333.3f};
    // Now and then the card moves: its shadow, far past its edges, moves with it.
    card.transform = {1.013f, 0, 0, 0.987f, 0.37f, 0.61f + static_cast<float>(frame / 8) * 5};
    card.cornerRadius = 40.3f;
    card.fill = Color::FromHex(0xCC3333, 0.8f);
    card.outlineWidth = 3.3f;
    card.outline = Color::FromHex(0x111111);
    card.shadowBlur = 24;
    card.shadowColor = Color::FromHex(0, 0.2f);
    card.shadowOffset = {3, 9};
    list.commands.push_back(card);
    ImageCommand dot = Quad({0, 0, 10, 10}, Color::FromHex(0x00FF00));
    dot.transform.tx = 80 + frame * 2.37f * 7;
    dot.transform.ty = 700 + (frame % 20) * 40.1f;
    list.commands.push_back(dot);
}

// Children left as they are while the clip around them moves and shrinks.
void AClipMovingOverItsChildren(DrawList& list, SoftwareRenderer&, int frame) {
    list.commands.push_back(Quad({0, 0, 1080, 1920}, Color::FromHex(0xEEEEEE)));
    list.commands.push_back(PushClipCommand{{100.0f + frame * 5, 300, 600.0f - frame * 3, 500}});
    list.commands.push_back(PushClipCommand{{0, 350.0f + frame, 1080, 300}});
    for (int i = 0; i < 6; ++i) {
        list.commands.push_back(Quad({80.0f + i * 110, 280, 90, 560}, Color::FromHex(0x224488)));
    }
    list.commands.push_back(PopClipCommand{});
    list.commands.push_back(PopClipCommand{});
    list.commands.push_back(Quad({50, 900, 200, 200}, Color::FromHex(0x884422)));
}

// Unchanged commands over texels that change: a picture updated whole now and then, a glyph
// page gaining glyphs beside and over the ones drawn, a mesh on a page that changes.
void TexelsChangingUnderUnchangedCommands(DrawList& list, SoftwareRenderer& r, int frame) {
    // The renderer is new for each scene and numbers its textures from 1.
    const TextureId picture = 1, page = 2;
    if (frame == 0) {
        ASSERT_EQ(r.CreateTexture(Picture(8, 8, 10)), picture);
        ASSERT_EQ(r.CreateTexture(Picture(64, 64, 200)), page);
    }
    if (frame % 7 == 3) r.UpdateTexture(picture, Picture(8, 8, static_cast<uint8_t>(frame * 9)));
    if (frame % 5 == 1) r.UpdateTextureRegion(page, (frame * 3) % 60, 0, Picture(4, 4, 77));
    ImageCommand shown = Quad({100, 100, 300, 300}, Color::FromHex(0xFFFFFF), picture);
    list.commands.push_back(shown);
    TextCommand text;
    text.transform.tx = 100;
    text.transform.ty = 600;
    for (int i = 0; i < 6; ++i) {
        const float x = static_cast<float>(i * 10);
        text.glyphs.push_back({page, {x, 0, 8, 8}, {i * 40.0f, 0, 16, 16}, {1, 1, 1, 1}});
    }
    list.commands.push_back(text);
    MeshCommand mesh;
    mesh.texture = page;
    mesh.vertices = {{{600, 600}, {0, 0}, {1, 1, 1, 1}},
                     {{900, 620}, {1, 0}, {1, 1, 1, 1}},
                     {{700, 900}, {0, 1}, {1, 1, 1, 0.5f}}};
    mesh.indices = {0, 1, 2};
    list.commands.push_back(mesh);
}

// Overlapping quads that swap places in the drawing order, appear and disappear, and a burst
// of particles (one mesh) that moves on.
void CommandsComingGoingAndReordered(DrawList& list, SoftwareRenderer&, int frame) {
    list.commands.push_back(Quad({0, 0, 1080, 1920}, Color::FromHex(0xF4F6FB)));
    ImageCommand red = Quad({200, 200, 300, 300}, Color::FromHex(0xFF0000, 0.6f));
    ImageCommand blue = Quad({350, 350, 300, 300}, Color::FromHex(0x0000FF, 0.6f));
    if (frame % 4 < 2) {
        list.commands.push_back(red);
        list.commands.push_back(blue);
    } else {
        list.commands.push_back(blue);
        list.commands.push_back(red);
    }
    if (frame % 6 < 3) list.commands.push_back(Quad({600, 1200, 100, 100}, {0, 0.5f, 0, 1}));
    MeshCommand sparks;
    for (int i = 0; i < 12; ++i) {
        const float angle = i * 0.52f + frame * 0.1f, radius = 60.0f + frame * 3;
        const Vec2 c{540 + radius * std::cos(angle), 1500 + radius * std::sin(angle)};
        const int first = static_cast<int>(sparks.vertices.size());
        const Color color{1, 0.6f, 0.1f, 0.8f};
        sparks.vertices.push_back({{c.x - 6, c.y - 6}, {0, 0}, color});
        sparks.vertices.push_back({{c.x + 6, c.y - 6}, {1, 0}, color});
        sparks.vertices.push_back({{c.x + 6, c.y + 6}, {1, 1}, color});
        sparks.vertices.push_back({{c.x - 6, c.y + 6}, {0, 1}, color});
        for (int k : {0, 1, 2, 0, 2, 3}) sparks.indices.push_back(first + k);
    }
    list.commands.push_back(sparks);
    // A command that is no number changes every frame (NaN equals nothing) yet draws nothing.
    list.commands.push_back(Quad({std::numeric_limits<float>::quiet_NaN(), 0, 10, 10}, {}));
}

// A picture revealed from a point outwards by a growing circle, beside one that shrinks.
void PicturesRevealedByCircles(DrawList& list, SoftwareRenderer& r, int frame) {
    const TextureId picture = 1;
    if (frame == 0) {
        ASSERT_EQ(r.CreateTexture(Picture(16, 16, 90)), picture);
    }
    ImageCommand growing = Quad({100, 200, 500, 500}, Color::FromHex(0xFFFFFF), picture);
    growing.circle = {{300, 400}, frame * 9.3f};
    list.commands.push_back(growing);
    ImageCommand shrinking = Quad({200, 900, 600, 400}, Color::FromHex(0x88CCFF, 0.8f));
    shrinking.transform = Rotated(0.2f, 0, 0);
    shrinking.circle = {{500, 1100}, 400 - frame * 9.7f};
    list.commands.push_back(shrinking);
}

struct Scene {
    const char* name;
    int width, height;  // 700 x 1000 is letterboxed at a scale that is no simple fraction
    std::function<void(DrawList&, SoftwareRenderer&, int)> frame;
};

const Scene kScenes[] = {
    {"shapes under a moving dot", 540, 960, ShapesUnderAMovingDot},
    {"shapes under a moving dot, letterboxed", 700, 1000, ShapesUnderAMovingDot},
    {"a clip moving over its children", 540, 960, AClipMovingOverItsChildren},
    {"texels changing under unchanged commands", 540, 960, TexelsChangingUnderUnchangedCommands},
    {"commands coming, going and reordered", 700, 1000, CommandsComingGoingAndReordered},
    {"pictures revealed by circles", 540, 960, PicturesRevealedByCircles},
};

}  // namespace

TEST(PartialRedraw, EveryFrameOfEverySceneEqualsItsWholeRedraw) {
    for (const Scene& scene : kScenes) {
        SCOPED_TRACE(scene.name);
        SoftwareRenderer renderer(scene.width, scene.height);
        int partial = 0;
        for (int frame = 0; frame < 40; ++frame) {
            DrawList list = ListOn(0xF4F6FB);
            scene.frame(list, renderer, frame);
            renderer.Present(list);
            const auto& regions = renderer.PresentedRegions();
            if (!(regions.size() == 1 &&
                  regions[0] == PixelRect{0, 0, scene.width, scene.height})) {
                ++partial;
            }
            ASSERT_TRUE(renderer.ReadPixels().rgba == renderer.DrawWhole(list).rgba)
                << "frame " << frame;
        }
        EXPECT_GT(partial, 30);  // all but frames that change too much are drawn in part
    }
}

TEST(PartialRedraw, PresentsNothingForAnUnchangedFrameAndOnlyWhatMoved) {
    SoftwareRenderer renderer(540, 960);
    const TextureId page = renderer.CreateTexture(Picture(64, 64, 50));
    auto frame = [&](float dotX) {
        DrawList list = ListOn(0xFFFFFF);
        list.commands.push_back(Quad({0, 0, 1080, 1920}, Color::FromHex(0xDDDDDD)));
        ImageCommand part = Quad({100, 100, 32, 32}, {1, 1, 1, 1}, page);
        part.source = {0, 0, 16, 16};
        list.commands.push_back(part);
        list.commands.push_back(Quad({dotX, 1000, 20, 20}, Color::FromHex(0xFF0000)));
        return list;
    };
    renderer.Present(frame(500));
    ASSERT_EQ(renderer.PresentedRegions().size(), 1u);  // the first frame is drawn whole
    renderer.Present(frame(500));
    EXPECT_TRUE(renderer.PresentedRegions().empty());
    // Texels far from the part of the page drawn change nothing on screen.
    renderer.UpdateTextureRegion(page, 56, 56, Picture(8, 8, 99));
    renderer.Present(frame(500));
    EXPECT_TRUE(renderer.PresentedRegions().empty());
    // The dot moves 10 canvas units (5 pixels): one rectangle round its old and new place.
    renderer.Present(frame(510));
    ASSERT_EQ(renderer.PresentedRegions().size(), 1u);
    const PixelRect moved = renderer.PresentedRegions()[0];
    EXPECT_LE(moved.x0, 250);
    EXPECT_GE(moved.x1, 265);
    EXPECT_LT(moved.Area(), 30 * 30);
    // A new size draws everything.
    renderer.Resize(600, 960);
    renderer.Present(frame(510));
    ASSERT_EQ(renderer.PresentedRegions().size(), 1u);
    EXPECT_EQ(renderer.PresentedRegions()[0], (PixelRect{0, 0, 600, 960}));
}

TEST(PartialRedraw, RegionsMergeWhenNearAndStayApartWhenFar) {
    struct Case {
        const char* name;
        std::vector<PixelRect> regions;
        size_t mostCount;
        std::vector<PixelRect> merged;
    };
    std::vector<PixelRect> scattered;
    for (int i = 0; i < 40; ++i) {
        scattered.push_back({i * 200, (i % 2) * 500, i * 200 + 4, (i % 2) * 500 + 4});
    }
    const Case cases[] = {
        {"mostly overlapping", {{0, 0, 50, 50}, {10, 10, 60, 60}}, 8, {{0, 0, 60, 60}}},
        {"overlapping at a corner only",
         {{0, 0, 50, 50}, {40, 40, 90, 90}},
         8,
         {{0, 0, 50, 50}, {40, 40, 90, 90}}},
        {"touching", {{0, 0, 50, 50}, {50, 0, 100, 50}}, 8, {{0, 0, 100, 50}}},
        {"far apart",
         {{0, 0, 50, 50}, {400, 400, 450, 450}},
         8,
         {{0, 0, 50, 50}, {400, 400, 450, 450}}},
        {"empty ones dropped", {{0, 0, 0, 10}, {5, 5, 6, 6}}, 8, {{5, 5, 6, 6}}},
        {"the nearest pair joined to stay under the count",
         {{0, 0, 50, 50}, {400, 0, 450, 50}, {900, 0, 950, 50}},
         2,
         {{0, 0, 450, 50}, {900, 0, 950, 50}}},
        {"scattered all over: one round them all", scattered, 8, {{0, 0, 7804, 504}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<PixelRect> regions = c.regions;
        raster::MergeRegions(regions, c.mostCount);
        EXPECT_EQ(regions, c.merged);
    }
}
