// Shrunk copies of textures for drawing pictures smaller than their pixel size.
#include <algorithm>

#include "platform/render/RasterTarget.h"

namespace platform::raster {

const Texture& Texture::Level(int level) const {
    if (level <= 0) {
        return *this;
    }
    while (static_cast<int>(smaller_.size()) < level) {
        const Texture& from = smaller_.empty() ? *this : smaller_.back();
        if (from.width <= 1 && from.height <= 1) {
            break;
        }
        Texture half;
        half.width = std::max(from.width / 2, 1);
        half.height = std::max(from.height / 2, 1);
        half.texels.resize(static_cast<size_t>(half.width) * half.height);
        // Box filter of the 2 x 2 texels under each new texel (premultiplied, so the edges of
        // transparent parts stay clean). A source one texel wide or high repeats its only
        // column or row.
        int stepX = from.width > 1 ? 1 : 0;
        for (int y = 0; y < half.height; ++y) {
            int y0 = std::min(y * 2, from.height - 1), y1 = std::min(y * 2 + 1, from.height - 1);
            const uint32_t* top = from.texels.data() + static_cast<size_t>(y0) * from.width;
            const uint32_t* bottom = from.texels.data() + static_cast<size_t>(y1) * from.width;
            uint32_t* out = half.texels.data() + static_cast<size_t>(y) * half.width;
            for (int x = 0; x < half.width; ++x) {
                int x0 = x * 2, x1 = x * 2 + stepX;
                uint32_t a = top[x0], b = top[x1], c = bottom[x0], d = bottom[x1];
                // Two channels at a time, each in its own 16-bit lane (four bytes sum to at
                // most 1022, so no lane spills into the next).
                uint32_t even = 0x00020002u + (a & 0x00FF00FFu) + (b & 0x00FF00FFu) +
                                (c & 0x00FF00FFu) + (d & 0x00FF00FFu);
                uint32_t odd = 0x00020002u + ((a >> 8) & 0x00FF00FFu) + ((b >> 8) & 0x00FF00FFu) +
                               ((c >> 8) & 0x00FF00FFu) + ((d >> 8) & 0x00FF00FFu);
                out[x] = ((even >> 2) & 0x00FF00FFu) | (((odd >> 2) & 0x00FF00FFu) << 8);
            }
        }
        smaller_.push_back(std::move(half));
    }
    return smaller_.empty() ? *this
                            : smaller_[std::min(level, static_cast<int>(smaller_.size())) - 1];
}

}  // namespace platform::raster
