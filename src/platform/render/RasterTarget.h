// The software rasteriser's pixel store and the pieces every drawing routine shares: integer
// rectangles for clipping, premultiplied colours and the one blend rule (source over).
// Pixels and texels are 32-bit 0xAARRGGBB words (SDL_PIXELFORMAT_ARGB8888); texels are
// premultiplied by their alpha, the target is opaque.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/render/DrawList.h"

namespace platform::raster {

struct PixelRect {  // half-open: [x0, x1) x [y0, y1)
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    bool Empty() const { return x0 >= x1 || y0 >= y1; }
    PixelRect Intersect(const PixelRect& o) const {
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
    // The smallest rectangle holding both (an empty one adds nothing).
    PixelRect Union(const PixelRect& o) const {
        if (Empty()) return o;
        if (o.Empty()) return *this;
        return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
    }
    int64_t Area() const { return Empty() ? 0 : int64_t{x1 - x0} * (y1 - y0); }
    bool operator==(const PixelRect&) const = default;
};

// Exact rounding of x / 255 for x in 0..255*255+255.
inline uint32_t Div255(uint32_t x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

// Clamps to 0..1; NaN (from a broken tween or template value) counts as 0.
inline float UnitInterval(float v) {
    return v >= 0.0f ? (v <= 1.0f ? v : 1.0f) : 0.0f;
}

inline bool Finite(float v) {
    return v - v == 0.0f;
}  // false for NaN and infinities
inline bool Finite(const Rect& r) {
    return Finite(r.x) && Finite(r.y) && Finite(r.w) && Finite(r.h);
}
inline bool Finite(const Vec2& v) {
    return Finite(v.x) && Finite(v.y);
}

struct Premul {  // premultiplied colour, 0..255 a channel
    uint32_t r = 0, g = 0, b = 0, a = 0;

    static Premul From(const Color& c, float alphaScale = 1.0f) {
        float a = UnitInterval(c.a * alphaScale);
        auto channel = [a](float v) {
            return static_cast<uint32_t>(UnitInterval(v) * a * 255.0f + 0.5f);
        };
        return {channel(c.r), channel(c.g), channel(c.b), static_cast<uint32_t>(a * 255.0f + 0.5f)};
    }
    static Premul FromTexel(uint32_t t) {
        return {(t >> 16) & 0xFF, (t >> 8) & 0xFF, t & 0xFF, t >> 24};
    }
    // This colour scaled by a coverage or alpha of 0..255.
    Premul Scaled(uint32_t k) const {
        return {Div255(r * k), Div255(g * k), Div255(b * k), Div255(a * k)};
    }
    // Componentwise product with another premultiplied colour (a tint of a texel).
    Premul Times(const Premul& o) const {
        return {Div255(r * o.r), Div255(g * o.g), Div255(b * o.b), Div255(a * o.a)};
    }
};

inline void BlendOver(uint32_t& dst, const Premul& s) {
    if (s.a == 0) {
        return;
    }
    if (s.a == 255) {
        dst = 0xFF000000u | (s.r << 16) | (s.g << 8) | s.b;
        return;
    }
    uint32_t inv = 255 - s.a;
    uint32_t r = s.r + Div255(((dst >> 16) & 0xFF) * inv);
    uint32_t g = s.g + Div255(((dst >> 8) & 0xFF) * inv);
    uint32_t b = s.b + Div255((dst & 0xFF) * inv);
    dst = 0xFF000000u | (std::min(r, 255u) << 16) | (std::min(g, 255u) << 8) | std::min(b, 255u);
}

inline uint32_t CoverageByte(float coverage) {
    return static_cast<uint32_t>(UnitInterval(coverage) * 255.0f + 0.5f);
}

struct Texture {
    int width = 0, height = 0;
    std::vector<uint32_t> texels;  // premultiplied 0xAARRGGBB, rows top to bottom

    // Level 0 is this texture, level k a copy shrunk k times by two (built on first use).
    const Texture& Level(int level) const;
    // Drops the shrunk copies after the texels changed.
    void TexelsChanged() { smaller_.clear(); }

  private:
    mutable std::vector<Texture> smaller_;
};

class RasterTarget {
  public:
    void Resize(int width, int height) {
        width_ = std::max(width, 1);
        height_ = std::max(height, 1);
        pixels_.assign(static_cast<size_t>(width_) * height_, 0xFF000000u);
    }
    int Width() const { return width_; }
    int Height() const { return height_; }
    PixelRect Bounds() const { return {0, 0, width_, height_}; }
    uint32_t* Row(int y) { return pixels_.data() + static_cast<size_t>(y) * width_; }
    const uint32_t* Data() const { return pixels_.data(); }
    void Clear(const Color& c) { Fill(Bounds(), c); }
    // Paints `area` (inside the target) in the opaque colour c.
    void Fill(const PixelRect& area, const Color& c) {
        Premul p = Premul::From({c.r, c.g, c.b, 1.0f});
        const uint32_t pixel = 0xFF000000u | (p.r << 16) | (p.g << 8) | p.b;
        const PixelRect r = area.Intersect(Bounds());
        for (int y = r.y0; y < r.y1; ++y) {
            std::fill(Row(y) + r.x0, Row(y) + r.x1, pixel);
        }
    }

  private:
    int width_ = 1, height_ = 1;
    std::vector<uint32_t> pixels_ = std::vector<uint32_t>(1, 0xFF000000u);
};

// Local space to output pixels: the command's transform followed by the canvas mapping.
struct PixelTransform {
    Transform2D m;

    static PixelTransform Make(const Transform2D& t, float scale, Vec2 origin) {
        return {{t.a * scale, t.b * scale, t.c * scale, t.d * scale, t.tx * scale + origin.x,
                 t.ty * scale + origin.y}};
    }
    bool AxisAligned() const { return m.b == 0 && m.c == 0; }
    // Also false for transforms holding NaN or infinities, which draw nothing.
    bool Invertible() const {
        float det = m.a * m.d - m.b * m.c;
        return det != 0 && Finite(det) && Finite(1.0f / det) && Finite(m.tx) && Finite(m.ty);
    }
    Transform2D Inverse() const {
        float det = m.a * m.d - m.b * m.c;
        float ia = m.d / det, ib = -m.b / det, ic = -m.c / det, id = m.a / det;
        return {ia, ib, ic, id, -(ia * m.tx + ic * m.ty), -(ib * m.tx + id * m.ty)};
    }
    // Pixel bounds of a local rectangle, grown by `margin` pixels and clipped (empty for
    // positions that are not finite).
    PixelRect Bounds(const Rect& r, float margin, const PixelRect& clip) const;
};

}  // namespace platform::raster
