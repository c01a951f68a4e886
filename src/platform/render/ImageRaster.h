// Textured quads and triangle meshes for the software rasteriser. Sampling is bilinear on
// premultiplied texels, clamped to the source rectangle so atlas neighbours never bleed in.
#pragma once

#include "platform/render/RasterTarget.h"

namespace platform::raster {

// `texture` null draws the rectangle in plain tint. An active `circle` (in the rectangle's local
// units) keeps only what lies inside it.
void DrawImage(RasterTarget& target, const PixelRect& clip, const PixelTransform& transform,
               const Rect& rect, const Texture* texture, const Rect& source, const Premul& tint,
               const CircleClip& circle = {});

struct PixelVertex {
    Vec2 position;  // output pixels
    Vec2 uv;        // 0..1
    Color color;
};

// Triangles without edge blending (their pieces meet edge to edge); shared edges are drawn once.
void DrawTriangles(RasterTarget& target, const PixelRect& clip,
                   const std::vector<PixelVertex>& vertices, const std::vector<int>& indices,
                   const Texture* texture);

}  // namespace platform::raster
