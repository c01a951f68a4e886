/*
 * Walks the cells once, weighing the grid's ink and its outline against the picture's edge
 * measures, then combines both shares into one score.
 */
#include "Readability.h"

#include <algorithm>

#include "GridShape.h"

namespace levelgen {

double ReadabilityScore(const Grid& grid, const CellMeasures& picture) {
    const Grid drawn = OutlineOf(grid);
    double matched = 0, inked = 0, drawnCells = 0, present = 0;
    for (std::size_t i = 0; i < grid.cells.size(); ++i) {
        // Capped so that a cell on both kinds of edge counts once.
        const double edge = std::min(1.0, picture.shapeEdge[i] + picture.innerEdge[i]);
        present += edge;
        if (grid.cells[i] == 1) {
            // Ink belongs on edges and dark strokes; filled flat colour says nothing.
            drawnCells += 1;
            inked += std::min(1.0, edge + picture.dark[i]);
        }
        if (drawn.cells[i] == 1) matched += edge;
    }
    double score = 0;
    // An empty grid or a picture without edges would divide by zero; it keeps score 0, which the
    // blob penalty can still take to -0.25.
    if (drawnCells > 0 && present > 0) {
        const double precision = inked / drawnCells, recall = matched / present;
        if (precision + recall > 0) score = 2 * precision * recall / (precision + recall);
    }
    if (IsSolidConvexBlob(BitsOf(grid.n, grid.cells))) score -= kBlobPenalty;
    return score;
}

}  // namespace levelgen
