#include "platform/render/PngFile.h"

#include <png.h>

#include <bit>
#include <cstring>

#include "platform/render/RasterTarget.h"

namespace platform::raster {
namespace {

// Bytes B G R A in memory are the texel 0xAARRGGBB on a little-endian machine.
static_assert(std::endian::native == std::endian::little);

// Images beyond this many texels are refused rather than risking a huge allocation from a
// damaged header (the largest atlas is 4096 x 4096).
constexpr uint64_t kMaxTexels = uint64_t{16384} * 16384;

void PremultiplyInPlace(std::vector<uint32_t>& texels) {
    for (uint32_t& t : texels) {
        const uint32_t a = t >> 24;
        if (a == 255) continue;
        if (a == 0) {
            t = 0;  // most of an atlas
            continue;
        }
        t = (a << 24) | (Div255(((t >> 16) & 0xFF) * a) << 16) |
            (Div255(((t >> 8) & 0xFF) * a) << 8) | Div255((t & 0xFF) * a);
    }
}

std::string Reason(const png_image& image) {
    return image.message[0] != '\0' ? std::string(image.message) : std::string("not a PNG");
}

}  // namespace

bool ReadPngPremultiplied(const std::string& path, std::vector<uint32_t>& texels, int& width,
                          int& height, std::string& error) {
    texels.clear();
    width = height = 0;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
        error = Reason(image);
        png_image_free(&image);
        return false;
    }
    const uint64_t count = uint64_t{image.width} * image.height;
    if (count == 0 || count > kMaxTexels) {
        error = "image size " + std::to_string(image.width) + " x " + std::to_string(image.height) +
                " is out of range";
        png_image_free(&image);
        return false;
    }
    // 8-bit files without a gamma of their own (all of ours) come out exactly as stored; one
    // that declares another gamma is brought to sRGB, which is what the screen shows.
    image.format = PNG_FORMAT_BGRA;
    texels.resize(static_cast<size_t>(count));
    if (png_image_finish_read(&image, nullptr, texels.data(), 0, nullptr) == 0) {
        error = Reason(image);
        png_image_free(&image);
        texels.clear();
        texels.shrink_to_fit();
        return false;
    }
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    PremultiplyInPlace(texels);
    return true;
}

bool WritePngRgb(const std::string& path, const uint32_t* pixels, int width, int height,
                 std::string& error) {
    if (width <= 0 || height <= 0) {
        error = "empty image";
        return false;
    }
    std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
    for (size_t i = 0; i < static_cast<size_t>(width) * height; ++i) {
        rgb[i * 3 + 0] = static_cast<uint8_t>(pixels[i] >> 16);
        rgb[i * 3 + 1] = static_cast<uint8_t>(pixels[i] >> 8);
        rgb[i * 3 + 2] = static_cast<uint8_t>(pixels[i]);
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    if (png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr) == 0) {
        error = Reason(image);
        png_image_free(&image);
        return false;
    }
    return true;
}

}  // namespace platform::raster
