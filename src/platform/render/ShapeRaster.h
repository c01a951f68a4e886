// Anti-aliased shapes for the software rasteriser: rounded rectangles and ellipses with an
// optional inner outline, and their soft shadows.
#pragma once

#include "platform/render/RasterTarget.h"

namespace platform::raster {

void FillShape(RasterTarget& target, const PixelRect& clip, const PixelTransform& transform,
               const ShapeCommand& shape);

// The shape's shadow alone: the shape offset by shadowOffset and blurred by a Gaussian whose
// sigma is half of shadowBlur, drawn in shadowColor. Drawn before the shape itself. Pixels in
// `covered` may be left alone: the caller paints them over opaquely right afterwards.
void FillShapeShadow(RasterTarget& target, const PixelRect& clip, const PixelTransform& transform,
                     const ShapeCommand& shape, const PixelRect& covered = {});

// The pixels FillShape surely replaces with its opaque fill (empty when there is none, or the
// shape is not an axis-aligned rectangle): what lies under them need not be drawn first.
PixelRect OpaqueInterior(const PixelRect& clip, const PixelTransform& transform,
                         const ShapeCommand& shape);

}  // namespace platform::raster
