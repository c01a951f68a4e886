/*
 * Loads and saves PNG files through libpng and does the pixel work between them: copying one
 * picture into another and resizing by area. Reading brings the accepted PNG formats to the same
 * 8-bit RGBA layout, so the other functions handle just one. Both writers end in WriteRows, the
 * palette one after libimagequant has reduced the colours, with plain RGBA as its fallback. A
 * libpng error surfaces as an exception that names the file.
 */
#include "Image.h"

#include <libimagequant.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <stdexcept>

namespace levelgen {
namespace {

struct FileCloser {
    void operator()(std::FILE* file) const {
        if (file != nullptr) std::fclose(file);
    }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

File OpenOrThrow(const std::string& path, const char* mode) {
    File file(std::fopen(path.c_str(), mode));
    if (!file) throw std::runtime_error("cannot open " + path);
    return file;
}

// libpng requires that an error handler does not return, and the throw takes the place of its
// usual longjmp. The error pointer is the address of the caller's path string, so that string must
// live as long as the png struct. ReadPng and WriteRows catch the exception to destroy their
// structs, then rethrow it.
[[noreturn]] void PngError(png_structp png, png_const_charp message) {
    auto* path = static_cast<const std::string*>(png_get_error_ptr(png));
    throw std::runtime_error("png error in " + *path + ": " + message);
}

// Replaces libpng's default handler, which prints warnings to stderr.
void PngWarning(png_structp, png_const_charp) {}

// Fixed settings so that the same picture always gives the same bytes.
void WriteRows(const std::string& path, int width, int height, int colourType,
               const std::vector<png_color>& palette, const std::vector<png_byte>& alphas,
               const std::vector<const png_byte*>& rows) {
    File file = OpenOrThrow(path, "wb");
    png_structp png = png_create_write_struct(
        PNG_LIBPNG_VER_STRING, const_cast<std::string*>(&path), PngError, PngWarning);
    png_infop info = png_create_info_struct(png);
    try {
        png_init_io(png, file.get());
        png_set_compression_level(png, 9);
        png_set_IHDR(png, info, width, height, 8, colourType, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        // Each row must hold what the colour type implies: one index byte a pixel for a palette,
        // four bytes for RGBA.
        if (colourType == PNG_COLOR_TYPE_PALETTE) {
            png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
            // alphas may be shorter than the palette, since PNG treats entries beyond the tRNS
            // chunk as opaque. When it is empty the chunk is left out.
            if (!alphas.empty())
                png_set_tRNS(png, info, alphas.data(), static_cast<int>(alphas.size()), nullptr);
        }
        png_write_info(png, info);
        for (const png_byte* row : rows) png_write_row(png, row);
        png_write_end(png, nullptr);
    } catch (...) {
        png_destroy_write_struct(&png, &info);
        throw;
    }
    png_destroy_write_struct(&png, &info);
}

}  // namespace

Image ReadPng(const std::string& path) {
    File file = OpenOrThrow(path, "rb");
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, const_cast<std::string*>(&path),
                                             PngError, PngWarning);
    png_infop info = png_create_info_struct(png);
    Image image;
    try {
        png_init_io(png, file.get());
        png_read_info(png, info);
        // Together these four steps give 4 bytes a pixel whatever the source: palettes and low bit
        // depths are expanded, 16-bit samples cut to 8, grey spread over RGB, and opaque alpha
        // added where there is none. Without one of them the rows could differ in length from
        // those of Image.
        png_set_expand(png);
        png_set_strip_16(png);
        png_set_gray_to_rgb(png);
        png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
        // Must follow the transformations and precede reading, so that libpng applies them to its
        // row layout.
        png_read_update_info(png, info);
        image = Image(static_cast<int>(png_get_image_width(png, info)),
                      static_cast<int>(png_get_image_height(png, info)));
        // The rows point straight into image.rgba, so libpng decodes in place and the image must
        // not be reassigned until reading ends.
        std::vector<png_bytep> rows(image.height);
        for (int y = 0; y < image.height; ++y) rows[y] = image.At(0, y);
        png_read_image(png, rows.data());
        png_read_end(png, nullptr);
    } catch (...) {
        png_destroy_read_struct(&png, &info, nullptr);
        throw;
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return image;
}

void WritePngRgba(const std::string& path, const Image& image) {
    std::vector<const png_byte*> rows(image.height);
    for (int y = 0; y < image.height; ++y) rows[y] = image.At(0, y);
    WriteRows(path, image.width, image.height, PNG_COLOR_TYPE_RGB_ALPHA, {}, {}, rows);
}

bool WritePngPreferPalette(const std::string& path, const Image& image, double maxError) {
    liq_attr* attr = liq_attr_create();
    // Speed runs from 1 (slowest, best) to 10, so 3 spends time on a better palette.
    liq_set_speed(attr, 3);
    liq_image* input = liq_image_create_rgba(attr, image.rgba.data(), image.width, image.height, 0);
    // Stays null if quantizing fails, which the cleanup below tests for.
    liq_result* result = nullptr;
    bool palette = false;
    if (input != nullptr && liq_image_quantize(input, attr, &result) == LIQ_OK) {
        liq_set_dithering_level(result, 0.5f);
        std::vector<png_byte> indices(static_cast<std::size_t>(image.width) * image.height);
        if (liq_write_remapped_image(result, input, indices.data(), indices.size()) == LIQ_OK &&
            liq_get_quantization_error(result) <= maxError) {
            // Fetched after remapping, because remapping may still refine the palette and the
            // indices belong to the refined one.
            const liq_palette* colours = liq_get_palette(result);
            std::vector<png_color> entries(colours->count);
            std::vector<png_byte> alphas(colours->count);
            // Trailing opaque entries are then dropped from alphas, as PNG implies them: 0, 128,
            // 255, 255 shrinks to 0, 128. An opaque entry before a transparent one has to stay,
            // because alphas are matched to colours by position.
            for (unsigned i = 0; i < colours->count; ++i) {
                entries[i] = {colours->entries[i].r, colours->entries[i].g, colours->entries[i].b};
                alphas[i] = colours->entries[i].a;
            }
            while (!alphas.empty() && alphas.back() == 255) alphas.pop_back();
            std::vector<const png_byte*> rows(image.height);
            for (int y = 0; y < image.height; ++y)
                rows[y] = &indices[static_cast<std::size_t>(y) * image.width];
            WriteRows(path, image.width, image.height, PNG_COLOR_TYPE_PALETTE, entries, alphas,
                      rows);
            palette = true;
        }
    }
    if (result != nullptr) liq_result_destroy(result);
    if (input != nullptr) liq_image_destroy(input);
    liq_attr_destroy(attr);
    // Reached when quantizing or remapping failed or the error was above maxError, so a picture is
    // written either way.
    if (!palette) WritePngRgba(path, image);
    return palette;
}

void Blit(Image& target, const Image& source, int x, int y) {
    for (int row = 0; row < source.height; ++row) {
        // Parts that fall outside the target are clipped, so x and y may be negative: at x = -2
        // the source's column 2 lands in column 0.
        if (y + row < 0 || y + row >= target.height) continue;
        for (int col = 0; col < source.width; ++col) {
            if (x + col < 0 || x + col >= target.width) continue;
            // All four bytes are replaced, alpha included; nothing is blended with what was there.
            std::copy_n(source.At(col, row), 4, target.At(x + col, y + row));
        }
    }
}

// Each output pixel averages the source rectangle it covers, with partly covered pixels weighted
// by the covered share. Going from 3 columns to 2, sx is 1.5, so output column 0 takes all of
// source column 0 and half of column 1.
Image Resize(const Image& source, int width, int height) {
    Image out(width, height);
    const double sx = static_cast<double>(source.width) / width;
    const double sy = static_cast<double>(source.height) / height;
    for (int y = 0; y < height; ++y) {
        const double y0 = y * sy, y1 = (y + 1) * sy;
        for (int x = 0; x < width; ++x) {
            const double x0 = x * sx, x1 = (x + 1) * sx;
            double acc[4] = {0, 0, 0, 0};
            double area = 0;
            // The bound by source.height keeps a y1 that rounding pushed slightly past the edge
            // from reading a row too far.
            for (int py = static_cast<int>(y0); py < std::min<double>(y1, source.height); ++py) {
                const double wy = std::min<double>(py + 1, y1) - std::max<double>(py, y0);
                for (int px = static_cast<int>(x0); px < std::min<double>(x1, source.width); ++px) {
                    const double w = wy * (std::min<double>(px + 1, x1) - std::max<double>(px, x0));
                    const std::uint8_t* p = source.At(px, py);
                    const double a = p[3] / 255.0;
                    // Colour is weighted by alpha as well as area, so fully transparent pixels add
                    // nothing to it.
                    acc[0] += w * p[0] * a;
                    acc[1] += w * p[1] * a;
                    acc[2] += w * p[2] * a;
                    acc[3] += w * a;
                    area += w;
                }
            }
            std::uint8_t* q = out.At(x, y);
            // Dividing by the summed alpha undoes the weighting. Opaque red beside a fully
            // transparent pixel, each of weight 1, gives red 255 / 1 = 255 and alpha 1 / 2 * 255,
            // rounded to 128. Where the alpha sum is 0 the colour keeps the zeros from the
            // constructor.
            if (acc[3] > 0) {
                for (int c = 0; c < 3; ++c)
                    q[c] = static_cast<std::uint8_t>(
                        std::lround(std::clamp(acc[c] / acc[3], 0.0, 255.0)));
            }
            q[3] = static_cast<std::uint8_t>(
                std::lround(std::clamp(acc[3] / area * 255.0, 0.0, 255.0)));
        }
    }
    return out;
}

}  // namespace levelgen
