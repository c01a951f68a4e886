// Where each command of a draw list lands in the output: the clip in force when it is drawn and
// the pixels it may change. The software renderer compares the footprints of the frame on
// screen with those of the next one to redraw only what changed, so a footprint is never
// smaller than what the rasterisers touch (it may be larger).
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/render/RasterTarget.h"

namespace platform::raster {

struct Footprint {
    uint32_t command = 0;  // index into the list's commands
    PixelRect clip;        // the clip in force; never empty (a command clipped away is left out)
    PixelRect bounds;      // the pixels the command may change, inside clip; empty when none
    uint64_t digest = 0;   // equal commands have equal digests (unequal ones mostly differ)
};

// One footprint per drawing command its clip leaves room for, in drawing order; clip commands
// are folded into the clips. `scale` and `origin` map canvas units to pixels, `canvas` is the
// canvas in pixels (the outermost clip).
void MeasureFootprints(const DrawList& list, float scale, Vec2 origin, const PixelRect& canvas,
                       std::vector<Footprint>& footprints);

// The two commands put the same pixels down, given the same texels.
bool SameDrawing(const DrawList& a, const Footprint& fa, const DrawList& b, const Footprint& fb);

// Texels changed since the frame on screen was drawn: a command sampling them draws anew even
// when the command itself is unchanged.
class TextureChanges {
  public:
    void Whole(TextureId id);
    void Region(TextureId id, const PixelRect& texels);
    bool Empty() const { return changed_.empty(); }
    void Clear() { changed_.clear(); }
    bool Touches(const DrawCommand& command) const;

  private:
    // `source` in texels; an empty one is the whole texture.
    bool Touches(TextureId id, const Rect& source) const;

    std::unordered_map<TextureId, std::vector<PixelRect>> changed_;
};

}  // namespace platform::raster
