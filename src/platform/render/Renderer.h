// A renderer turns a draw list into pixels. Both hosts draw with the same software rasteriser
// (bit-identical pixels on every machine, with or without a display); the window host then
// copies each frame to the screen.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/DrawList.h"

namespace platform {

struct Image8 {  // straight RGBA, 8 bits a channel, rows top to bottom
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

class Renderer {
  public:
    virtual ~Renderer() = default;

    // Output size in pixels; the canvas (1080 x 1920) is scaled to fit and centred in it.
    virtual int PixelWidth() const = 0;
    virtual int PixelHeight() const = 0;
    // Pixels per canvas unit and the canvas origin in pixels, for mapping pointer positions.
    virtual float CanvasScale() const = 0;
    virtual Vec2 CanvasOrigin() const = 0;

    // Textures: from a PNG file (none and a log line when it cannot be read) or from pixels.
    virtual TextureId LoadTexture(const std::string& pngPath, int* width, int* height) = 0;
    virtual TextureId CreateTexture(const Image8& pixels) = 0;
    virtual void UpdateTexture(TextureId id, const Image8& pixels) = 0;
    // Replaces the block of `pixels`' size at (x, y) of the texture (glyph pages grow this way).
    // Every drawing backend overrides it; the default only serves test doubles that draw nothing.
    virtual void UpdateTextureRegion(TextureId, int, int, const Image8&) {}
    virtual void DestroyTexture(TextureId id) = 0;

    // Draws the list and shows it (the window) or keeps it (headless) for ReadPixels.
    virtual void Present(const DrawList& list) = 0;
    virtual Image8 ReadPixels() = 0;
    virtual bool SaveScreenshot(const std::string& pngPath) = 0;

    // The window or output was resized by the host.
    virtual void Resize(int pixelWidth, int pixelHeight) = 0;
};

constexpr float kCanvasWidth = 1080.0f;
constexpr float kCanvasHeight = 1920.0f;

std::unique_ptr<Renderer> CreateHeadlessRenderer(int pixelWidth, int pixelHeight);

}  // namespace platform
