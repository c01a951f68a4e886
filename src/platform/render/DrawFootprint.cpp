/*
 * Works out, for each drawing command in a list, which pixels it may touch, under which clip, and
 * a digest of its content. MeasureFootprints walks the list with a stack of clips and picks the
 * Measure overload for each kind of command. SameDrawing then compares two measured commands,
 * while TextureChanges tells whether a command samples texels that changed. Bounds may come out
 * too large but not too small: FindChangedRegions reports just these rectangles, so a pixel
 * outside them would keep its old content.
 */
#include "platform/render/DrawFootprint.h"

#include <bit>
#include <climits>
#include <cmath>

namespace platform::raster {
namespace {

// Clamps before converting, as the rasterisers do: NaN goes to the low end on both sides.
float Limit(float v) {
    // The limits also keep the later casts to int defined, which they would not be for huge or
    // infinite values.
    return v >= -1e6f ? (v <= 1e6f ? v : 1e6f) : -1e6f;
}

// A quad snapped to whole pixels at its texture's size may come out up to half a pixel and a
// thousandth of its size wider than its rectangle (ImageRaster's unscaled path).
float QuadMargin(const PixelTransform& t, const Rect& r) {
    // The sums bound the quad's width and height after the transform: 1000 by 500 at scale 1 gives
    // 2 + 0.002 * 1500 = 5 pixels.
    return 2.0f + 0.002f * (std::fabs(t.m.a * r.w) + std::fabs(t.m.c * r.h) +
                            std::fabs(t.m.b * r.w) + std::fabs(t.m.d * r.h));
}

// A running hash in which order matters. Different digests settle that two commands differ; equal
// ones prove nothing, so SameDrawing goes on to compare the commands.
class Digest {
  public:
    void Add(uint64_t v) {
        h_ ^= v;
        h_ *= 0x100000001B3ull;
        // Multiplying carries changes only towards higher bits; the shift brings them back to the
        // lower ones.
        h_ ^= h_ >> 29;
    }
    // Hashed by bit pattern, so 0.0 and -0.0 differ. That costs at most a needless redraw.
    void Add(float v) { Add(static_cast<uint64_t>(std::bit_cast<uint32_t>(v))); }
    void Add(const Vec2& v) {
        Add(v.x);
        Add(v.y);
    }
    void Add(const Rect& r) {
        Add(r.x);
        Add(r.y);
        Add(r.w);
        Add(r.h);
    }
    void Add(const Color& c) {
        Add(c.r);
        Add(c.g);
        Add(c.b);
        Add(c.a);
    }
    void Add(const Transform2D& t) {
        for (float v : {t.a, t.b, t.c, t.d, t.tx, t.ty}) Add(v);
    }
    uint64_t Value() const { return h_; }

  private:
    uint64_t h_ = 0xCBF29CE484222325ull;
};

void Measure(const ShapeCommand& shape, const PixelTransform& t, Footprint& f, Digest& d) {
    f.bounds = t.Bounds(shape.rect, 1, f.clip);  // FillShape's own reach
    if (shape.shadowBlur > 0 && Finite(shape.shadowBlur) && Finite(shape.shadowOffset)) {
        // FillShapeShadow reaches four sigma beyond the offset shape, sigma from the smaller
        // of the two scales; the larger one keeps this on the safe side.
        const float scale = std::max(std::hypot(t.m.a, t.m.b), std::hypot(t.m.c, t.m.d));
        // A blur of 8 at scale 1.5 gives sigma 6, and so a reach of 4 * 6 + 2 = 26 pixels. The
        // floor of 0.5 keeps the reach at 4 or more.
        const float sigma = std::max(shape.shadowBlur * 0.5f * scale, 0.5f);
        Rect area = shape.rect;
        area.x += shape.shadowOffset.x;
        area.y += shape.shadowOffset.y;
        f.bounds = f.bounds.Union(t.Bounds(area, 4 * sigma + 2, f.clip));
    }
    // The shadow's values stay out of the digest; telling those apart is left to the command
    // comparison in SameDrawing.
    d.Add(shape.transform);
    d.Add(shape.rect);
    d.Add(shape.fill);
    d.Add(shape.cornerRadius);
}

void Measure(const ImageCommand& image, const PixelTransform& t, Footprint& f, Digest& d) {
    f.bounds = t.Bounds(image.rect, QuadMargin(t, image.rect), f.clip);
    d.Add(image.transform);
    d.Add(image.rect);
    // Only the texture's id is hashed. New content under the same id is noticed through
    // TextureChanges.
    d.Add(static_cast<uint64_t>(image.texture));
    d.Add(image.source);
    d.Add(image.tint);
}

// The bounds are the union over the glyphs, each with its own margin, and so may include gaps
// between them.
void Measure(const TextCommand& text, const PixelTransform& t, Footprint& f, Digest& d) {
    for (const PlacedGlyph& glyph : text.glyphs) {
        f.bounds = f.bounds.Union(t.Bounds(glyph.rect, QuadMargin(t, glyph.rect), f.clip));
        d.Add(static_cast<uint64_t>(glyph.atlas));
        d.Add(glyph.rect);
        d.Add(glyph.color);
    }
    d.Add(text.transform);
    d.Add(text.alpha);
}

// Meshes carry no transform here: vertices are only scaled and moved by the origin.
void Measure(const MeshCommand& mesh, float scale, Vec2 origin, Footprint& f, Digest& d) {
    // A triangle with a corner that is no number draws nothing, so only finite corners count.
    bool any = false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (const MeshVertex& v : mesh.vertices) {
        const float x = v.position.x * scale + origin.x, y = v.position.y * scale + origin.y;
        // Hashed before the finite test, so a change to a corner that is skipped below still
        // alters the digest.
        d.Add(v.position);
        d.Add(v.color);
        if (!Finite(x) || !Finite(y)) continue;
        // The first finite corner sets the box. Starting from the zeros would stretch it to the
        // pixel origin.
        x0 = any ? std::min(x0, x) : x;
        y0 = any ? std::min(y0, y) : y;
        x1 = any ? std::max(x1, x) : x;
        y1 = any ? std::max(y1, y) : y;
        any = true;
    }
    if (any) {
        // Rounds outwards and adds a pixel: x from 10.2 to 20.5 becomes 9 to 22.
        auto lo = [](float v) { return static_cast<int>(std::floor(Limit(v))) - 1; };
        auto hi = [](float v) { return static_cast<int>(std::ceil(Limit(v))) + 1; };
        f.bounds = PixelRect{lo(x0), lo(y0), hi(x1), hi(y1)}.Intersect(f.clip);
    }
    d.Add(static_cast<uint64_t>(mesh.texture));
    // Only the number of indices is hashed; a different order of the same count is left to the
    // full comparison.
    d.Add(static_cast<uint64_t>(mesh.indices.size()));
}

}  // namespace

// Footprints come out in drawing order, and `command` holds the index into this same list, so the
// list must stay unchanged while they are in use.
void MeasureFootprints(const DrawList& list, float scale, Vec2 origin, const PixelRect& canvas,
                       std::vector<Footprint>& footprints) {
    footprints.clear();
    // The bottom entry is the canvas and is never popped, so clips.back() is valid throughout.
    std::vector<PixelRect> clips{canvas};
    for (size_t i = 0; i < list.commands.size(); ++i) {
        const DrawCommand& command = list.commands[i];
        if (const auto* push = std::get_if<PushClipCommand>(&command)) {
            const Rect& r = push->canvasRect;
            auto px = [&](float v) {
                return static_cast<int>(std::lround(Limit(v * scale + origin.x)));
            };
            auto py = [&](float v) {
                return static_cast<int>(std::lround(Limit(v * scale + origin.y)));
            };
            // Each edge is rounded by itself, so clips that meet share a pixel edge: at scale 1.5
            // and origin 0, x 10 and width 5 give 15 to 23. Intersecting with the top keeps nested
            // clips inside their parents.
            clips.push_back(
                PixelRect{px(r.x), py(r.y), px(r.x + r.w), py(r.y + r.h)}.Intersect(clips.back()));
            continue;
        }
        if (std::holds_alternative<PopClipCommand>(command)) {
            if (clips.size() > 1) clips.pop_back();
            continue;
        }
        // Commands that are clipped away get no footprint. Neither do pushes and pops, whose
        // effect shows in the clip of the commands between them.
        if (clips.back().Empty()) continue;
        Footprint f;
        f.command = static_cast<uint32_t>(i);
        f.clip = clips.back();
        Digest digest;
        // The kind goes in first, so that commands of different kinds with like values hash apart.
        digest.Add(static_cast<uint64_t>(command.index()));
        if (const auto* shape = std::get_if<ShapeCommand>(&command)) {
            Measure(*shape, PixelTransform::Make(shape->transform, scale, origin), f, digest);
        } else if (const auto* image = std::get_if<ImageCommand>(&command)) {
            Measure(*image, PixelTransform::Make(image->transform, scale, origin), f, digest);
        } else if (const auto* text = std::get_if<TextCommand>(&command)) {
            Measure(*text, PixelTransform::Make(text->transform, scale, origin), f, digest);
        } else if (const auto* mesh = std::get_if<MeshCommand>(&command)) {
            Measure(*mesh, scale, origin, f, digest);
        } else {
            f.bounds = f.clip;  // a kind of command this does not know may draw anywhere
        }
        f.digest = digest.Value();
        footprints.push_back(f);
    }
}

// The digest is a quick way to say no. Clips are compared because the pushes that set them are not
// part of the command. Bounds are not compared, so both footprints must be measured with the same
// scale and origin.
bool SameDrawing(const DrawList& a, const Footprint& fa, const DrawList& b, const Footprint& fb) {
    return fa.digest == fb.digest && fa.clip == fb.clip &&
           a.commands[fa.command] == b.commands[fb.command];
}

void TextureChanges::Whole(TextureId id) {
    // Half the int range on each side keeps the width, 1073741823 + 1073741824, just within int.
    changed_[id].push_back({INT_MIN / 2, INT_MIN / 2, INT_MAX / 2, INT_MAX / 2});
}

void TextureChanges::Region(TextureId id, const PixelRect& texels) {
    // An empty region must not create an entry: the mere presence of an id makes Touches return
    // true for sources without a usable size.
    if (!texels.Empty()) changed_[id].push_back(texels);
}

bool TextureChanges::Touches(TextureId id, const Rect& source) const {
    const auto it = changed_.find(id);
    if (it == changed_.end()) return false;
    // Written as a negated test so that NaN sizes land here too. With no usable area to compare, a
    // change anywhere in the texture counts.
    if (!(source.w > 0 && source.h > 0) || !Finite(source)) return true;
    // Filtering reads a texel beyond the source, and a shrunk copy (a picture drawn at a
    // fraction of its size) blends blocks of up to 32 texels: a change that near shows too.
    constexpr float kReach = 32;
    // A source from x 100 with width 50 reaches from 68 to 182.
    auto lo = [](float v) { return static_cast<int>(std::floor(Limit(v - kReach))); };
    auto hi = [](float v) { return static_cast<int>(std::ceil(Limit(v + kReach))); };
    const PixelRect reach{lo(source.x), lo(source.y), hi(source.x + source.w),
                          hi(source.y + source.h)};
    for (const PixelRect& r : it->second) {
        if (!r.Intersect(reach).Empty()) return true;
    }
    return false;
}

bool TextureChanges::Touches(const DrawCommand& command) const {
    if (changed_.empty()) return false;
    if (const auto* image = std::get_if<ImageCommand>(&command)) {
        return image->texture != 0 && Touches(image->texture, image->source);
    }
    if (const auto* text = std::get_if<TextCommand>(&command)) {
        for (const PlacedGlyph& glyph : text->glyphs) {
            if (Touches(glyph.atlas, glyph.source)) return true;
        }
        return false;
    }
    if (const auto* mesh = std::get_if<MeshCommand>(&command)) {
        // Texture positions of the vertices are not looked at: the empty source makes any change
        // to the texture count.
        return mesh->texture != 0 && Touches(mesh->texture, Rect{});
    }
    return !std::holds_alternative<ShapeCommand>(command);  // unknown kinds may sample any
}

}  // namespace platform::raster
