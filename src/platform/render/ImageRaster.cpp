/*
 * Textured or plain quads and triangles are blended into a pixel target, within a clip rectangle.
 * DrawImage rejects unusable input and picks a path: upright quads go to DrawAxisAligned, which
 * hands pictures at their own pixel size to DrawUnscaled, while rotated, skewed or circle-clipped
 * ones go to DrawTransformed. DrawTriangles sends each valid index triple to DrawTriangle. Apart
 * from the unscaled copy, textures are read from a mip level chosen by MipLevelFor, with bilinear
 * filtering clamped to a texel range. The inner routines rely on the entry points' checks, for
 * example that a quad has positive size and its transform can be inverted.
 */
#include "platform/render/ImageRaster.h"

#include <cmath>
#include <vector>

namespace platform::raster {
namespace {

// Blends two packed texels, w in 0..256 towards b; two channels per multiply.
inline uint32_t LerpTexel(uint32_t a, uint32_t b, uint32_t w) {
    // The weights sum to 256, so w = 0 gives exactly a and w = 256 exactly b. A channel reaches at
    // most 255 * 256 = 65280, which fits its 16 bits and cannot spill into the neighbouring
    // channel.
    uint32_t iw = 256 - w;
    uint32_t rb = (((a & 0x00FF00FFu) * iw + (b & 0x00FF00FFu) * w) >> 8) & 0x00FF00FFu;
    // These channels were shifted down by 8 first, so the product already stands in the right
    // place and needs only the mask.
    uint32_t ag = (((a >> 8) & 0x00FF00FFu) * iw + ((b >> 8) & 0x00FF00FFu) * w) & 0xFF00FF00u;
    return rb | ag;
}

struct TexelBounds {  // inclusive texel range sampling may touch
    int x0, y0, x1, y1;
};

// v rounded down (or up) to a texel index in lo..hi; NaN gives lo.
int TexelIndex(float v, int lo, int hi) {
    // The comparisons come before the cast because converting NaN or an out-of-range float to int
    // is undefined.
    return v >= lo ? (v <= hi ? static_cast<int>(v) : hi) : lo;
}

// Keeps filtering inside the source part, so neighbouring pictures in an atlas do not bleed in. A
// source of x = 10.5 and w = 4 gives texels 10 to 14. The upper bound is never below the lower
// one, so there is always a texel to read.
TexelBounds SourceBounds(const Texture& texture, const Rect& source) {
    int x0 = TexelIndex(std::floor(source.x), 0, texture.width - 1);
    int y0 = TexelIndex(std::floor(source.y), 0, texture.height - 1);
    int x1 = TexelIndex(std::ceil(source.x + source.w) - 1, x0, texture.width - 1);
    int y1 = TexelIndex(std::ceil(source.y + source.h) - 1, y0, texture.height - 1);
    return {x0, y0, x1, y1};
}

// Two neighbouring texels along one axis and the weight (0..256) of the second.
struct Tap {
    int i0, i1;
    uint32_t w;
};

// `coord` in texel units (texel centres at i + 0.5), clamped to texels lo..hi.
inline Tap TapAt(float coord, int lo, int hi) {
    // Coordinate 3.0 lies midway between the centres of texels 2 and 3: f = 2.5 gives i0 = 2, i1 =
    // 3 and weight 128.
    float f = coord - 0.5f;
    f = f >= lo ? (f <= hi ? f : static_cast<float>(hi)) : static_cast<float>(lo);  // NaN: lo
    // f is not negative here, as lo is at least 0, so truncation rounds down.
    int i0 = static_cast<int>(f);
    // At the last texel both indices are hi. Rounding can bring the weight to 256, which LerpTexel
    // accepts.
    return {i0, std::min(i0 + 1, hi), static_cast<uint32_t>((f - i0) * 256.0f + 0.5f)};
}

inline uint32_t SampleTaps(const Texture& t, const Tap& tx, const Tap& ty) {
    const uint32_t* r0 = t.texels.data() + static_cast<size_t>(ty.i0) * t.width;
    const uint32_t* r1 = t.texels.data() + static_cast<size_t>(ty.i1) * t.width;
    return LerpTexel(LerpTexel(r0[tx.i0], r0[tx.i1], tx.w), LerpTexel(r1[tx.i0], r1[tx.i1], tx.w),
                     ty.w);
}

inline uint32_t SampleBilinear(const Texture& t, const TexelBounds& b, float u, float v) {
    return SampleTaps(t, TapAt(u, b.x0, b.x1), TapAt(v, b.y0, b.y1));
}

// Shrunk pictures sample a smaller copy, so a 64-texel cell shown at 22 pixels averages all
// of its texels instead of skipping most of them.
int MipLevelFor(const Texture& t, float texelsPerPixel) {
    // 64 texels over 22 pixels are about 2.9 per pixel; one halving gives 1.45, so level 1 is
    // used. The loop ends before a side would shrink to 0, and NaN stays at level 0.
    int level = 0;
    while (texelsPerPixel >= 2.0f && (t.width >> (level + 1)) > 0 &&
           (t.height >> (level + 1)) > 0) {
        texelsPerPixel *= 0.5f;
        ++level;
    }
    return level;
}

// Multiplying by opaque white changes nothing, so callers test once and skip it for each pixel.
inline bool IsWhite(const Premul& p) {
    return p.r == 255 && p.g == 255 && p.b == 255 && p.a == 255;
}

inline void BlendTexel(uint32_t& dst, uint32_t texel, const Premul& tint, bool plainTint,
                       uint32_t coverage) {
    Premul s = plainTint ? Premul::FromTexel(texel) : Premul::FromTexel(texel).Times(tint);
    // Colours are premultiplied, so partial coverage scales all four channels alike.
    BlendOver(dst, coverage == 255 ? s : s.Scaled(coverage));
}

float Overlap(float a0, float a1, float b0, float b1) {
    // A pixel spanning 3 to 4 against a quad from 3.25 to 10 gives 0.75. Spans that do not meet
    // give a negative difference, clamped to 0.
    return std::clamp(std::min(a1, b1) - std::max(a0, b0), 0.0f, 1.0f);
}

// Shown at its own pixel size: each texel lands on one whole pixel, untouched by filtering.
void DrawUnscaled(RasterTarget& target, const PixelRect& clip, int left, int top, const Texture& t,
                  int sx, int sy, int w, int h, const Premul& tint) {
    // Only the target side is clipped here; the caller has made sure that the source part lies
    // inside the texture.
    PixelRect area = PixelRect{left, top, left + w, top + h}.Intersect(clip);
    bool plain = IsWhite(tint);
    for (int y = area.y0; y < area.y1; ++y) {
        uint32_t* row = target.Row(y);
        // Offset by sx - left so that the screen x indexes it directly: with left = 100 and sx =
        // 32, src[100] is texel 32.
        const uint32_t* src =
            t.texels.data() + static_cast<size_t>(sy + y - top) * t.width + (sx - left);
        for (int x = area.x0; x < area.x1; ++x) {
            if (src[x] >> 24) {
                BlendTexel(row[x], src[x], tint, plain, 255);
            }
        }
    }
}

void DrawAxisAligned(RasterTarget& target, const PixelRect& clip, const PixelTransform& pt,
                     const Rect& rect, const Texture* t, const Rect& source, const Premul& tint) {
    const Transform2D& m = pt.m;
    // A negative scale puts x1 left of x0, which makes du negative as well.
    float x0 = m.a * rect.x + m.tx, x1 = m.a * (rect.x + rect.w) + m.tx;
    float y0 = m.d * rect.y + m.ty, y1 = m.d * (rect.y + rect.h) + m.ty;
    // Texel coordinate at the left / top pixel edge and its change per pixel (negative: mirrored).
    float u0 = source.x, du = source.w / (x1 - x0);
    float v0 = source.y, dv = source.h / (y1 - y0);
    // For a mirrored quad the left screen edge shows the right end of the source, so u starts
    // there and falls with the negative du.
    if (x1 < x0) {
        std::swap(x0, x1);
        u0 = source.x + source.w;
    }
    if (y1 < y0) {
        std::swap(y0, y1);
        v0 = source.y + source.h;
    }
    // Mirrored quads have du or dv near -1 and fail this test, so they are never copied as they
    // stand.
    bool unscaled = std::fabs(du - 1.0f) < 1e-3f && std::fabs(dv - 1.0f) < 1e-3f;
    bool wholeTexels = std::floor(source.x) == source.x && std::floor(source.y) == source.y &&
                       std::floor(source.w) == source.w && std::floor(source.h) == source.h;
    // Bounds the positions so that lround's result fits an int.
    bool nearScreen = std::fabs(x0) < 1e6f && std::fabs(y0) < 1e6f;
    // DrawUnscaled does not clamp its reads, so a source reaching past the texture takes the
    // filtered path instead.
    if (t && unscaled && wholeTexels && nearScreen && source.x >= 0 && source.y >= 0 &&
        source.x + source.w <= t->width && source.y + source.h <= t->height) {
        DrawUnscaled(target, clip, static_cast<int>(std::lround(x0)),
                     static_cast<int>(std::lround(y0)), *t, static_cast<int>(source.x),
                     static_cast<int>(source.y), static_cast<int>(source.w),
                     static_cast<int>(source.h), tint);
        return;
    }
    PixelRect area = pt.Bounds(rect, 0, clip);
    if (area.Empty()) {
        return;
    }
    if (!t) {
        for (int y = area.y0; y < area.y1; ++y) {
            float cy = Overlap(static_cast<float>(y), y + 1.0f, y0, y1);
            uint32_t* row = target.Row(y);
            for (int x = area.x0; x < area.x1; ++x) {
                float cx = Overlap(static_cast<float>(x), x + 1.0f, x0, x1);
                // A corner pixel covered halfway in both directions gets a quarter of the tint.
                uint32_t coverage = CoverageByte(cx * cy);
                if (coverage) {
                    BlendOver(row[x], coverage == 255 ? tint : tint.Scaled(coverage));
                }
            }
        }
        return;
    }
    // The less shrunken axis decides: a quad squeezed 4 times across but not down stays at level
    // 0, which keeps its detail down the page.
    int level = MipLevelFor(*t, std::min(std::fabs(du), std::fabs(dv)));
    const Texture& tex = t->Level(level);
    // Taken from the real sizes, since halving rounds: a width of 5 reduced to 2 gives 0.4, not
    // 0.5. Source and steps are then scaled into the level's texels.
    float kx = static_cast<float>(tex.width) / t->width,
          ky = static_cast<float>(tex.height) / t->height;
    Rect src{source.x * kx, source.y * ky, source.w * kx, source.h * ky};
    u0 *= kx;
    du *= kx;
    v0 *= ky;
    dv *= ky;
    TexelBounds bounds = SourceBounds(tex, src);
    bool plain = IsWhite(tint);
    // Columns repeat on every row: their texels, weights and edge coverage are worked out once.
    struct Column {
        Tap tap;
        uint32_t coverage;
    };
    std::vector<Column> columns(static_cast<size_t>(area.x1 - area.x0));
    for (int x = area.x0; x < area.x1; ++x) {
        // Samples at the pixel's centre, measured from the quad's left edge: with x0 = 10 and du =
        // 2, pixel 10 reads at u0 + 1.
        columns[x - area.x0] = {TapAt(u0 + (x + 0.5f - x0) * du, bounds.x0, bounds.x1),
                                CoverageByte(Overlap(static_cast<float>(x), x + 1.0f, x0, x1))};
    }
    for (int y = area.y0; y < area.y1; ++y) {
        uint32_t rowCoverage = CoverageByte(Overlap(static_cast<float>(y), y + 1.0f, y0, y1));
        if (rowCoverage == 0) {
            continue;
        }
        Tap ty = TapAt(v0 + (y + 0.5f - y0) * dv, bounds.y0, bounds.y1);
        const uint32_t* r0 = tex.texels.data() + static_cast<size_t>(ty.i0) * tex.width;
        const uint32_t* r1 = tex.texels.data() + static_cast<size_t>(ty.i1) * tex.width;
        // Starts at area.x0 so that one index i serves both the row and the columns.
        uint32_t* row = target.Row(y) + area.x0;
        for (size_t i = 0; i < columns.size(); ++i) {
            const Column& c = columns[i];
            // Coverage across and down multiply, and Div255 brings the product back to 0..255: 128
            // and 128 give about 64.
            uint32_t coverage = rowCoverage == 255 ? c.coverage : Div255(c.coverage * rowCoverage);
            if (coverage == 0) {
                continue;
            }
            uint32_t texel = LerpTexel(LerpTexel(r0[c.tap.i0], r0[c.tap.i1], c.tap.w),
                                       LerpTexel(r1[c.tap.i0], r1[c.tap.i1], c.tap.w), ty.w);
            if (texel >> 24) {
                BlendTexel(row[i], texel, tint, plain, coverage);
            }
        }
    }
}

// Coverage (0..1) of a pixel whose centre lies at `local` by a circle clip; `pixelsPerUnit`
// turns local distances into pixels so the rim is one pixel wide at any scale.
inline float CircleCoverage(const CircleClip& circle, Vec2 local, float pixelsPerUnit) {
    float dx = local.x - circle.center.x, dy = local.y - circle.center.y;
    // A centre exactly on the rim gets 0.5. Half a pixel further in reaches 1 and half a pixel
    // further out reaches 0.
    return UnitInterval((circle.radius - std::sqrt(dx * dx + dy * dy)) * pixelsPerUnit + 0.5f);
}

// Every pixel on its own: any transform, and the circle clip when one is given.
void DrawTransformed(RasterTarget& target, const PixelRect& clip, const PixelTransform& pt,
                     const Rect& rect, const Texture* t, const Rect& source, const Premul& tint,
                     const CircleClip* circle) {
    Transform2D inv = pt.Inverse();
    float sx =
        std::sqrt(pt.m.a * pt.m.a + pt.m.b * pt.m.b) * rect.w;  // pixels across the whole quad
    float sy = std::sqrt(pt.m.c * pt.m.c + pt.m.d * pt.m.d) * rect.h;
    PixelRect area = pt.Bounds(rect, 1, clip);
    // The square root of the area scale, one value for both axes: scales of 2 and 3 give about
    // 2.45.
    float pixelsPerUnit = std::sqrt(std::fabs(pt.m.a * pt.m.d - pt.m.b * pt.m.c));
    if (circle) {
        const float r = circle->radius;
        // The circle's box is clipped to the quad's, so pixels that the circle surely hides are
        // not visited.
        area = pt.Bounds({circle->center.x - r, circle->center.y - r, 2 * r, 2 * r}, 1, area);
    }
    // Texels per pixel along each side; the smaller picks the level, as for upright quads.
    int level = t ? MipLevelFor(*t, std::min(source.w / sx, source.h / sy)) : 0;
    const Texture* tex = t ? &t->Level(level) : nullptr;
    float kx = tex ? static_cast<float>(tex->width) / t->width : 1.0f;
    float ky = tex ? static_cast<float>(tex->height) / t->height : 1.0f;
    Rect src{source.x * kx, source.y * ky, source.w * kx, source.h * ky};
    TexelBounds bounds = tex ? SourceBounds(*tex, src) : TexelBounds{};
    bool plain = IsWhite(tint);
    for (int y = area.y0; y < area.y1; ++y) {
        uint32_t* row = target.Row(y);
        for (int x = area.x0; x < area.x1; ++x) {
            Vec2 local = inv.Apply({x + 0.5f, y + 0.5f});
            float fu = (local.x - rect.x) / rect.w, fv = (local.y - rect.y) / rect.h;
            // Distance in pixels to the nearest side, negative outside. At fu = 0.002 of a side
            // 100 pixels long it is 0.2, so the pixel is covered by 0.7; at half a pixel outside
            // nothing is left.
            float edge = std::min(std::min(fu, 1 - fu) * sx, std::min(fv, 1 - fv) * sy);
            float inside = UnitInterval(edge + 0.5f);
            if (circle) {
                inside *= CircleCoverage(*circle, local, pixelsPerUnit);
            }
            uint32_t coverage = CoverageByte(inside);
            if (coverage == 0) {
                continue;
            }
            if (!t) {
                BlendOver(row[x], tint.Scaled(coverage));
                continue;
            }
            // On the rim fu and fv may lie slightly outside 0..1; the bounds keep the taps on the
            // source's own texels.
            uint32_t texel = SampleBilinear(*tex, bounds, src.x + fu * src.w, src.y + fv * src.h);
            BlendTexel(row[x], texel, tint, plain, coverage);
        }
    }
}

// A side of a triangle as a linear function that grows towards the inside. From (0, 0) to (10, 0)
// it is 10 * y, so a point at y = 5 gives 50.
struct Edge {
    float a, b, c;  // a * x + b * y + c >= 0 inside
    bool topLeft;

    static Edge Through(Vec2 p, Vec2 q) {
        // Triangles are counter-clockwise on screen (y down) once normalised, so the inside is
        // to the right of p->q in these coordinates.
        Edge e{p.y - q.y, q.x - p.x, p.x * q.y - p.y * q.x, false};
        // Decides who owns a pixel centre lying exactly on an edge. The neighbouring triangle runs
        // a shared edge the other way, which flips the signs of a and b, so this holds for just
        // one of the two. Otherwise the pixel would be blended twice or left out.
        e.topLeft = (e.a == 0 && e.b < 0) || e.a > 0;
        return e;
    }
    float At(float x, float y) const { return a * x + b * y + c; }
    bool Inside(float v) const { return v > 0 || (v == 0 && topLeft); }
};

// Fills the pixels whose centres lie inside, without smoothing the edges, so adjoining triangles
// leave no seam.
void DrawTriangle(RasterTarget& target, const PixelRect& clip, const PixelVertex* v0,
                  const PixelVertex* v1, const PixelVertex* v2, const Texture* t) {
    Vec2 p0 = v0->position, p1 = v1->position, p2 = v2->position;
    // Twice the signed area; its sign tells the winding.
    float area = (p1.x - p0.x) * (p2.y - p0.y) - (p1.y - p0.y) * (p2.x - p0.x);
    // Written as a negation so that NaN is dropped along with triangles of almost no area.
    if (!(std::fabs(area) > 1e-6f)) {
        return;
    }
    if (area < 0) {
        // Vertices and positions are swapped together, so each weight below still belongs to its
        // own vertex.
        std::swap(v1, v2);
        std::swap(p1, p2);
        area = -area;
    }
    // Each edge lies opposite the vertex of the same number: e0 equals area at p0 and 0 along the
    // side p1 to p2.
    Edge e0 = Edge::Through(p1, p2), e1 = Edge::Through(p2, p0), e2 = Edge::Through(p0, p1);
    // Clamped first, as a far-off position would not fit an int.
    auto lo = [](float v) { return static_cast<int>(std::floor(std::clamp(v, -1e6f, 1e6f))); };
    auto hi = [](float v) { return static_cast<int>(std::ceil(std::clamp(v, -1e6f, 1e6f))); };
    // Infinite positions can pass the area test, so they are refused here before the box is worked
    // out.
    if (!Finite(p0) || !Finite(p1) || !Finite(p2) || !Finite(v0->uv) || !Finite(v1->uv) ||
        !Finite(v2->uv)) {
        return;
    }
    PixelRect box = PixelRect{lo(std::min({p0.x, p1.x, p2.x})), lo(std::min({p0.y, p1.y, p2.y})),
                              hi(std::max({p0.x, p1.x, p2.x})), hi(std::max({p0.y, p1.y, p2.y}))}
                        .Intersect(clip);
    const Texture* tex = t;
    if (t) {
        // Texels per pixel along each screen axis, from how uv changes across the triangle.
        float du1 = (v1->uv.x - v0->uv.x) * t->width, du2 = (v2->uv.x - v0->uv.x) * t->width;
        float dv1 = (v1->uv.y - v0->uv.y) * t->height, dv2 = (v2->uv.y - v0->uv.y) * t->height;
        float dx1 = p1.x - p0.x, dy1 = p1.y - p0.y, dx2 = p2.x - p0.x, dy2 = p2.y - p0.y;
        // Solves for the gradients from two sides of the triangle. With corners (0, 0), (10, 0)
        // and (0, 10), area is 100; if u grows by 20 texels along the first side only, dudx is 20
        // * 10 / 100 = 2.
        float dudx = (du1 * dy2 - du2 * dy1) / area, dvdx = (dv1 * dy2 - dv2 * dy1) / area;
        float dudy = (du2 * dx1 - du1 * dx2) / area, dvdy = (dv2 * dx1 - dv1 * dx2) / area;
        float alongX = std::sqrt(dudx * dudx + dvdx * dvdx),
              alongY = std::sqrt(dudy * dudy + dvdy * dvdy);
        tex = &t->Level(MipLevelFor(*t, std::min(alongX, alongY)));
    }
    TexelBounds bounds = tex ? TexelBounds{0, 0, tex->width - 1, tex->height - 1} : TexelBounds{};
    // With one colour throughout, it is premultiplied once instead of being interpolated for every
    // pixel.
    bool uniform = v0->color == v1->color && v1->color == v2->color;
    const Premul flat = Premul::From(v0->color);
    float inverseArea = 1.0f / area;
    for (int y = box.y0; y < box.y1; ++y) {
        uint32_t* row = target.Row(y);
        float py = y + 0.5f;
        for (int x = box.x0; x < box.x1; ++x) {
            float px = x + 0.5f;
            float w0 = e0.At(px, py), w1 = e1.At(px, py), w2 = e2.At(px, py);
            if (!e0.Inside(w0) || !e1.Inside(w1) || !e2.Inside(w2)) {
                continue;
            }
            // Divided by the area, the three weights sum to 1 inside the triangle.
            w0 *= inverseArea;
            w1 *= inverseArea;
            w2 *= inverseArea;
            Premul s = flat;
            if (!uniform) {
                // Interpolates the colours as given and premultiplies the result, since vertex
                // colours are not premultiplied.
                s = Premul::From({v0->color.r * w0 + v1->color.r * w1 + v2->color.r * w2,
                                  v0->color.g * w0 + v1->color.g * w1 + v2->color.g * w2,
                                  v0->color.b * w0 + v1->color.b * w1 + v2->color.b * w2,
                                  v0->color.a * w0 + v1->color.a * w1 + v2->color.a * w2});
            }
            if (tex) {
                // uv runs over 0..1, so the chosen level's own size turns it into texels without a
                // further factor.
                float u = (v0->uv.x * w0 + v1->uv.x * w1 + v2->uv.x * w2) * tex->width;
                float v = (v0->uv.y * w0 + v1->uv.y * w1 + v2->uv.y * w2) * tex->height;
                s = Premul::FromTexel(SampleBilinear(*tex, bounds, u, v)).Times(s);
            }
            BlendOver(row[x], s);
        }
    }
}

}  // namespace

void DrawImage(RasterTarget& target, const PixelRect& clip, const PixelTransform& transform,
               const Rect& rect, const Texture* texture, const Rect& source, const Premul& tint,
               const CircleClip& circle) {
    // The size tests are negated to catch NaN as well. Zero width or height must not get through,
    // because the drawing code divides by both.
    if (!transform.Invertible() || !Finite(rect) || !(rect.w > 0) || !(rect.h > 0) || tint.a == 0 ||
        !Finite(source)) {
        return;
    }
    // NaN in a clip hides the picture, as a broken rectangle clip does.
    const bool clipped = circle.Active();
    // A radius of 0 hides the picture, and so does an infinite radius or centre.
    if (clipped && (!(circle.radius > 0) || !Finite(circle.center) || !Finite(circle.radius))) {
        return;
    }
    // Comes before any sampling, which clamps to width - 1 and height - 1 and needs at least one
    // texel.
    if (texture && (texture->width <= 0 || texture->height <= 0)) {
        return;
    }
    Rect src = source;
    if (texture && (src.w <= 0 || src.h <= 0)) {
        src = {0, 0, static_cast<float>(texture->width), static_cast<float>(texture->height)};
    }
    // The circle is evaluated per pixel, so even an upright picture takes the general path when it
    // is clipped.
    if (transform.AxisAligned() && !clipped) {
        DrawAxisAligned(target, clip, transform, rect, texture, src, tint);
    } else {
        DrawTransformed(target, clip, transform, rect, texture, src, tint,
                        clipped ? &circle : nullptr);
    }
}

void DrawTriangles(RasterTarget& target, const PixelRect& clip,
                   const std::vector<PixelVertex>& vertices, const std::vector<int>& indices,
                   const Texture* texture) {
    if (texture && (texture->width <= 0 || texture->height <= 0)) {
        return;
    }
    auto count = static_cast<int>(vertices.size());
    // Triangles are blended in index order, so later ones cover earlier ones. Left-over indices
    // are ignored: 7 of them draw two triangles.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        int a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) {
            continue;  // a bad index drops its triangle, never reads outside the mesh
        }
        DrawTriangle(target, clip, &vertices[a], &vertices[b], &vertices[c], texture);
    }
}

}  // namespace platform::raster
