/*
 * Builds image meshes and checks the shapes that come out. Two helpers judge a mesh whatever way
 * it was cut into triangles: one sums the triangle areas, the other asks whether a point is
 * covered. A fill needs both, since the area gives its size and the points show which side it lies
 * on. Some tests also read vertices by index, so they rely on a rectangular piece listing its
 * corners as top-left, top-right, bottom-right, bottom-left, with y growing downwards.
 */
#include "platform/ui/ImageGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace platform {
namespace {

// Area covered by a mesh's triangles (positions only).
float MeshArea(const MeshCommand& mesh) {
    float area = 0;
    // Adding 2 to i, rather than subtracting it from the unsigned size, keeps an empty index list
    // from wrapping round: the loop is skipped and the area is 0.
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        Vec2 a = mesh.vertices[mesh.indices[i]].position;
        Vec2 b = mesh.vertices[mesh.indices[i + 1]].position;
        Vec2 c = mesh.vertices[mesh.indices[i + 2]].position;
        // The cross product is twice the signed area, so the absolute value accepts either
        // winding. Overlapping triangles count twice, which is how an overlap shows up as too
        // large a total.
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    return area;
}

bool Covers(const MeshCommand& mesh, Vec2 p) {
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        Vec2 a = mesh.vertices[mesh.indices[i]].position;
        Vec2 b = mesh.vertices[mesh.indices[i + 1]].position;
        Vec2 c = mesh.vertices[mesh.indices[i + 2]].position;
        auto side = [](Vec2 p0, Vec2 p1, Vec2 q) {
            return (p1.x - p0.x) * (q.y - p0.y) - (p1.y - p0.y) * (q.x - p0.x);
        };
        float d1 = side(a, b, p), d2 = side(b, c, p), d3 = side(c, a, p);
        // A point is outside a triangle when it lies left of one edge and right of another. Zero
        // counts as neither, so points on an edge are covered, and both windings work.
        bool negative = d1 < 0 || d2 < 0 || d3<0, positive = d1> 0 || d2 > 0 || d3 > 0;
        if (!(negative && positive)) return true;
    }
    return false;
}

// A 96 x 96 sprite whose 40-texel borders leave a 16-texel middle. It sits away from the texture's
// origin, and the texture is not square, so a dropped offset or swapped axes would change the
// expected uv values.
SpriteRegion PanelSprite() {
    SpriteRegion region;
    region.texture = 7;
    region.source = {100, 50, 96, 96};
    region.textureWidth = 1024;
    region.textureHeight = 512;
    region.border = {40, 40, 40, 40};
    return region;
}

TEST(ImageGeometry, PreserveAspectFitsAndCentres) {
    EXPECT_EQ(PreserveAspect({0, 0, 400, 200}, 96, 96), (Rect{100, 0, 200, 200}));
    // A 2:1 picture in a 100 x 300 box is limited by the width: 100 x 50, with y = 10 + (300 - 50)
    // / 2 = 135.
    EXPECT_EQ(PreserveAspect({10, 10, 100, 300}, 50, 25), (Rect{10, 135, 100, 50}));
    // A picture without width has no aspect to keep, so the box comes back unchanged.
    EXPECT_EQ(PreserveAspect({0, 0, 100, 100}, 0, 10), (Rect{0, 0, 100, 100}));
}

TEST(ImageGeometry, SlicedKeepsCornersAtTheirSizeAndStretchesTheMiddle) {
    MeshCommand mesh = BuildSlicedMesh(PanelSprite(), {0, 0, 600, 300}, {}, {1, 1, 1, 1});
    ASSERT_EQ(mesh.vertices.size(), 9u * 4u);
    EXPECT_FLOAT_EQ(MeshArea(mesh), 600 * 300);
    // The top-left piece is the 40 x 40 corner, sampling exactly the sprite's corner texels.
    EXPECT_EQ(mesh.vertices[2].position, (Vec2{40, 40}));
    EXPECT_FLOAT_EQ(mesh.vertices[2].uv.x, (100 + 40) / 1024.0f);
    EXPECT_FLOAT_EQ(mesh.vertices[2].uv.y, (50 + 40) / 512.0f);
    // The bottom-right piece ends at the rectangle's and the sprite's corner.
    EXPECT_EQ(mesh.vertices.back().position, (Vec2{560, 300}));
    EXPECT_FLOAT_EQ(mesh.vertices[mesh.vertices.size() - 2].uv.x, (100 + 96) / 1024.0f);

    MeshCommand hollow = BuildSlicedMesh(PanelSprite(), {0, 0, 600, 300}, {}, {1, 1, 1, 1}, false);
    // Leaving out the centre removes (600 - 2 * 40) x (300 - 2 * 40) = 520 x 220 from the area.
    EXPECT_FLOAT_EQ(MeshArea(hollow), 600 * 300 - 520 * 220);
}

TEST(ImageGeometry, SlicedShrinksBordersInABoxSmallerThanThem) {
    // The side borders want 40 + 40 = 80 units but only 40 are there. At full size they would
    // overlap or stick out, failing the area or the range checks below. The height of 300 has room
    // for its borders.
    MeshCommand mesh = BuildSlicedMesh(PanelSprite(), {0, 0, 40, 300}, {}, {1, 1, 1, 1});
    EXPECT_FLOAT_EQ(MeshArea(mesh), 40 * 300);
    for (const MeshVertex& v : mesh.vertices) {
        EXPECT_GE(v.position.x, 0);
        EXPECT_LE(v.position.x, 40);
    }
}

TEST(ImageGeometry, LinearFillsGrowFromTheirOrigin) {
    const Rect rect{0, 0, 200, 100};
    FillSettings fill;
    fill.method = FillMethod::Horizontal;
    fill.amount = 0.25f;
    MeshCommand left = BuildFilledMesh(PanelSprite(), rect, {}, {1, 1, 1, 1}, fill);
    EXPECT_FLOAT_EQ(MeshArea(left), 200 * 100 * 0.25f);
    EXPECT_TRUE(Covers(left, {10, 50}));
    EXPECT_FALSE(Covers(left, {190, 50}));
    // The picture stays put: the revealed part samples the sprite's left quarter.
    EXPECT_FLOAT_EQ(left.vertices[1].uv.x, (100 + 96 * 0.25f) / 1024.0f);

    fill.origin = 1;  // from the right
    MeshCommand right = BuildFilledMesh(PanelSprite(), rect, {}, {1, 1, 1, 1}, fill);
    EXPECT_TRUE(Covers(right, {190, 50}));
    EXPECT_FALSE(Covers(right, {10, 50}));

    // The amount is still 0.25, so the fill covers y from 75 to 100.
    fill.method = FillMethod::Vertical;
    fill.origin = 0;  // from the bottom
    MeshCommand bottom = BuildFilledMesh(PanelSprite(), rect, {}, {1, 1, 1, 1}, fill);
    EXPECT_TRUE(Covers(bottom, {100, 95}));
    EXPECT_FALSE(Covers(bottom, {100, 5}));
}

TEST(ImageGeometry, RadialFillCoversTheSweptShare) {
    constexpr float kDegree = 3.14159265f / 180;
    const Rect rect{0, 0, 100, 100};
    struct Case {
        FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        float area;  // the fill amount is a share of the angle, not of the area
        Vec2 inside, outside;
    };
    // The wedge areas are right triangles, half * side * side * tan(angle). For 36 degrees the ray
    // from the centre meets the top edge 50 * tan(36) = 36.3 units left of the middle, so about
    // 908 of 10000 is missing. For 30 degrees from the corner it meets the top edge at 57.7,
    // giving about 2887.
    const Case cases[] = {
        // 360 from the top, clockwise: a quarter is the top-right quadrant.
        {FillMethod::Radial360, 2, true, 0.25f, 2500, {75, 25}, {25, 25}},
        {FillMethod::Radial360, 2, false, 0.25f, 2500, {25, 25}, {75, 25}},
        // From the bottom: half clockwise is the left half.
        {FillMethod::Radial360, 0, true, 0.5f, 5000, {25, 50}, {75, 50}},
        // 324 degrees: the missing 36-degree wedge left of the top centre.
        {FillMethod::Radial360,
         2,
         true,
         0.9f,
         10000 - 0.5f * 50 * 50 * std::tan(36 * kDegree),
         {10, 40},
         {45, 5}},
        // 90 from the bottom-left corner, clockwise from up: 30 degrees is a thin wedge.
        {FillMethod::Radial90,
         0,
         true,
         1.0f / 3,
         0.5f * 100 * 100 * std::tan(30 * kDegree),
         {5, 20},
         {90, 90}},
        // 180 around the bottom edge's middle, clockwise from the left: the left half.
        {FillMethod::Radial180, 0, true, 0.5f, 5000, {10, 10}, {90, 50}},
    };
    for (const Case& c : cases) {
        // FillSettings takes the amount before the direction, the reverse of the order in Case.
        FillSettings fill{c.method, c.origin, c.amount, c.clockwise};
        MeshCommand mesh = BuildFilledMesh({}, rect, {}, {1, 1, 1, 1}, fill);
        EXPECT_NEAR(MeshArea(mesh), c.area, 1.0f)
            << static_cast<int>(c.method) << " origin " << c.origin << " amount " << c.amount;
        EXPECT_TRUE(Covers(mesh, c.inside)) << static_cast<int>(c.method) << " origin " << c.origin;
        EXPECT_FALSE(Covers(mesh, c.outside))
            << static_cast<int>(c.method) << " origin " << c.origin;
    }
}

TEST(ImageGeometry, FillAmountIsClampedAndEmptyDrawsNothing) {
    FillSettings fill;
    fill.amount = 0;
    EXPECT_TRUE(BuildFilledMesh({}, {0, 0, 10, 10}, {}, {1, 1, 1, 1}, fill).indices.empty());
    fill.amount = -3;
    EXPECT_TRUE(BuildFilledMesh({}, {0, 0, 10, 10}, {}, {1, 1, 1, 1}, fill).indices.empty());
    // An amount above 1 acts as 1: the whole 10 x 10 box, area 100.
    fill.amount = 7;
    EXPECT_FLOAT_EQ(MeshArea(BuildFilledMesh({}, {0, 0, 10, 10}, {}, {1, 1, 1, 1}, fill)), 100);
}

TEST(ImageGeometry, VerticesFollowTheNodeTransform) {
    Transform2D moved;
    moved.tx = 500;
    moved.ty = 1000;
    moved.a = moved.d = 2;
    MeshCommand mesh = BuildSlicedMesh(PanelSprite(), {-50, -50, 100, 100}, moved, {1, 0, 0, 0.5f});
    // The scale applies before the move: -50 * 2 + 500 = 400 and -50 * 2 + 1000 = 900.
    EXPECT_EQ(mesh.vertices.front().position, (Vec2{400, 900}));
    EXPECT_EQ(mesh.vertices.front().color, (Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(mesh.texture, 7u);
}

}  // namespace
}  // namespace platform
