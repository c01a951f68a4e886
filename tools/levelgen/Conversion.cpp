/*
 * Turns an emoji's vector drawing into several candidate black-and-white grids of n x n cells.
 * RenderEmoji supplies the picture from a disk cache or by running an external converter.
 * MeasureCells then crops the picture to its opaque square and records, for each cell, how much is
 * covered, dark, crossed by edges or in each colour region. Renderings works from these measures
 * alone, applying thresholds to derive the variants, and ConvertPicture joins the last two steps.
 */
#include "Conversion.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace levelgen {
namespace fs = std::filesystem;
namespace {

constexpr int kOpaque = 32;             // alpha above which a pixel belongs to the shape
constexpr double kDarkLuminance = 0.3;  // features darker than this are carved out
constexpr double kHalf = 0.5;
constexpr double kQuarter = 0.25;
constexpr double kCarveShare = 0.3;
constexpr int kEdgeReach = 2;         // pixels across which a colour or shape step is looked for
constexpr double kColourStep = 0.25;  // RGB distance (of the largest) that is a drawn edge
constexpr double kFeatureEdge = 0.8;  // inner edge share that makes a cell a feature stroke
constexpr double kRegionShare = 0.4;  // region share that fills a cell
constexpr std::size_t kRegionCount = 4;
// A fixed number of rounds with no test for convergence, so the cost per picture is bounded.
constexpr int kRegionRounds = 8;
constexpr int kSampleStep = 4;

struct Square {
    int x = 0, y = 0, side = 0;
};

// Finds the bounding box of the opaque pixels and widens its shorter side evenly, so the shape is
// centred and not stretched. The origin can be negative: a shape over x 0..39 and y 0..59 gives
// side 60 and x = 0 - (60 - 40) / 2 = -10. Readers must therefore check bounds. A picture with no
// opaque pixel gives a square of the full picture width.
Square OpaqueSquare(const Image& picture) {
    int minX = picture.width, minY = picture.height, maxX = -1, maxY = -1;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            if (picture.At(x, y)[3] > kOpaque) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
    if (maxX < 0) return {0, 0, picture.width};
    const int side = std::max(maxX - minX + 1, maxY - minY + 1);
    return {minX - (side - (maxX - minX + 1)) / 2, minY - (side - (maxY - minY + 1)) / 2, side};
}

// Dark parts at the edge of the shape (hair, a dark coat) are part of the silhouette, not
// features: only carved cells that the outside cannot reach through empty cells stay holes.
void KeepEnclosedHolesOnly(const Grid& silhouette, Grid& carved) {
    // Reachability is taken once from the carved grid before any cell is refilled. Background
    // cells are reachable too, but they are empty in the silhouette and so stay empty.
    const std::vector<char> outside = OutsideCells(carved);
    for (std::size_t i = 0; i < carved.cells.size(); ++i)
        if (outside[i] && silhouette.cells[i] == 1) carved.cells[i] = 1;
}

struct Rgb {
    double r = 0, g = 0, b = 0;
};

Rgb RgbOf(const std::uint8_t* p) {
    return {static_cast<double>(p[0]), static_cast<double>(p[1]), static_cast<double>(p[2])};
}

// The weights add up to 1, so the result lies in 0..1, the scale of kDarkLuminance.
double Luminance(const Rgb& c) {
    return (0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b) / 255.0;
}

// Spread of the channels relative to the largest: greys give 0, a pure red gives 1. Black is
// handled apart because it would divide by zero.
double Saturation(const Rgb& c) {
    const double hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
    return hi <= 0 ? 0.0 : (hi - lo) / hi;
}

// Left squared because callers only compare distances; a limit has to be squared as well, as in
// ColourStep.
double Distance2(const Rgb& a, const Rgb& b) {
    return (a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b);
}

// Needs at least one centre. The strict comparison lets the lowest index win a tie, which keeps
// the result repeatable when centres coincide.
std::size_t Nearest(const std::vector<Rgb>& centres, const Rgb& colour) {
    std::size_t best = 0;
    for (std::size_t k = 1; k < centres.size(); ++k)
        if (Distance2(centres[k], colour) < Distance2(centres[best], colour)) best = k;
    return best;
}

// The limit is 0.25 * 255 = 63.75 in RGB units. A grey step of 37 in each channel measures about
// 64.1 and counts, one of 36 measures about 62.4 and does not. p must not be null, while q may be.
bool ColourStep(const std::uint8_t* p, const std::uint8_t* q) {
    if (q == nullptr || q[3] <= kOpaque) return false;
    return Distance2(RgbOf(p), RgbOf(q)) >= kColourStep * kColourStep * 255.0 * 255.0;
}

// A few colours that cut the opaque part into regions: k-means over a sample of its pixels,
// started from the luminance quantiles so the result does not depend on chance.
std::vector<Rgb> RegionColours(const Image& picture, const Square& square) {
    std::vector<Rgb> sample;
    for (int py = 0; py < square.side; py += kSampleStep)
        for (int px = 0; px < square.side; px += kSampleStep) {
            const int x = square.x + px, y = square.y + py;
            if (x < 0 || y < 0 || x >= picture.width || y >= picture.height) continue;
            const std::uint8_t* p = picture.At(x, y);
            if (p[3] > kOpaque) sample.push_back(RgbOf(p));
        }
    // Too few samples to seed the centres. The empty result leaves MeasureCells without regions,
    // and Renderings then falls back to the plain outline.
    if (sample.size() < kRegionCount) return {};
    std::sort(sample.begin(), sample.end(),
              [](const Rgb& a, const Rgb& b) { return Luminance(a) < Luminance(b); });
    std::vector<Rgb> centres;
    // Takes the middle of each of four equal slices of the sorted sample: with 80 samples these
    // are indices 10, 30, 50 and 70.
    for (std::size_t k = 0; k < kRegionCount; ++k)
        centres.push_back(sample[(2 * k + 1) * sample.size() / (2 * kRegionCount)]);
    for (int round = 0; round < kRegionRounds; ++round) {
        std::vector<Rgb> sum(centres.size());
        std::vector<int> count(centres.size(), 0);
        for (const Rgb& colour : sample) {
            const std::size_t k = Nearest(centres, colour);
            sum[k].r += colour.r, sum[k].g += colour.g, sum[k].b += colour.b;
            ++count[k];
        }
        // A centre that attracted no sample keeps its colour, which avoids dividing by zero. In a
        // picture of one colour all four centres coincide, every sample goes to centre 0 and the
        // others stay as they were.
        for (std::size_t k = 0; k < centres.size(); ++k)
            if (count[k] > 0)
                centres[k] = {sum[k].r / count[k], sum[k].g / count[k], sum[k].b / count[k]};
    }
    return centres;
}

}  // namespace

// Flood fill from the empty border cells through side neighbours only, so a diagonal gap in a line
// does not let the outside in. A cell is marked when it is pushed, not when it is popped, and so
// enters the stack at most once. Filled cells and enclosed empty cells stay 0.
std::vector<char> OutsideCells(const Grid& grid) {
    const int n = grid.n;
    std::vector<char> outside(grid.cells.size(), 0);
    std::vector<int> stack;
    for (int i = 0; i < n * n; ++i) {
        const int r = i / n, c = i % n;
        if ((r == 0 || c == 0 || r == n - 1 || c == n - 1) && grid.cells[i] == 0) {
            outside[i] = 1;
            stack.push_back(i);
        }
    }
    while (!stack.empty()) {
        const int cell = stack.back();
        stack.pop_back();
        const int r = cell / n, c = cell % n;
        const int next[4][2] = {{r - 1, c}, {r + 1, c}, {r, c - 1}, {r, c + 1}};
        for (const auto& [rr, cc] : next) {
            if (rr < 0 || cc < 0 || rr >= n || cc >= n) continue;
            const int k = rr * n + cc;
            if (grid.cells[k] == 0 && !outside[k]) {
                outside[k] = 1;
                stack.push_back(k);
            }
        }
    }
    return outside;
}

// Keeps the filled cells that lie on the grid's border or have an empty side neighbour; an empty
// diagonal neighbour is not enough. A solid 5 x 5 block becomes a ring of 16 cells around 9 empty
// ones. The border tests must come first, since they stop the neighbour lookups from leaving the
// grid.
Grid OutlineOf(const Grid& shape) {
    const int n = shape.n;
    Grid outline(n);
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) {
            if (shape.At(r, c) != 1) continue;
            const bool edge = r == 0 || c == 0 || r == n - 1 || c == n - 1 ||
                              shape.At(r - 1, c) == 0 || shape.At(r + 1, c) == 0 ||
                              shape.At(r, c - 1) == 0 || shape.At(r, c + 1) == 0;
            outline.At(r, c) = edge ? 1 : 0;
        }
    return outline;
}

// ParseVariantName compares against these names, so changing one also changes the text that it
// accepts.
const char* VariantName(VariantKind kind) {
    switch (kind) {
        case VariantKind::Carved:
            return "carved";
        case VariantKind::Filled:
            return "filled";
        case VariantKind::Thick:
            return "thick";
        case VariantKind::Outline:
            return "outline";
        case VariantKind::Features:
            return "features";
        case VariantKind::DarkRegion:
            return "dark-region";
        case VariantKind::VividRegion:
            return "vivid-region";
        case VariantKind::Edited:
            return "edit";
    }
    return "?";
}

// Edited is left out of the list, so "edit" is refused although VariantName returns it. kind is
// written only on success. A new kind has to be added here as well as in VariantName to be
// readable.
bool ParseVariantName(const std::string& text, VariantKind& kind) {
    for (VariantKind k :
         {VariantKind::Carved, VariantKind::Filled, VariantKind::Thick, VariantKind::Outline,
          VariantKind::Features, VariantKind::DarkRegion, VariantKind::VividRegion})
        if (text == VariantName(k)) {
            kind = k;
            return true;
        }
    return false;
}

// The cache is keyed by size and emoji.unified alone, so a changed drawing is picked up only once
// its cached PNG is gone.
Image RenderEmoji(const Emoji& emoji, int size, const std::string& cacheDir) {
    const fs::path folder = fs::path(cacheDir) / ("render-" + std::to_string(size));
    fs::create_directories(folder);
    const fs::path png = folder / (emoji.unified + ".png");
    if (!fs::exists(png)) {
        const fs::path svg = folder / (emoji.unified + ".svg");
        {
            // The inner scope closes the file, which flushes it to disk before the converter reads
            // it.
            std::ofstream out(svg);
            out << "<svg xmlns=\"http://www.w3.org/2000/svg\" "
                   "xmlns:xlink=\"http://www.w3.org/1999/xlink\" viewBox=\"0 0 "
                << emoji.svgWidth << ' ' << emoji.svgHeight << "\">" << emoji.svgBody << "</svg>";
            if (!out) throw std::runtime_error("cannot write " + svg.string());
        }
        // The converter writes to a temporary name, and the rename gives the PNG its final name
        // only once it is complete. An interrupted or failed run therefore leaves nothing that a
        // later run would take for a finished picture.
        const fs::path partial = folder / (emoji.unified + ".part.png");
        const std::string side = std::to_string(size);
        if (RunProgram(
                {"rsvg-convert", "-w", side, "-h", side, "-o", partial.string(), svg.string()},
                "") != 0)
            throw std::runtime_error("rsvg-convert failed for " + svg.string());
        fs::rename(partial, png);
        fs::remove(svg);
    }
    return ReadPng(png.string());
}

// Works in two passes over the square: the first marks edge pixels, the second adds up pixels per
// cell, and the sums are then scaled to shares. The square must be at least n pixels wide so that
// each cell has pixels to divide by.
CellMeasures MeasureCells(const Image& picture, int n) {
    const Square square = OpaqueSquare(picture);
    const std::vector<Rgb> centres = RegionColours(picture, square);
    const std::size_t cells = static_cast<std::size_t>(n) * n;
    CellMeasures m;
    m.n = n;
    m.cover.assign(cells, 0.0);
    m.dark.assign(cells, 0.0);
    m.shapeEdge.assign(cells, 0.0);
    m.innerEdge.assign(cells, 0.0);
    m.regions.resize(centres.size());
    for (std::size_t k = 0; k < centres.size(); ++k) {
        m.regions[k].luminance = Luminance(centres[k]);
        m.regions[k].saturation = Saturation(centres[k]);
        m.regions[k].share.assign(cells, 0.0);
    }
    std::vector<double> area(cells, 0.0);
    // Coordinates are relative to the square, which may reach beyond the picture; null stands for
    // such pixels and opaque() treats them as transparent.
    auto pixel = [&](int px, int py) -> const std::uint8_t* {
        const int x = square.x + px, y = square.y + py;
        if (x < 0 || y < 0 || x >= picture.width || y >= picture.height) return nullptr;
        return picture.At(x, y);
    };
    auto opaque = [](const std::uint8_t* p) { return p != nullptr && p[3] > kOpaque; };
    // Steps are looked for across two pixels so an anti-aliased edge still counts, and marked
    // on the side a pixel artist would ink: the shape's side of its outline, the darker side of
    // a colour step.
    enum : std::uint8_t { kNoEdge, kShapeEdge, kInnerEdge };
    std::vector<std::uint8_t> edges(static_cast<std::size_t>(square.side) * square.side, kNoEdge);
    // Only the upper bounds are checked because the looked-up neighbour lies to the right or
    // below. A pixel holds one kind, so a later mark replaces an earlier one.
    auto mark = [&](int px, int py, std::uint8_t kind) {
        if (px < square.side && py < square.side)
            edges[static_cast<std::size_t>(py) * square.side + px] = kind;
    };
    for (int py = 0; py < square.side; ++py)
        for (int px = 0; px < square.side; ++px) {
            const std::uint8_t* p = pixel(px, py);
            const int next[2][2] = {{px + kEdgeReach, py}, {px, py + kEdgeReach}};
            for (const auto& [qx, qy] : next) {
                const std::uint8_t* q = pixel(qx, qy);
                if (opaque(p) != opaque(q)) {
                    if (opaque(p))
                        mark(px, py, kShapeEdge);
                    else
                        mark(qx, qy, kShapeEdge);
                } else if (opaque(p) && ColourStep(p, q)) {
                    if (Luminance(RgbOf(p)) <= Luminance(RgbOf(q)))
                        mark(px, py, kInnerEdge);
                    else
                        mark(qx, qy, kInnerEdge);
                }
            }
        }
    for (int py = 0; py < square.side; ++py) {
        // Cells differ in size when side is not a multiple of n: with side 100 and n 15, rows 0
        // and 1 get 7 pixel lines and row 2 gets 6. That is why area is counted for each cell
        // instead of being computed once.
        const int row = py * n / square.side;
        for (int px = 0; px < square.side; ++px) {
            const std::size_t cell = static_cast<std::size_t>(row) * n + px * n / square.side;
            area[cell] += 1.0;  // pixels outside the picture count as transparent
            const std::uint8_t edge = edges[static_cast<std::size_t>(py) * square.side + px];
            if (edge == kShapeEdge) m.shapeEdge[cell] += 1.0;
            if (edge == kInnerEdge) m.innerEdge[cell] += 1.0;
            const std::uint8_t* p = pixel(px, py);
            if (p == nullptr) continue;
            const double alpha = p[3] / 255.0;
            m.cover[cell] += alpha;
            // Weighting by alpha keeps fully transparent pixels out, whose colour may well be
            // stored as black.
            if (Luminance(RgbOf(p)) < kDarkLuminance) m.dark[cell] += alpha;
            // Each opaque pixel goes to exactly one region, so the region shares of a cell never
            // add up to more than its cover.
            if (opaque(p) && !centres.empty())
                m.regions[Nearest(centres, RgbOf(p))].share[cell] += alpha;
        }
    }
    // An edge crossing a cell marks about kEdgeReach pixels of each of its pixel lines.
    const double edgeFull = kEdgeReach * static_cast<double>(square.side) / n;
    for (std::size_t i = 0; i < cells; ++i) {
        m.cover[i] /= area[i];
        m.dark[i] /= area[i];
        m.shapeEdge[i] = std::min(1.0, m.shapeEdge[i] / edgeFull);
        m.innerEdge[i] = std::min(1.0, m.innerEdge[i] / edgeFull);
        for (ColourRegion& region : m.regions) region.share[i] /= area[i];
    }
    return m;
}

std::vector<Variant> Renderings(const CellMeasures& m) {
    const int n = m.n;
    auto threshold = [&](const std::vector<double>& values, double limit) {
        Grid grid(n);
        for (std::size_t i = 0; i < values.size(); ++i) grid.cells[i] = values[i] >= limit;
        return grid;
    };
    // A feature carves its cell once it darkens a good part of it, so eyes and windows thinner
    // than half a cell still show.
    const Grid silhouette = threshold(m.cover, kHalf);
    Grid carved = silhouette;
    for (std::size_t i = 0; i < m.cover.size(); ++i)
        if (m.dark[i] >= kCarveShare) carved.cells[i] = 0;
    // Has to run before the features are derived, because they read an empty carved cell inside
    // the silhouette as an enclosed hole. A cell with cover 1 and dark 0.35 is opened above, and
    // is filled again here if the outside can reach it.
    KeepEnclosedHolesOnly(silhouette, carved);

    const Grid outline = OutlineOf(silhouette);
    // What a pixel artist draws inside the outline: the enclosed dark strokes (the cells the
    // carving would open) and the strong colour edges.
    Grid features = outline;
    // Enclosed dark cells are filled here, the reverse of the carved variant: an eye that is a
    // hole there becomes a solid mark inside the outline.
    for (std::size_t i = 0; i < features.cells.size(); ++i)
        if (silhouette.cells[i] == 1 && (carved.cells[i] == 0 || m.innerEdge[i] >= kFeatureEdge))
            features.cells[i] = 1;
    // Adds the cells that the region fills to at least 0.4, limited to the silhouette so that the
    // shape does not grow. Without a region the result equals the outline.
    auto withRegion = [&](const ColourRegion* region) {
        Grid grid = outline;
        if (region == nullptr) return grid;
        for (std::size_t i = 0; i < grid.cells.size(); ++i)
            if (silhouette.cells[i] == 1 && region->share[i] >= kRegionShare) grid.cells[i] = 1;
        return grid;
    };
    // Strict comparisons keep the first region on a tie, the same one that Nearest fills when
    // centres coincide. One region can be both darkest and most vivid, which makes the two
    // variants identical.
    const ColourRegion* darkest = nullptr;
    const ColourRegion* vivid = nullptr;
    for (const ColourRegion& region : m.regions) {
        if (darkest == nullptr || region.luminance < darkest->luminance) darkest = &region;
        if (vivid == nullptr || region.saturation > vivid->saturation) vivid = &region;
    }
    // Variants are not checked for duplicates or for being blank. Thick contains every cell of
    // Filled, as its limit is lower: a cell with cover 0.3 is filled only in Thick.
    return {{VariantKind::Carved, carved},
            {VariantKind::Filled, silhouette},
            {VariantKind::Thick, threshold(m.cover, kQuarter)},
            {VariantKind::Outline, outline},
            {VariantKind::Features, features},
            {VariantKind::DarkRegion, withRegion(darkest)},
            {VariantKind::VividRegion, withRegion(vivid)}};
}

std::vector<Variant> ConvertPicture(const Image& picture, int n) {
    return Renderings(MeasureCells(picture, n));
}

}  // namespace levelgen
