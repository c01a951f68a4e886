/*
 * Draws a catalogue's puzzles as PNG pages, each puzzle as its source picture next to its grid
 * with a short label below. WriteContactSheet lists the puzzles in the order practice, levels,
 * daily, splits the list into pages and places each pair on a fixed raster. The small drawing
 * helpers all write straight into the page image, so the background has to be painted before them.
 */
#include <algorithm>
#include <cstring>

#include "Output.h"

namespace levelgen {
namespace {

constexpr int kTile = 96;     // picture and grid are each this wide
constexpr int kLabel = 14;    // height of the label strip under a pair
constexpr int kColumns = 12;  // pairs per row
constexpr int kGap = 8;
constexpr int kRowsPerPage = 10;

// FILE.png for a single page, FILE-1.png, FILE-2.png, .. for several.
std::string PagePath(const std::string& path, std::size_t page, std::size_t pages) {
    if (pages <= 1) return path;
    const std::size_t dot = path.rfind('.');
    // A dot counts as an extension only after the last slash. Page 0 of several turns
    // out/sheet.png into out/sheet-1.png, while out.d/sheet has no extension and becomes
    // out.d/sheet-1.png.
    const std::size_t slash = path.rfind('/');
    const bool hasExtension =
        dot != std::string::npos && (slash == std::string::npos || dot > slash);
    const std::string stem = hasExtension ? path.substr(0, dot) : path;
    return stem + "-" + std::to_string(page + 1) + (hasExtension ? path.substr(dot) : ".png");
}

// 3 x 5 glyphs for the labels, one bit a pixel, rows top to bottom.
const char* Glyph(char c) {
    // Each string holds 15 characters, with the pixel at (row, col) stored at row * 3 + col, which
    // is how Text reads it. A character without a case shows as a solid block, so a new label
    // letter needs a glyph here.
    switch (c) {
        case '0':
            return "111101101101111";
        case '1':
            return "010110010010111";
        case '2':
            return "111001111100111";
        case '3':
            return "111001111001111";
        case '4':
            return "101101111001001";
        case '5':
            return "111100111001111";
        case '6':
            return "111100111101111";
        case '7':
            return "111001001001001";
        case '8':
            return "111101111101111";
        case '9':
            return "111101111001111";
        case 'B':
            return "110101110101110";
        case 'E':
            return "111100111100111";
        case 'M':
            return "101111111101101";
        case 'H':
            return "101101111101101";
        case 'X':
            return "101101010101101";
        case 'L':
            return "100100100100111";
        case 'D':
            return "110101101101110";
        case ' ':
            return "000000000000000";
        default:
            return "111111111111111";
    }
}

// Paints an opaque rectangle, clipped to the image on all four sides, so a rectangle that is
// partly or wholly outside does no harm. Text and DrawGrid rely on this clipping instead of
// checking bounds themselves.
void Fill(Image& image, int x0, int y0, int w, int h, std::uint8_t r, std::uint8_t g,
          std::uint8_t b) {
    for (int y = std::max(0, y0); y < std::min(image.height, y0 + h); ++y)
        for (int x = std::max(0, x0); x < std::min(image.width, x0 + w); ++x) {
            std::uint8_t* p = image.At(x, y);
            p[0] = r, p[1] = g, p[2] = b, p[3] = 255;
        }
}

// Each glyph pixel becomes a 2 x 2 square, so a character is 6 px wide and 10 px high, and the
// step of 8 leaves 2 px between characters. With its offset of 2 px the text ends 12 px below the
// tile, within kLabel.
void Text(Image& image, int x, int y, const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char* glyph = Glyph(text[i]);
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < 3; ++col)
                if (glyph[row * 3 + col] == '1')
                    Fill(image, x + static_cast<int>(i) * 8 + col * 2, y + row * 2, 2, 2, 0x1E,
                         0x2A, 0x44);
    }
}

// The cell size is rounded down, so the grid may be narrower than its tile: 20 cells get 96 / 20 =
// 4 px each and cover 80 px. Each cell is painted one pixel short in both directions, which lets
// the colour filled in beforehand show through as grid lines.
void DrawGrid(Image& image, int x0, int y0, const Grid& grid) {
    const int cell = kTile / grid.n;
    Fill(image, x0, y0, cell * grid.n, cell * grid.n, 0xD5, 0xDB, 0xE6);
    for (int r = 0; r < grid.n; ++r)
        for (int c = 0; c < grid.n; ++c) {
            const bool filled = grid.At(r, c) == 1;
            Fill(image, x0 + c * cell, y0 + r * cell, cell - 1, cell - 1, filled ? 0x1E : 0xFF,
                 filled ? 0x2A : 0xFF, filled ? 0x44 : 0xFF);
        }
}

// Blends by the picture's alpha: 255 replaces the target's colour and 0 leaves it. The target's
// own alpha is not touched, so it must be opaque already. Nothing is clipped here, unlike in Fill,
// so the picture has to fit into the target at this position.
void Over(Image& target, const Image& picture, int x0, int y0) {
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const std::uint8_t* p = picture.At(x, y);
            std::uint8_t* q = target.At(x0 + x, y0 + y);
            for (int c = 0; c < 3; ++c)
                q[c] = static_cast<std::uint8_t>((p[c] * p[3] + q[c] * (255 - p[3])) / 255);
        }
}

}  // namespace

void WriteContactSheet(const Catalogue& catalogue, const std::vector<Emoji>& emoji,
                       const std::string& cacheDir, const std::string& path) {
    struct Entry {
        // Points into the catalogue, which must stay unchanged while the entries are in use.
        const ShippedPuzzle* puzzle;
        std::string label;
    };
    // Indexed by tier. Each letter needs its own glyph, or tiers could not be told apart.
    const char tierLetters[kTierCount] = {'B', 'E', 'M', 'H', 'X'};
    std::vector<Entry> entries;
    for (int tier = 0; tier < kTierCount; ++tier)
        for (const ShippedPuzzle& p : catalogue.practice[tier])
            entries.push_back(
                {&p, std::string(1, tierLetters[tier]) + std::to_string(p.textureId)});
    for (std::size_t i = 0; i < catalogue.levels.size(); ++i)
        entries.push_back(
            {&catalogue.levels[i], "L" + std::to_string(i + 1) + " " +
                                       tierLetters[catalogue.levels[i].tier] +
                                       std::to_string(catalogue.levels[i].textureId)});
    for (int month = 0; month < kMonthCount; ++month)
        for (std::size_t d = 0; d < catalogue.daily[month].size(); ++d) {
            const ShippedPuzzle& p = catalogue.daily[month][d];
            entries.push_back({&p, "D" + std::to_string(month + 1) + " " + std::to_string(d + 1) +
                                       " " + tierLetters[p.tier] + std::to_string(p.textureId)});
        }
    // A pair is gap, picture, gap, grid, gap: 2 * 96 + 3 * 8 = 216 px wide. Its height of 96 + 14
    // + 8 = 118 px has just one gap, so the sheet adds another at the bottom.
    const int pairWidth = 2 * kTile + 3 * kGap;
    const int pairHeight = kTile + kLabel + kGap;
    const std::size_t perPage = kColumns * kRowsPerPage;
    // Rounds up: 250 entries at 120 a page make 3 pages, the last with 10 entries and therefore a
    // single row. No entries make no page, and no file is written.
    const std::size_t pages = (entries.size() + perPage - 1) / perPage;
    for (std::size_t page = 0; page < pages; ++page) {
        const std::size_t first = page * perPage;
        const std::size_t count = std::min(perPage, entries.size() - first);
        const int rows = static_cast<int>((count + kColumns - 1) / kColumns);
        Image sheet(kColumns * pairWidth, rows * pairHeight + kGap);
        Fill(sheet, 0, 0, sheet.width, sheet.height, 0xF4, 0xF6, 0xFB);
        for (std::size_t k = 0; k < count; ++k) {
            const Entry& entry = entries[first + k];
            const ShippedPuzzle& p = *entry.puzzle;
            const int x = static_cast<int>(k % kColumns) * pairWidth + kGap;
            const int y = static_cast<int>(k / kColumns) * pairHeight + kGap;
            Over(sheet,
                 PictureOf(catalogue.pictures[p.tier].at(p.textureId - 1), emoji, cacheDir, kTile),
                 x, y);
            DrawGrid(sheet, x + kTile + kGap, y, p.grid);
            Text(sheet, x, y + kTile + 2, entry.label);
        }
        WritePngRgba(PagePath(path, page, pages), sheet);
    }
}

}  // namespace levelgen
