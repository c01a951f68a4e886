// The renderer every backend draws with: a software rasteriser into a pixel buffer, so a
// window and a headless run show the same pixels on every machine. The window host copies
// the buffer to the screen after each Present.
#pragma once

#include <vector>

#include "platform/render/ImageRaster.h"
#include "platform/render/RasterTarget.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextureStore.h"

namespace platform {

class SoftwareRenderer : public Renderer {
  public:
    SoftwareRenderer(int pixelWidth, int pixelHeight);

    int PixelWidth() const override { return target_.Width(); }
    int PixelHeight() const override { return target_.Height(); }
    float CanvasScale() const override { return scale_; }
    Vec2 CanvasOrigin() const override { return origin_; }

    TextureId LoadTexture(const std::string& pngPath, int* width, int* height) override;
    TextureId CreateTexture(const Image8& pixels) override;
    void UpdateTexture(TextureId id, const Image8& pixels) override;
    void UpdateTextureRegion(TextureId id, int x, int y, const Image8& pixels) override;
    void DestroyTexture(TextureId id) override;

    void Present(const DrawList& list) override;
    Image8 ReadPixels() override;
    bool SaveScreenshot(const std::string& pngPath) override;
    void Resize(int pixelWidth, int pixelHeight) override;

    // The last presented frame, 0xAARRGGBB rows top to bottom.
    const uint32_t* Pixels() const { return target_.Data(); }

  private:
    void Draw(const DrawCommand& command);
    raster::PixelRect CurrentClip() const { return clips_.back(); }

    raster::RasterTarget target_;
    raster::TextureStore textures_;
    std::vector<raster::PixelRect> clips_;
    std::vector<raster::PixelVertex> meshScratch_;
    float scale_ = 1;
    Vec2 origin_;
};

}  // namespace platform
