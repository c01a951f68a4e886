// Geometry of an image: how a sprite covers a rectangle when it is simple, 9-sliced or filled
// part-way (bars, radial timers). Pure functions of the sprite's region and the rectangle, so
// the cases are tested without a renderer or a node tree; the Image widget adds colour and the
// node's transform.
#pragma once

#include <array>

#include "platform/render/DrawList.h"

namespace platform {

enum class ImageType { Simple, Sliced, Filled };

enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// The edge or corner a fill grows from. Horizontal: Left, Right. Vertical: Bottom, Top.
// Radial90: the corner (BottomLeft, TopLeft, TopRight, BottomRight). Radial180: the edge whose
// middle is the centre (Bottom, Left, Top, Right). Radial360: where the sweep starts (Bottom,
// Right, Top, Left). Stored as the position in those lists, as templates write it.
using FillOrigin = int;

// The part of a texture a sprite shows, in texture pixels, and its 9-slice borders in pixels
// (left, top, right, bottom). One texture pixel is drawn as one canvas unit at native size.
struct SpriteRegion {
    TextureId texture = 0;
    Rect source;
    float textureWidth = 1, textureHeight = 1;
    std::array<float, 4> border{0, 0, 0, 0};

    bool HasBorder() const {
        return border[0] > 0 || border[1] > 0 || border[2] > 0 || border[3] > 0;
    }
};

struct FillSettings {
    FillMethod method = FillMethod::Radial360;
    FillOrigin origin = 0;
    float amount = 1;  // 0..1, clamped
    bool clockwise = true;
};

// The largest rectangle of the sprite's aspect centred in `rect`.
Rect PreserveAspect(Rect rect, float spriteWidth, float spriteHeight);

// Appends a quad covering `local` (node space) with texture coordinates `uv` (0..1).
void AppendQuad(MeshCommand& mesh, const Transform2D& transform, Rect local, Rect uv, Color color);

// Nine quads; borders shrink evenly when the rectangle is smaller than both borders together.
// Without a texture (region.texture 0) the quads are plain colour.
MeshCommand BuildSlicedMesh(const SpriteRegion& region, Rect rect, const Transform2D& transform,
                            Color color, bool fillCenter = true);

// The part of the rectangle a fill amount shows, as triangles. Texture coordinates follow the
// position, so the picture stays in place while it is revealed.
MeshCommand BuildFilledMesh(const SpriteRegion& region, Rect rect, const Transform2D& transform,
                            Color color, const FillSettings& fill);

// The UV rectangle of a sprite's region in its texture.
Rect RegionUv(const SpriteRegion& region);

}  // namespace platform
