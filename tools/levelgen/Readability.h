#pragma once

#include "Conversion.h"
#include "Grid.h"

namespace levelgen {

// How well a grid draws its picture, higher is better (at most 1): the F1 of the share of its
// ink that lies on the picture's edges or dark strokes (precision: filled flat colour says
// nothing) and the share of the picture's edges, downscaled to the grid, that the grid's own
// edge cells cover (recall); less kBlobPenalty for a solid convex blob, which reads as none.
double ReadabilityScore(const Grid& grid, const CellMeasures& picture);

constexpr double kBlobPenalty = 0.25;

}  // namespace levelgen
