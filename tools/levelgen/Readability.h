#pragma once

#include "Conversion.h"
#include "Grid.h"

namespace levelgen {

// How well a grid draws its picture, higher is better (at most 1): the agreement (F1) between
// the grid's own edge cells (filled cells with a side on an empty cell or the grid's edge) and
// the picture's edges downscaled to the grid (shape outline and strong inner colour steps,
// each cell's share), less kBlobPenalty for a solid convex blob, which reads as no picture.
double ReadabilityScore(const Grid& grid, const CellMeasures& picture);

constexpr double kBlobPenalty = 0.25;

}  // namespace levelgen
