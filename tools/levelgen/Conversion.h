#pragma once

#include <string>
#include <vector>

#include "Grid.h"
#include "Image.h"
#include "Sources.h"

namespace levelgen {

// The ways a picture becomes a grid, in the order they are tried unless the curation file
// forces one. `Edited` is a grid drawn by hand in the edits file.
enum class VariantKind {
    Carved,
    Filled,
    Thick,
    Outline,
    Features,
    DarkRegion,
    VividRegion,
    Edited
};
const char* VariantName(VariantKind kind);
bool ParseVariantName(const std::string& text, VariantKind& kind);

struct Variant {
    VariantKind kind;
    Grid grid;
};

// The fill a picture grid keeps to: much emptier is a scatter, much fuller a block solved by
// plain overlap.
constexpr double kMinPictureFill = 0.30;
constexpr double kMaxPictureFill = 0.70;

// One colour region of a picture (the opaque pixels nearest one of a few colours) and how
// much of each cell it covers.
struct ColourRegion {
    double luminance = 0;
    double saturation = 0;
    std::vector<double> share;  // per cell, of the cell's area
};

// What a picture shows in each cell of an n x n grid laid over its centred opaque square,
// every value a share of the cell's area (edges: of a line across the cell).
struct CellMeasures {
    int n = 0;
    std::vector<double> cover;      // opaque
    std::vector<double> dark;       // opaque and darker than a feature's limit
    std::vector<double> shapeEdge;  // where the shape meets the background
    std::vector<double> innerEdge;  // strong colour steps inside the shape
    std::vector<ColourRegion> regions;
};

// Renders the emoji's SVG at size x size with rsvg-convert, keeping the result in the cache so
// a second run does not render again. Throws when rendering fails.
Image RenderEmoji(const Emoji& emoji, int size, const std::string& cacheDir);

// The filled cells with a side on an empty cell or the grid's edge: a shape's outline, one
// cell thick.
Grid OutlineOf(const Grid& shape);
// 1 for the empty cells that the grid's edge reaches through empty cells; what is left is the
// shape with everything it encloses.
std::vector<char> OutsideCells(const Grid& grid);

CellMeasures MeasureCells(const Image& picture, int n);

// The grids of one picture at side n, one per rendering, in the order of `VariantKind`:
// - Carved: the silhouette with dark features enclosed by the shape (eyes, windows) as holes;
// - Filled: the silhouette, cells at least half covered by the picture;
// - Thick: cells at least a quarter covered, which keeps thin parts from breaking apart;
// - Outline: the silhouette's boundary cells, one cell thick, the inside left open;
// - Features: the outline plus strong inner colour edges and enclosed dark strokes;
// - DarkRegion / VividRegion: the outline plus the darkest / most saturated colour region.
std::vector<Variant> Renderings(const CellMeasures& measures);
std::vector<Variant> ConvertPicture(const Image& picture, int n);

// Whether a grid is worth a puzzle as a picture: 30 % to 70 % filled, spanning at least half
// the grid each way, not a near-solid block, and in at most n / 5 + 1 pieces once what an
// outline encloses counts with it.
bool UsableAsPicture(const Grid& grid);

}  // namespace levelgen
