// Anti-aliased shapes for the software rasteriser: rounded rectangles and ellipses with an
// optional inner outline, and their soft shadows.
#pragma once

#include "platform/render/RasterTarget.h"

namespace platform::raster {

void FillShape(RasterTarget& target, const PixelRect& clip, const PixelTransform& transform,
               const ShapeCommand& shape);

// The shape's shadow alone: the shape offset by shadowOffset and blurred by a Gaussian whose
// sigma is half of shadowBlur, drawn in shadowColor. Drawn before the shape itself.
void FillShapeShadow(RasterTarget& target, const PixelRect& clip, const PixelTransform& transform,
                     const ShapeCommand& shape);

}  // namespace platform::raster
