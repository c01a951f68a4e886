/*
 * Draws each tier's pictures and the level previews and packs each set into one PNG page with a
 * JSON index of positions. WriteAtlases collects the images and their names in parallel vectors,
 * PictureOf produces each image from its source, and WriteAtlas places and saves them. Sprite
 * names are numbers from 1, the same numbering textureId uses.
 */
#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "BeginPuzzles.h"
#include "Output.h"

namespace levelgen {
namespace fs = std::filesystem;
namespace {

constexpr int kPreviewSize = 128;
constexpr int kRenderSize = 512;
// Quantization error libimagequant may leave while a page still looks the same as RGBA.
constexpr double kPaletteMaxError = 20.0;

struct Placed {
    std::string name;
    int x, y;
};

// Lays pictures of one size in rows of up to `columns` and writes the page and its index.
void WriteAtlas(const std::vector<Image>& pictures, const std::vector<std::string>& names, int size,
                const fs::path& folder, const std::string& atlasName) {
    const int count = static_cast<int>(pictures.size());
    // Keeps the page at most 4096 pixels wide. At size 128 that is 32 columns, so 40 pictures need
    // (40 + 31) / 32 = 2 rows.
    const int columns = std::min(count, 4096 / size);
    const int rows = (count + columns - 1) / columns;
    Image page(columns * size, rows * size);
    std::string index = "{\"texture\":" + JsonQuoted(atlasName + ".png") + ",\"sprites\":[\n";
    for (int i = 0; i < count; ++i) {
        // Fills row by row: with 32 columns of 128 pixels, picture 33 goes to column 1 of row 1,
        // at x 128, y 128.
        const int x = (i % columns) * size, y = (i / columns) * size;
        Blit(page, pictures[i], x, y);
        index += "{\"name\":" + JsonQuoted(names[i]) + ",\"x\":" + std::to_string(x) +
                 ",\"y\":" + std::to_string(y) + ",\"w\":" + std::to_string(size) +
                 ",\"h\":" + std::to_string(size) + "}" + (i + 1 < count ? ",\n" : "\n");
    }
    // The PNG is written before WriteText could create the folder.
    fs::create_directories(folder);
    WritePngPreferPalette((folder / (atlasName + ".png")).string(), page, kPaletteMaxError);
    WriteText(folder / (atlasName + ".json"), index + "]}\n");
}

}  // namespace

Image PictureOf(const PictureSource& source, const std::vector<Emoji>& emoji,
                const std::string& cacheDir, int size) {
    // A negative handDrawn means the picture is an emoji. Those are rendered at kRenderSize and
    // then scaled to the size asked for; hand-drawn ones are drawn at that size directly.
    if (source.handDrawn >= 0) return DrawHandDrawn(BeginPuzzles().at(source.handDrawn), size);
    return Resize(RenderEmoji(emoji.at(source.emoji), kRenderSize, cacheDir), size, size);
}

void WriteAtlases(const Catalogue& catalogue, const std::vector<Emoji>& emoji,
                  const std::string& cacheDir, const std::string& assetsDir) {
    const fs::path folder = fs::path(assetsDir) / "Atlas";
    for (int tier = 0; tier < kTierCount; ++tier) {
        std::vector<Image> pictures;
        std::vector<std::string> names;
        for (std::size_t i = 0; i < catalogue.pictures[tier].size(); ++i) {
            pictures.push_back(
                PictureOf(catalogue.pictures[tier][i], emoji, cacheDir, kPictureSize));
            names.push_back(std::to_string(i + 1));
        }
        WriteAtlas(pictures, names, kPictureSize, folder, kTierNames[tier]);
    }
    std::vector<Image> previews;
    std::vector<std::string> names;
    for (std::size_t i = 0; i < catalogue.levels.size(); ++i) {
        const ShippedPuzzle& level = catalogue.levels[i];
        // textureId counts from 1 within the level's tier, so 1 is picture 0. The preview is drawn
        // afresh from its source, not cut from the tier's page.
        previews.push_back(PictureOf(catalogue.pictures[level.tier].at(level.textureId - 1), emoji,
                                     cacheDir, kPreviewSize));
        names.push_back(std::to_string(i + 1));
    }
    WriteAtlas(previews, names, kPreviewSize, folder, "LevelPreview");
}

}  // namespace levelgen
