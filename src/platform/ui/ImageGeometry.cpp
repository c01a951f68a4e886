/*
 * Computes the rectangles, texture coordinates and triangles for pictures that are fitted, sliced
 * or partly filled. Sliced and straight fills are made of quads; radial fills turn the settings
 * into a sector, cut the rectangle's outline with it and fan triangles out from its centre.
 * Positions are worked out in local units and transformed only as vertices are added, while
 * texture coordinates come from the untransformed points. Nothing here keeps state between calls.
 */
#include "platform/ui/ImageGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace platform {

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// Directions are angles measured clockwise on screen from "up" (y grows downwards).
Vec2 Direction(float angle) {
    return {std::sin(angle), -std::cos(angle)};
}

// The swapped atan2 arguments put zero at "up": a point straight to the right gives a quarter
// turn. Negative results are raised by a full turn, so angles run from 0 to 2 pi, as the corner
// sorting expects.
float AngleOf(Vec2 from, Vec2 to) {
    float angle = std::atan2(to.x - from.x, -(to.y - from.y));
    return angle < 0 ? angle + kTwoPi : angle;
}

// Where a ray from `centre` (inside or on the edge of `rect`) leaves the rectangle.
Vec2 RayExit(Rect rect, Vec2 centre, Vec2 direction) {
    // Each side the ray heads towards gives a distance, and the smallest is the side met first.
    // Components near zero are skipped, as dividing by them would give meaningless distances; a
    // unit direction has at least one that counts.
    float t = std::numeric_limits<float>::max();
    constexpr float kTiny = 1e-6f;
    if (direction.x > kTiny) t = std::min(t, (rect.x + rect.w - centre.x) / direction.x);
    if (direction.x < -kTiny) t = std::min(t, (rect.x - centre.x) / direction.x);
    if (direction.y > kTiny) t = std::min(t, (rect.y + rect.h - centre.y) / direction.y);
    if (direction.y < -kTiny) t = std::min(t, (rect.y - centre.y) / direction.y);
    // A centre on the edge with a ray pointing outwards may round to a slightly negative distance;
    // it stays at the centre instead.
    t = std::max(t, 0.0f);
    return {centre.x + direction.x * t, centre.y + direction.y * t};
}

struct Sector {
    Vec2 centre;
    float start = 0;  // angle
    float sweep = 0;  // signed: positive is clockwise
};

Sector RadialSector(Rect rect, const FillSettings& fill, float amount) {
    const float left = rect.x, top = rect.y, right = rect.x + rect.w, bottom = rect.y + rect.h;
    const float midX = rect.x + rect.w / 2, midY = rect.y + rect.h / 2;
    const float quarter = kTwoPi / 4;
    Sector sector;
    float span = 0;
    // The origin indexes the four-entry tables below, so out-of-range values go to the nearest
    // end: -1 becomes 0 and 7 becomes 3.
    int origin = std::clamp(fill.origin, 0, 3);
    switch (fill.method) {
        // The sector sits in a corner and its start angle runs along one side: origin 0 is bottom
        // left, starting upwards and sweeping clockwise to the right.
        case FillMethod::Radial90: {
            const Vec2 corners[4] = {{left, bottom}, {left, top}, {right, top}, {right, bottom}};
            sector.centre = corners[origin];
            sector.start = quarter * static_cast<float>(origin);
            span = quarter;
            break;
        }
        // The centre is the middle of a side, and the start runs along that side so that half a
        // turn covers the rectangle: origin 0, at the bottom, goes from left over the top to
        // right.
        case FillMethod::Radial180: {
            const Vec2 edges[4] = {{midX, bottom}, {left, midY}, {midX, top}, {right, midY}};
            const float starts[4] = {3 * quarter, 0, quarter, 2 * quarter};
            sector.centre = edges[origin];
            sector.start = starts[origin];
            span = 2 * quarter;
            break;
        }
        // Radial360 turns about the middle; origins 0 to 3 start at the bottom, right, top and
        // left.
        default: {
            const float starts[4] = {2 * quarter, quarter, 0, 3 * quarter};
            sector.centre = {midX, midY};
            sector.start = starts[origin];
            span = kTwoPi;
            break;
        }
    }
    // Counter-clockwise fills start from the far edge of the span and go back. Radial90 with
    // origin 0 and amount 0.5 covers 0 to 45 degrees clockwise, but 90 down to 45 the other way.
    if (fill.clockwise) {
        sector.sweep = span * amount;
    } else {
        sector.start += span;
        sector.sweep = -span * amount;
    }
    return sector;
}

// Maps a point by its share of the rectangle: x 50 in a width of 200, with uv from 0.5 to 0.75,
// gives 0.5625. A side without length maps to the start of uv, avoiding a division by zero.
Vec2 UvAt(Rect rect, Rect uv, Vec2 p) {
    float u = rect.w > 0 ? (p.x - rect.x) / rect.w : 0;
    float v = rect.h > 0 ? (p.y - rect.y) / rect.h : 0;
    return {uv.x + u * uv.w, uv.y + v * uv.h};
}

void AppendRadial(MeshCommand& mesh, Rect rect, Rect uv, const Transform2D& transform, Color color,
                  const Sector& sector) {
    // Boundary points of the sector in sweep order: its two edges and every corner between.
    struct Boundary {
        float along;  // how far into the sweep, 0..|sweep|
        Vec2 point;
    };
    // For a 100 by 100 box, Radial360 from the top, clockwise, at 0.5, the points are (50, 0),
    // (100, 0), (100, 100) and (50, 100): two ray exits with two corners between them, making
    // three triangles.
    std::vector<Boundary> boundary;
    const float magnitude = std::abs(sector.sweep);
    const float sign = sector.sweep >= 0 ? 1.0f : -1.0f;
    boundary.push_back({0, RayExit(rect, sector.centre, Direction(sector.start))});
    const Vec2 corners[4] = {{rect.x, rect.y},
                             {rect.x + rect.w, rect.y},
                             {rect.x + rect.w, rect.y + rect.h},
                             {rect.x, rect.y + rect.h}};
    for (Vec2 corner : corners) {
        // A corner that is itself the centre, as in Radial90, has no direction from it.
        if (std::abs(corner.x - sector.centre.x) < 1e-4f &&
            std::abs(corner.y - sector.centre.y) < 1e-4f) {
            continue;
        }
        // Measures the corner's angle from the start in the direction of the sweep. fmod keeps the
        // sign, so a start of 270 degrees and a corner at 45 give -225, which the next line turns
        // into 135.
        float along = std::fmod(sign * (AngleOf(sector.centre, corner) - sector.start), kTwoPi);
        if (along < 0) along += kTwoPi;
        // Corners exactly on an edge of the sector are left out, because that edge's ray exit
        // already supplies the point.
        if (along > 0 && along < magnitude) boundary.push_back({along, corner});
    }
    boundary.push_back(
        {magnitude, RayExit(rect, sector.centre, Direction(sector.start + sector.sweep))});
    // The corners were added in rectangle order, not sweep order. The first and last entries are
    // the sector's edges and must stay at the ends.
    std::sort(boundary.begin() + 1, boundary.end() - 1,
              [](const Boundary& a, const Boundary& b) { return a.along < b.along; });

    const int centreIndex = static_cast<int>(mesh.vertices.size());
    mesh.vertices.push_back({transform.Apply(sector.centre), UvAt(rect, uv, sector.centre), color});
    for (const Boundary& b : boundary) {
        mesh.vertices.push_back({transform.Apply(b.point), UvAt(rect, uv, b.point), color});
    }
    // Each neighbouring pair of boundary points forms a triangle with the centre, so n points give
    // n - 1 triangles and the fan does not close on itself.
    for (int i = 0; i + 1 < static_cast<int>(boundary.size()); ++i) {
        mesh.indices.insert(mesh.indices.end(),
                            {centreIndex, centreIndex + 1 + i, centreIndex + 2 + i});
    }
}

}  // namespace

// The smaller scale lets both sides fit, and the rest is split evenly: a 50 by 50 sprite in a 200
// by 100 box becomes 100 by 100, moved 50 to the right. Sizes that are not positive return the box
// unchanged.
Rect PreserveAspect(Rect rect, float spriteWidth, float spriteHeight) {
    if (spriteWidth <= 0 || spriteHeight <= 0 || rect.w <= 0 || rect.h <= 0) return rect;
    float scale = std::min(rect.w / spriteWidth, rect.h / spriteHeight);
    float w = spriteWidth * scale, h = spriteHeight * scale;
    return {rect.x + (rect.w - w) / 2, rect.y + (rect.h - h) / 2, w, h};
}

// Converts pixels to fractions of the texture: x 32 in a width of 64 gives 0.5. Without a texture
// or its size, the full 0 to 1 range stands in.
Rect RegionUv(const SpriteRegion& region) {
    if (region.texture == 0 || region.textureWidth <= 0 || region.textureHeight <= 0) {
        return {0, 0, 1, 1};
    }
    return {region.source.x / region.textureWidth, region.source.y / region.textureHeight,
            region.source.w / region.textureWidth, region.source.h / region.textureHeight};
}

void AppendQuad(MeshCommand& mesh, const Transform2D& transform, Rect local, Rect uv, Color color) {
    if (local.w <= 0 || local.h <= 0) return;
    // Indices count from the vertices already present, so many quads can share one mesh. The
    // corners go top left, top right, bottom right, bottom left, and the two triangles share the
    // first and third.
    const int base = static_cast<int>(mesh.vertices.size());
    mesh.vertices.push_back({transform.Apply({local.x, local.y}), {uv.x, uv.y}, color});
    mesh.vertices.push_back(
        {transform.Apply({local.x + local.w, local.y}), {uv.x + uv.w, uv.y}, color});
    mesh.vertices.push_back({transform.Apply({local.x + local.w, local.y + local.h}),
                             {uv.x + uv.w, uv.y + uv.h},
                             color});
    mesh.vertices.push_back(
        {transform.Apply({local.x, local.y + local.h}), {uv.x, uv.y + uv.h}, color});
    mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

MeshCommand BuildSlicedMesh(const SpriteRegion& region, Rect rect, const Transform2D& transform,
                            Color color, bool fillCenter) {
    MeshCommand mesh;
    mesh.texture = region.texture;
    float left = region.border[0], top = region.border[1];
    float right = region.border[2], bottom = region.border[3];
    // A box narrower than its two borders keeps the corners' proportions rather than overlapping.
    if (left + right > rect.w && left + right > 0) {
        // Borders of 20 and 20 in a box 20 wide give k = 0.5, so each becomes 10 and the middle
        // column has no width; AppendQuad then skips it.
        float k = rect.w / (left + right);
        left *= k;
        right *= k;
    }
    if (top + bottom > rect.h && top + bottom > 0) {
        float k = rect.h / (top + bottom);
        top *= k;
        bottom *= k;
    }
    const Rect uv = RegionUv(region);
    const float sw = region.source.w > 0 ? region.source.w : 1;
    const float sh = region.source.h > 0 ? region.source.h : 1;
    // Four cut lines each way bound three columns and three rows. The entries must match us and vs
    // index for index, since each cell takes its position and its texture part from the same pair.
    const float xs[4] = {rect.x, rect.x + left, rect.x + rect.w - right, rect.x + rect.w};
    const float ys[4] = {rect.y, rect.y + top, rect.y + rect.h - bottom, rect.y + rect.h};
    // Texture coordinates keep the sprite's full borders even where the box shrank them.
    const float us[4] = {uv.x, uv.x + uv.w * region.border[0] / sw,
                         uv.x + uv.w * (1 - region.border[2] / sw), uv.x + uv.w};
    const float vs[4] = {uv.y, uv.y + uv.h * region.border[1] / sh,
                         uv.y + uv.h * (1 - region.border[3] / sh), uv.y + uv.h};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (!fillCenter && row == 1 && column == 1) continue;
            AppendQuad(mesh, transform,
                       {xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]},
                       {us[column], vs[row], us[column + 1] - us[column], vs[row + 1] - vs[row]},
                       color);
        }
    }
    return mesh;
}

MeshCommand BuildFilledMesh(const SpriteRegion& region, Rect rect, const Transform2D& transform,
                            Color color, const FillSettings& fill) {
    MeshCommand mesh;
    mesh.texture = region.texture;
    const float amount = std::clamp(fill.amount, 0.0f, 1.0f);
    // An empty mesh tells the caller that there is nothing to draw.
    if (amount <= 0 || rect.w <= 0 || rect.h <= 0) return mesh;
    const Rect uv = RegionUv(region);
    if (fill.method == FillMethod::Horizontal || fill.method == FillMethod::Vertical) {
        Rect part = rect;
        if (fill.method == FillMethod::Horizontal) {
            part.w = rect.w * amount;
            if (fill.origin == 1) part.x = rect.x + rect.w - part.w;
        } else {
            part.h = rect.h * amount;
            if (fill.origin == 0) part.y = rect.y + rect.h - part.h;  // grows up from the bottom
        }
        // Taking uv at the corners of the part crops the picture instead of squeezing it: a width
        // of 200 at 0.25 from the right covers x 150 to 200 and shows the last quarter of the
        // sprite.
        Vec2 uvTopLeft = UvAt(rect, uv, {part.x, part.y});
        Vec2 uvBottomRight = UvAt(rect, uv, {part.x + part.w, part.y + part.h});
        AppendQuad(mesh, transform, part,
                   {uvTopLeft.x, uvTopLeft.y, uvBottomRight.x - uvTopLeft.x,
                    uvBottomRight.y - uvTopLeft.y},
                   color);
        return mesh;
    }
    // A full amount covers the whole rectangle for every radial method, so a single quad replaces
    // the fan.
    if (amount >= 1) {
        AppendQuad(mesh, transform, rect, uv, color);
        return mesh;
    }
    AppendRadial(mesh, rect, uv, transform, color, RadialSector(rect, fill, amount));
    return mesh;
}

}  // namespace platform
