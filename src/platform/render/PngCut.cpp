#include "platform/render/PngCut.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

namespace platform::raster {
namespace {

struct FileCloser {
    void operator()(FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<FILE, FileCloser>;

// As for whole files: a damaged header must not ask for a huge row.
constexpr int64_t kMostTexels = int64_t{16384} * 16384;

// libpng reports through longjmp; the message is kept for the caller's log line.
struct ReadState {
    char message[200] = "";
};

void OnPngError(png_structp png, png_const_charp message) {
    auto* state = static_cast<ReadState*>(png_get_error_ptr(png));
    std::snprintf(state->message, sizeof state->message, "%s", message);
    png_longjmp(png, 1);
}
void OnPngWarning(png_structp, png_const_charp) {}

// A header's width or height; 0 (refused as empty) for one beyond what PNG allows.
int BigEndian31(const png_byte* bytes) {
    const uint32_t value = (uint32_t{bytes[0]} << 24) | (uint32_t{bytes[1]} << 16) |
                           (uint32_t{bytes[2]} << 8) | bytes[3];
    return value > 0x7FFFFFFFu ? 0 : static_cast<int>(value);
}

// What the rows are copied into; plain data, since a longjmp out of libpng skips destructors
// of anything made after setjmp.
struct RowSink {
    const PngPiece* pieces;
    Image8* images;
    size_t count;
    int lastRow;    // one past the lowest row any piece needs
    png_bytep row;  // one decoded row, width * 4 bytes
};

void CopyRow(const RowSink& sink, int y, png_const_bytep row) {
    for (size_t i = 0; i < sink.count; ++i) {
        const PngPiece& p = sink.pieces[i];
        if (y < p.y || y >= p.y + p.height) continue;
        std::memcpy(sink.images[i].rgba.data() + static_cast<size_t>(y - p.y) * p.width * 4,
                    row + static_cast<size_t>(p.x) * 4, static_cast<size_t>(p.width) * 4);
    }
}

enum class Decoded { kDone, kInterlaced, kDamaged };

// Nothing with a destructor lives in this function: libpng may longjmp back into it.
Decoded Decode(png_structp png, png_infop info, RowSink& sink) {
    if (setjmp(png_jmpbuf(png))) return Decoded::kDamaged;
    png_read_info(png, info);
    // An interlaced file's rows arrive in passes, so a row is whole only at the end.
    if (png_get_interlace_type(png, info) != PNG_INTERLACE_NONE) return Decoded::kInterlaced;
    // The same conversions as the whole-file reader: 8-bit straight RGBA whatever is stored.
    png_set_expand(png);
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_read_update_info(png, info);
    for (int y = 0; y < sink.lastRow; ++y) {
        png_read_row(png, sink.row, nullptr);
        CopyRow(sink, y, sink.row);
    }
    return Decoded::kDone;
}

}  // namespace

bool ReadPngHeader(const std::string& path, PngHeader& header, std::string& error) {
    // The signature, then the IHDR chunk: length, type, width, height, depth, colour type,
    // compression, filter, interlace.
    png_byte start[29] = {};
    File file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        error = "cannot be opened";
        return false;
    }
    const bool whole = std::fread(start, 1, sizeof start, file.get()) == sizeof start;
    if (!whole || png_sig_cmp(start, 0, 8) != 0 || std::memcmp(start + 12, "IHDR", 4) != 0) {
        error = "not a PNG";
        return false;
    }
    header.width = BigEndian31(start + 16);
    header.height = BigEndian31(start + 20);
    header.interlaced = start[28] != 0;
    if (header.width <= 0 || header.height <= 0) {
        error = "empty picture";
        return false;
    }
    return true;
}

bool CutPngPieces(const std::string& path, const std::vector<PngPiece>& pieces,
                  std::vector<Image8>& images, std::string& error) {
    images.clear();
    PngHeader header;
    if (!ReadPngHeader(path, header, error)) return false;
    const int width = header.width, height = header.height;
    if (int64_t{width} * height > kMostTexels) {
        error = "picture size " + std::to_string(width) + " x " + std::to_string(height) +
                " is out of range";
        return false;
    }
    int lastRow = 0;
    for (const PngPiece& p : pieces) {
        if (p.width <= 0 || p.height <= 0 || p.x < 0 || p.y < 0 || p.x + p.width > width ||
            p.y + p.height > height) {
            error = "piece " + std::to_string(p.width) + " x " + std::to_string(p.height) + " at " +
                    std::to_string(p.x) + ", " + std::to_string(p.y) + " is outside the picture";
            return false;
        }
        lastRow = std::max(lastRow, p.y + p.height);
    }
    File file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        error = "cannot be opened";
        return false;
    }
    ReadState state;
    png_structp png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, &state, OnPngError, OnPngWarning);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        error = "out of memory";
        return false;
    }
    png_init_io(png, file.get());

    std::vector<Image8> cut(pieces.size());
    for (size_t i = 0; i < pieces.size(); ++i) {
        cut[i] = Image8{
            pieces[i].width, pieces[i].height,
            std::vector<uint8_t>(static_cast<size_t>(pieces[i].width) * pieces[i].height * 4)};
    }
    std::vector<png_byte> row(static_cast<size_t>(width) * 4);
    RowSink sink{pieces.data(), cut.data(), pieces.size(), lastRow, row.data()};
    const Decoded result = Decode(png, info, sink);
    png_destroy_read_struct(&png, &info, nullptr);
    if (result == Decoded::kInterlaced) {
        error = "interlaced";
        return false;
    }
    if (result == Decoded::kDamaged) {
        error = state.message[0] != '\0' ? std::string(state.message) : "damaged";
        return false;
    }
    images = std::move(cut);
    return true;
}

}  // namespace platform::raster
