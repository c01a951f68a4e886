// Small helpers for reading rendered pixels in tests.
#pragma once

#include <cstdint>
#include <cstdlib>

#include "platform/render/Renderer.h"

namespace rendertest {

struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba&) const = default;
};

inline Rgba At(const platform::Image8& image, int x, int y) {
    const uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

inline Rgba Hex(uint32_t rgb) {
    return {static_cast<int>(rgb >> 16), static_cast<int>((rgb >> 8) & 0xFF),
            static_cast<int>(rgb & 0xFF), 255};
}

inline bool Near(Rgba a, Rgba b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
}

// Share of the way from `from` to `to` of the red channel (0 at from, 1 at to).
inline double Mix(Rgba pixel, Rgba from, Rgba to) {
    return to.r == from.r ? 0.0 : static_cast<double>(pixel.r - from.r) / (to.r - from.r);
}

inline platform::DrawList ListOn(uint32_t background) {
    platform::DrawList list;
    list.clearColor = platform::Color::FromHex(background);
    return list;
}

}  // namespace rendertest
