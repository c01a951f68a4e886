#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace levelgen {

// An 8-bit RGBA picture, rows top to bottom, pixels left to right.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    Image() = default;
    Image(int w, int h) : width(w), height(h), rgba(static_cast<std::size_t>(w) * h * 4, 0) {}

    std::uint8_t* At(int x, int y) { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
    const std::uint8_t* At(int x, int y) const {
        return &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    }
    bool Empty() const { return width == 0 || height == 0; }
};

// Throws std::runtime_error naming the file when it cannot be read or is not a PNG.
Image ReadPng(const std::string& path);
// Writes 8-bit RGBA at the strongest compression.
void WritePngRgba(const std::string& path, const Image& image);
// Writes a palette PNG (at most 256 colours) when the quantized picture stays within
// `maxError` of the original (libimagequant's mean squared error scale); otherwise RGBA.
// Returns true when the palette form was written.
bool WritePngPreferPalette(const std::string& path, const Image& image, double maxError);

// Copies `source` into `target` with its top-left corner at (x, y).
void Blit(Image& target, const Image& source, int x, int y);
// Area-averaged resize (premultiplied alpha, so transparent edges do not darken).
Image Resize(const Image& source, int width, int height);

}  // namespace levelgen
