// PNG files straight to and from the renderer's pixel layout with libpng: an image is decoded
// once into the buffer it is kept in, with no intermediate surface or format conversion copy.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform::raster {

// Decodes any PNG (palette, grey, RGB, with or without alpha, 8 or 16 bits) into premultiplied
// 0xAARRGGBB texels, rows top to bottom. False with the reason in `error` on a missing or
// damaged file; `texels` is then empty.
bool ReadPngPremultiplied(const std::string& path, std::vector<uint32_t>& texels, int& width,
                          int& height, std::string& error);

// Writes opaque 0x..RRGGBB pixels (the alpha byte is ignored) as an 8-bit RGB PNG.
bool WritePngRgb(const std::string& path, const uint32_t* pixels, int width, int height,
                 std::string& error);

}  // namespace platform::raster
