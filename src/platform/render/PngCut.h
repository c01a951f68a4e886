// Pieces of a large PNG without decoding it whole: the file is read row by row through the
// lowest piece asked for, and each row's part inside a piece is copied into that piece, so a
// 4096 x 4096 page costs one row of memory besides the pieces themselves.
#pragma once

#include <string>
#include <vector>

#include "platform/render/Renderer.h"

namespace platform::raster {

struct PngPiece {
    int x = 0, y = 0, width = 0, height = 0;  // in the file's pixels
};

struct PngHeader {
    int width = 0, height = 0;
    bool interlaced = false;  // such a file cannot be cut row by row
};

// The file's header; false with the reason in `error` when it does not start as a PNG.
bool ReadPngHeader(const std::string& path, PngHeader& header, std::string& error);

// Fills images[i] with pieces[i] as straight RGBA (any PNG colour type and depth). A piece
// that reaches outside the picture is refused, as is the whole call on a missing, damaged or
// interlaced file: false with the reason in `error`, and `images` is then empty.
bool CutPngPieces(const std::string& path, const std::vector<PngPiece>& pieces,
                  std::vector<Image8>& images, std::string& error);

}  // namespace platform::raster
