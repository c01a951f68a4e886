#include "platform/render/ShapeRaster.h"

#include <array>
#include <cmath>
#include <vector>

namespace platform::raster {
namespace {

// A shape centred on the origin of "shape space", whose unit is one output pixel along each
// of the shape's own axes; distances below are in pixels, so one pixel of edge blend looks the
// same at any window size.
struct ShapeGeometry {
    float hx = 0, hy = 0;  // half size
    float radius = 0;      // corner radius (rectangles)
    bool ellipse = false;
};

float RoundedBoxDistance(const ShapeGeometry& g, float qx, float qy) {
    float ax = std::fabs(qx) - g.hx + g.radius;
    float ay = std::fabs(qy) - g.hy + g.radius;
    float ox = std::max(ax, 0.0f), oy = std::max(ay, 0.0f);
    float outside = std::sqrt(ox * ox + oy * oy);
    float inside = std::min(std::max(ax, ay), 0.0f);
    return outside + inside - g.radius;
}

float EllipseDistance(const ShapeGeometry& g, float qx, float qy) {
    if (std::fabs(g.hx - g.hy) < 1e-3f) {
        return std::sqrt(qx * qx + qy * qy) - g.hx;
    }
    // The implicit function divided by its gradient's length: exact on the curve, which is
    // all an edge blend of one pixel needs.
    float ex = qx / g.hx, ey = qy / g.hy;
    float k0 = std::sqrt(ex * ex + ey * ey);
    float fx = ex / g.hx, fy = ey / g.hy;
    float k1 = std::sqrt(fx * fx + fy * fy);
    if (k1 < 1e-6f) {
        return -std::min(g.hx, g.hy);
    }
    return k0 * (k0 - 1.0f) / k1;
}

float Distance(const ShapeGeometry& g, float qx, float qy) {
    return g.ellipse ? EllipseDistance(g, qx, qy) : RoundedBoxDistance(g, qx, qy);
}

// Area of the pixel square around (qx, qy) inside the shape's bounding box. For thin
// axis-aligned shapes (grid lines under a pixel wide) this is the exact coverage, where the
// distance alone would overstate it.
float BoxCoverage(const ShapeGeometry& g, float qx, float qy) {
    float cx = std::clamp(std::min(qx + 0.5f, g.hx) - std::max(qx - 0.5f, -g.hx), 0.0f, 1.0f);
    float cy = std::clamp(std::min(qy + 0.5f, g.hy) - std::max(qy - 0.5f, -g.hy), 0.0f, 1.0f);
    return cx * cy;
}

float Coverage(const ShapeGeometry& g, float qx, float qy, bool axisAligned) {
    if (g.hx <= 0 || g.hy <= 0) {
        return 0;
    }
    if (axisAligned && !g.ellipse && g.radius <= 0) {
        return BoxCoverage(g, qx, qy);  // exact for a plain rectangle
    }
    float c = std::clamp(0.5f - Distance(g, qx, qy), 0.0f, 1.0f);
    return axisAligned ? std::min(c, BoxCoverage(g, qx, qy)) : c;
}

// Walks the pixels of `bounds`, handing each pixel its shape-space position.
template <typename PixelFn>
void ForEachShapePixel(RasterTarget& target, const PixelRect& bounds, const PixelTransform& t,
                       Vec2 localCentre, float sx, float sy, PixelFn&& fn) {
    Transform2D inv = t.Inverse();
    for (int y = bounds.y0; y < bounds.y1; ++y) {
        uint32_t* row = target.Row(y);
        float py = y + 0.5f;
        float lx = inv.a * (bounds.x0 + 0.5f) + inv.c * py + inv.tx;
        float ly = inv.b * (bounds.x0 + 0.5f) + inv.d * py + inv.ty;
        for (int x = bounds.x0; x < bounds.x1; ++x) {
            fn(row[x], (lx - localCentre.x) * sx, (ly - localCentre.y) * sy);
            lx += inv.a;
            ly += inv.b;
        }
    }
}

struct ShapeSpace {
    float sx = 1, sy = 1;
    Vec2 centre;
    ShapeGeometry outer;
};

ShapeSpace MakeShapeSpace(const PixelTransform& t, const ShapeCommand& shape, Vec2 offset) {
    ShapeSpace s;
    s.sx = std::sqrt(t.m.a * t.m.a + t.m.b * t.m.b);
    s.sy = std::sqrt(t.m.c * t.m.c + t.m.d * t.m.d);
    s.centre = {shape.rect.x + shape.rect.w * 0.5f + offset.x,
                shape.rect.y + shape.rect.h * 0.5f + offset.y};
    s.outer.hx = shape.rect.w * 0.5f * s.sx;
    s.outer.hy = shape.rect.h * 0.5f * s.sy;
    float radius = shape.cornerRadius * std::min(s.sx, s.sy);
    s.outer.radius = radius > 0 ? std::min(radius, std::min(s.outer.hx, s.outer.hy)) : 0.0f;
    s.outer.ellipse = shape.ellipse;
    return s;
}

// erfc(x / sqrt 2) / 2 for x in [-4, 4]: the share of a Gaussian (sigma 1) beyond x.
float GaussianTail(float x) {
    constexpr int kSteps = 512;
    static const std::array<float, kSteps + 1> table = [] {
        std::array<float, kSteps + 1> values{};
        for (int i = 0; i <= kSteps; ++i) {
            double v = -4.0 + 8.0 * i / kSteps;
            values[i] = static_cast<float>(0.5 * std::erfc(v / std::sqrt(2.0)));
        }
        return values;
    }();
    x = x <= 4.0f ? (x >= -4.0f ? x : -4.0f) : 4.0f;  // NaN counts as far outside
    float f = (x + 4.0f) * (kSteps / 8.0f);
    int i = std::min(static_cast<int>(f), kSteps - 1);
    float w = f - i;
    return table[i] * (1 - w) + table[i + 1] * w;
}

}  // namespace

PixelRect PixelTransform::Bounds(const Rect& r, float margin, const PixelRect& clip) const {
    Vec2 corners[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.w, r.y}), m.Apply({r.x, r.y + r.h}),
                       m.Apply({r.x + r.w, r.y + r.h})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vec2& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    // Clamp before converting: a node far off screen must not overflow an int. NaN clamps to the
    // low end on both sides, leaving the bounds empty.
    auto limit = [](float v) { return v >= -1e6f ? (v <= 1e6f ? v : 1e6f) : -1e6f; };
    auto lo = [&](float v) { return static_cast<int>(std::floor(limit(v))); };
    auto hi = [&](float v) { return static_cast<int>(std::ceil(limit(v))); };
    return PixelRect{lo(x0 - margin), lo(y0 - margin), hi(x1 + margin), hi(y1 + margin)}.Intersect(
        clip);
}

void FillShape(RasterTarget& target, const PixelRect& clip, const PixelTransform& t,
               const ShapeCommand& shape) {
    if (!t.Invertible() || !Finite(shape.rect) || !(shape.rect.w > 0) || !(shape.rect.h > 0)) {
        return;
    }
    ShapeSpace s = MakeShapeSpace(t, shape, {});
    Premul fill = Premul::From(shape.fill);
    Premul outline = Premul::From(shape.outline);
    // A width that is no number (NaN, infinite) means no outline.
    bool hasOutline = shape.outlineWidth > 0 && Finite(shape.outlineWidth);
    float outlineWidth = hasOutline ? shape.outlineWidth * std::min(s.sx, s.sy) : 0.0f;
    if (fill.a == 0 && (outlineWidth <= 0 || outline.a == 0)) {
        return;
    }
    ShapeGeometry inner = s.outer;
    inner.hx -= outlineWidth;
    inner.hy -= outlineWidth;
    inner.radius = std::max(s.outer.radius - outlineWidth, 0.0f);
    bool axis = t.AxisAligned();
    auto shade = [&](uint32_t& px, float qx, float qy) {
        uint32_t outer8 = CoverageByte(Coverage(s.outer, qx, qy, axis));
        if (outer8 == 0) {
            return;
        }
        uint32_t inner8 = outlineWidth > 0
                              ? std::min(CoverageByte(Coverage(inner, qx, qy, axis)), outer8)
                              : outer8;
        Premul a = fill.Scaled(inner8);
        if (inner8 != outer8) {
            Premul b = outline.Scaled(outer8 - inner8);
            a = {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
        }
        BlendOver(px, a);
    };
    PixelRect bounds = t.Bounds(shape.rect, 1, clip);
    if (!axis || shape.ellipse) {
        ForEachShapePixel(target, bounds, t, s.centre, s.sx, s.sy, shade);
        return;
    }
    if (s.outer.radius <= 0 && outlineWidth <= 0) {
        // A plain rectangle (grid lines, dimmers, cells): coverage is the product of how much
        // of each pixel's row and column lies inside.
        Transform2D inv = t.Inverse();
        std::vector<uint32_t> columns(static_cast<size_t>(std::max(bounds.x1 - bounds.x0, 0)));
        for (int x = bounds.x0; x < bounds.x1; ++x) {
            float qx = (inv.a * (x + 0.5f) + inv.tx - s.centre.x) * s.sx;
            columns[x - bounds.x0] = CoverageByte(BoxCoverage({s.outer.hx, 1e9f, 0, false}, qx, 0));
        }
        for (int y = bounds.y0; y < bounds.y1; ++y) {
            float qy = (inv.d * (y + 0.5f) + inv.ty - s.centre.y) * s.sy;
            uint32_t rowCoverage = CoverageByte(BoxCoverage({1e9f, s.outer.hy, 0, false}, 0, qy));
            if (rowCoverage == 0) {
                continue;
            }
            uint32_t* row = target.Row(y) + bounds.x0;
            for (size_t i = 0; i < columns.size(); ++i) {
                uint32_t coverage =
                    rowCoverage == 255 ? columns[i] : Div255(columns[i] * rowCoverage);
                if (coverage) {
                    BlendOver(row[i], coverage == 255 ? fill : fill.Scaled(coverage));
                }
            }
        }
        return;
    }
    // Axis-aligned rectangles: on each row, the pixels this far inside are wholly fill and are
    // written as one run; only the edges and corners are shaded pixel by pixel.
    float margin = std::max(s.outer.radius, outlineWidth) + 0.5f;
    float solidX = s.outer.hx - margin, solidY = s.outer.hy - margin;
    Transform2D inv = t.Inverse();  // axis-aligned: x depends on x only, y on y only
    float qx0 = (inv.a * (bounds.x0 + 0.5f) + inv.tx - s.centre.x) * s.sx, dqx = inv.a * s.sx;
    int solid0 = bounds.x1, solid1 = bounds.x1;
    if (solidX >= 0 && dqx != 0) {
        // Pixel i is solid when |qx0 + i * dqx| <= solidX.
        float a = (-solidX - qx0) / dqx, b = (solidX - qx0) / dqx;
        if (a > b) {
            std::swap(a, b);
        }
        float lo = std::clamp(std::ceil(a), 0.0f, static_cast<float>(bounds.x1 - bounds.x0));
        float hi = std::clamp(std::floor(b) + 1, 0.0f, static_cast<float>(bounds.x1 - bounds.x0));
        if (lo < hi) {
            solid0 = bounds.x0 + static_cast<int>(lo);
            solid1 = bounds.x0 + static_cast<int>(hi);
        }
    }
    uint32_t opaque = 0xFF000000u | (fill.r << 16) | (fill.g << 8) | fill.b;
    for (int y = bounds.y0; y < bounds.y1; ++y) {
        uint32_t* row = target.Row(y);
        float qy = (inv.d * (y + 0.5f) + inv.ty - s.centre.y) * s.sy;
        bool solidRow = std::fabs(qy) <= solidY && solid0 < solid1;
        int edge0 = solidRow ? solid0 : bounds.x1;
        float qx = qx0;
        for (int x = bounds.x0; x < edge0; ++x, qx += dqx) {
            shade(row[x], qx, qy);
        }
        if (!solidRow) {
            continue;
        }
        if (fill.a == 255) {
            std::fill(row + solid0, row + solid1, opaque);
        } else {
            for (int x = solid0; x < solid1; ++x) {
                BlendOver(row[x], fill);
            }
        }
        qx = qx0 + (solid1 - bounds.x0) * dqx;
        for (int x = solid1; x < bounds.x1; ++x, qx += dqx) {
            shade(row[x], qx, qy);
        }
    }
}

PixelRect OpaqueInterior(const PixelRect& clip, const PixelTransform& t,
                         const ShapeCommand& shape) {
    if (!t.Invertible() || !t.AxisAligned() || shape.ellipse || !Finite(shape.rect) ||
        !(shape.rect.w > 0) || !(shape.rect.h > 0) || Premul::From(shape.fill).a != 255) {
        return {};
    }
    ShapeSpace s = MakeShapeSpace(t, shape, {});
    bool hasOutline = shape.outlineWidth > 0 && Finite(shape.outlineWidth);
    float outlineWidth = hasOutline ? shape.outlineWidth * std::min(s.sx, s.sy) : 0.0f;
    // FillShape writes plain fill where a pixel centre is this far inside; one pixel more keeps
    // rounding on the safe side.
    float margin = std::max(s.outer.radius, outlineWidth) + 1.5f;
    Vec2 a = t.m.Apply({shape.rect.x, shape.rect.y});
    Vec2 b = t.m.Apply({shape.rect.x + shape.rect.w, shape.rect.y + shape.rect.h});
    auto limit = [](float v) { return v >= -1e6f ? (v <= 1e6f ? v : 1e6f) : -1e6f; };
    auto first = [&](float edge) {
        return static_cast<int>(std::ceil(limit(edge + margin - 0.5f)));
    };
    auto end = [&](float edge) {
        return static_cast<int>(std::floor(limit(edge - margin - 0.5f))) + 1;
    };
    PixelRect inside{first(std::min(a.x, b.x)), first(std::min(a.y, b.y)), end(std::max(a.x, b.x)),
                     end(std::max(a.y, b.y))};
    inside = inside.Intersect(clip);
    return inside.Empty() ? PixelRect{} : inside;
}

void FillShapeShadow(RasterTarget& target, const PixelRect& clip, const PixelTransform& t,
                     const ShapeCommand& shape, const PixelRect& covered) {
    if (!t.Invertible() || !Finite(shape.rect) || !(shape.rect.w > 0) || !(shape.rect.h > 0) ||
        !(shape.shadowBlur > 0) || !Finite(shape.shadowBlur) || !Finite(shape.shadowOffset)) {
        return;
    }
    Premul colour = Premul::From(shape.shadowColor);
    if (colour.a == 0) {
        return;
    }
    ShapeSpace s = MakeShapeSpace(t, shape, shape.shadowOffset);
    float sigma = std::max(shape.shadowBlur * 0.5f * std::min(s.sx, s.sy), 0.5f);
    Rect area = shape.rect;
    area.x += shape.shadowOffset.x;
    area.y += shape.shadowOffset.y;
    PixelRect bounds = t.Bounds(area, 4 * sigma + 1, clip);
    float inverseSigma = 1.0f / sigma;
    auto shade = [&](uint32_t& px, float qx, float qy) {
        float tail = GaussianTail(Distance(s.outer, qx, qy) * inverseSigma);
        uint32_t k = CoverageByte(tail);
        if (k != 0) {
            BlendOver(px, colour.Scaled(k));
        }
    };
    if (!t.AxisAligned() || shape.ellipse) {
        ForEachShapePixel(target, bounds, t, s.centre, s.sx, s.sy, shade);
        return;
    }
    // Deeper inside than four sigma the shadow is at full strength: one blend, no distance.
    float solidX = s.outer.hx - s.outer.radius - 4 * sigma,
          solidY = s.outer.hy - s.outer.radius - 4 * sigma;
    Transform2D inv = t.Inverse();
    float qx0 = (inv.a * (bounds.x0 + 0.5f) + inv.tx - s.centre.x) * s.sx, dqx = inv.a * s.sx;
    // Beside the straight edges the distance depends on one coordinate only: left and right of
    // the shape on the column (one strength per column, shared by all rows), above and below
    // it on the row. Only the corners need the full distance per pixel.
    const ShapeGeometry& g = s.outer;
    auto strength = [&](float distance) {
        return CoverageByte(GaussianTail(distance * inverseSigma));
    };
    std::vector<int> columnStrength;
    columnStrength.reserve(static_cast<size_t>(std::max(bounds.x1 - bounds.x0, 0)));
    {
        float qx = qx0;
        for (int x = bounds.x0; x < bounds.x1; ++x, qx += dqx) {
            float ax = std::fabs(qx) - g.hx + g.radius;
            columnStrength.push_back(ax > 0 ? static_cast<int>(strength(ax - g.radius)) : -1);
        }
    }
    for (int y = bounds.y0; y < bounds.y1; ++y) {
        uint32_t* row = target.Row(y);
        float qy = (inv.d * (y + 0.5f) + inv.ty - s.centre.y) * s.sy;
        bool deepRow = std::fabs(qy) <= solidY;
        float ay = std::fabs(qy) - g.hy + g.radius;
        uint32_t rowStrength = ay > 0 ? strength(ay - g.radius) : 0;
        bool coveredRow = !covered.Empty() && y >= covered.y0 && y < covered.y1;
        float qx = qx0;
        for (int x = bounds.x0; x < bounds.x1; ++x, qx += dqx) {
            if (coveredRow && x == covered.x0) {
                // Step over the covered run; qx advances as it would have, pixel by pixel.
                for (; x < covered.x1 && x < bounds.x1; ++x) {
                    qx += dqx;
                }
                if (x >= bounds.x1) {
                    break;
                }
            }
            int column = columnStrength[x - bounds.x0];
            if (deepRow && std::fabs(qx) <= solidX) {
                BlendOver(row[x], colour);
            } else if (ay > 0 ? column < 0 : column >= 0) {
                uint32_t k = ay > 0 ? rowStrength : static_cast<uint32_t>(column);
                if (k != 0) {
                    BlendOver(row[x], colour.Scaled(k));
                }
            } else {
                shade(row[x], qx, qy);
            }
        }
    }
}

}  // namespace platform::raster
