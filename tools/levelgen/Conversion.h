#pragma once

#include <string>
#include <vector>

#include "Grid.h"
#include "Image.h"
#include "Sources.h"

namespace levelgen {

// The ways a picture becomes a grid, in the order they are tried unless the curation file
// forces one.
enum class VariantKind { Carved, Filled, Thick };
const char* VariantName(VariantKind kind);
bool ParseVariantName(const std::string& text, VariantKind& kind);

struct Variant {
    VariantKind kind;
    Grid grid;
};

// Renders the emoji's SVG at size x size with rsvg-convert, keeping the result in the cache so
// a second run does not render again. Throws when rendering fails.
Image RenderEmoji(const Emoji& emoji, int size, const std::string& cacheDir);

// The grids of one picture at side n, one per variant, in the order of `VariantKind`:
// - Filled: cells at least half covered by the picture;
// - Carved: the same, but dark features enclosed by the shape (eyes, windows) are holes;
// - Thick: cells at least a quarter covered, which keeps thin parts from breaking apart.
// The picture's opaque part is first cropped to a centred square so it spans the grid.
std::vector<Variant> ConvertPicture(const Image& picture, int n);

// Whether a grid is worth a puzzle as a picture: 25 % to 80 % filled, spanning at least half
// the grid each way, not a near-solid block, and in at most n / 5 + 1 pieces.
bool UsableAsPicture(const Grid& grid);

}  // namespace levelgen
