// A QR code drawn as a picture: every module a square block of pixels, dark modules black on
// white. Header-only, so it asks nothing of the render library beyond its pixel type.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/primitives/QrCode.h"
#include "platform/render/Renderer.h"

namespace platform {

inline Image8 DrawQrCode(const QrCode& code, int modulePixels) {
    Image8 image;
    image.width = image.height = code.size * modulePixels;
    image.rgba.assign(static_cast<size_t>(image.width) * image.height * 4, 255);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (!code.IsDark(x / modulePixels, y / modulePixels)) continue;
            uint8_t* pixel = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
            pixel[0] = pixel[1] = pixel[2] = 0;
        }
    }
    return image;
}

}  // namespace platform
