// Pieces cut from a PNG row by row are the same pixels as the whole file decoded at once.
#include <gtest/gtest.h>

#include <cstdio>

#include "platform/render/PngCut.h"
#include "platform/render/PngFile.h"
#include "platform/render/TextureStore.h"

using namespace platform::raster;

namespace {

std::string Shipped(const char* name) {
    return std::string(NONOGRAM_TEST_ASSETS) + "/" + name;
}

}  // namespace

// The decode of the whole file is the reference: each piece is cut, turned into a texture and
// compared with the same rectangle of the whole. This needs TextureFromImage to give the same
// premultiplied packing as ReadPngPremultiplied.
TEST(PngCut, PiecesOfShippedAtlasesMatchTheWholeDecode) {
    // A palette atlas with transparency and a true-colour one with soft alpha edges; pieces
    // at the corners, overlapping and a single pixel.
    for (const char* name : {"Atlas/Begin.png", "Atlas/Icons.png"}) {
        const std::string path = Shipped(name);
        std::vector<uint32_t> whole;
        int width = 0, height = 0;
        std::string error;
        ASSERT_TRUE(ReadPngPremultiplied(path, whole, width, height, error)) << error;
        // The second piece ends exactly on the right and bottom edges. The first and third share
        // columns 40 to 63 and rows 20 to 47, so one row of the file has to serve two pieces, and
        // the list is not in order of rows.
        const std::vector<PngPiece> pieces{{0, 0, 64, 48},
                                           {width - 70, height - 33, 70, 33},
                                           {40, 20, 100, 90},
                                           {width / 2, height / 2, 1, 1}};
        std::vector<platform::Image8> images;
        ASSERT_TRUE(CutPngPieces(path, pieces, images, error)) << name << ": " << error;
        ASSERT_EQ(images.size(), pieces.size());
        for (size_t i = 0; i < pieces.size(); ++i) {
            const PngPiece& p = pieces[i];
            const Texture cut = TextureFromImage(images[i]);
            ASSERT_EQ(cut.width, p.width);
            ASSERT_EQ(cut.height, p.height);
            // Counted, so that a bad piece gives one failure instead of one for each texel.
            int differing = 0;
            for (int y = 0; y < p.height; ++y) {
                for (int x = 0; x < p.width; ++x) {
                    const size_t at = static_cast<size_t>(p.y + y) * width + p.x + x;
                    differing += cut.texels[static_cast<size_t>(y) * p.width + x] != whole[at];
                }
            }
            EXPECT_EQ(differing, 0) << name << " piece " << i;
        }
        // An interlaced PNG delivers its rows over several passes, not finished from top to
        // bottom; the shipped atlases are held to plain row order.
        PngHeader header;
        ASSERT_TRUE(ReadPngHeader(path, header, error)) << error;
        EXPECT_EQ(header.width, width);
        EXPECT_EQ(header.height, height);
        EXPECT_FALSE(header.interlaced);
    }
}

// A refusal must return false, give a reason and empty the image list. The valid cut at the end
// shows that the picture itself was readable.
TEST(PngCut, RefusesPiecesOutsideAndFilesItCannotRead) {
    const std::string picture = testing::TempDir() + "/cut-picture.png";
    const std::vector<uint32_t> pixels(40 * 30, 0xFF336699u);
    std::string error;
    ASSERT_TRUE(WritePngRgb(picture, pixels.data(), 40, 30, error)) << error;
    const std::string shortened = testing::TempDir() + "/cut-short.png";
    {
        FILE* in = std::fopen(picture.c_str(), "rb");
        // Even uncompressed, 30 rows of 1 + 40 * 3 bytes come to 3630, so one read into this
        // buffer takes the whole small file.
        std::vector<char> bytes(4096);
        const size_t size = std::fread(bytes.data(), 1, bytes.size(), in);
        std::fclose(in);
        FILE* out = std::fopen(shortened.c_str(), "wb");
        // The closing IEND chunk is 12 bytes long, so the other 8 come off the chunk before it.
        std::fwrite(bytes.data(), 1, size - 20, out);  // the image data and its end cut off
        std::fclose(out);
    }
    // The edge cases miss by a single pixel: 30 + 11 = 41 columns of 40, and 25 + 6 = 31 rows of
    // 30. The piece for the shortened file takes the last ten rows, which need the data that was
    // cut away.
    const struct {
        const char* what;
        std::string path;
        PngPiece piece;
    } cases[] = {
        {"past the right edge", picture, {30, 0, 11, 5}},
        {"past the bottom", picture, {0, 25, 5, 6}},
        {"left of the picture", picture, {-1, 0, 5, 5}},
        {"empty", picture, {3, 3, 0, 4}},
        {"missing file", "/nonexistent/page.png", {0, 0, 1, 1}},
        {"cut short", shortened, {0, 20, 40, 10}},
    };
    for (const auto& c : cases) {
        // Starts with one image in it, so the check for an empty list proves that a failure clears
        // it.
        std::vector<platform::Image8> images(1);
        error.clear();
        EXPECT_FALSE(CutPngPieces(c.path, {c.piece}, images, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
        EXPECT_TRUE(images.empty()) << c.what;
    }
    std::vector<platform::Image8> images;
    // The last pixel is the furthest piece still inside: 39 + 1 = 40 and 29 + 1 = 30.
    EXPECT_TRUE(CutPngPieces(picture, {{39, 29, 1, 1}}, images, error)) << error;
    std::remove(picture.c_str());
    std::remove(shortened.c_str());
}
