// The renderer every backend draws with: a software rasteriser into a pixel buffer, so a
// window and a headless run show the same pixels on every machine. The window host copies
// the buffer to the screen after each Present.
//
// A frame is drawn only where it differs from the one before: Present compares the draw list
// with the last one (DrawFootprint.h, ChangedRegions.h) and draws the list again inside the
// rectangles that changed, which come out exactly as a whole redraw would draw them. Too
// large a change, a new size or a new background colour redraws everything.
#pragma once

#include <vector>

#include "platform/render/DrawFootprint.h"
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
    // The parts of the output the last Present changed: the whole output after a full redraw,
    // none when the frame came out as before.
    const std::vector<raster::PixelRect>& PresentedRegions() const { return presented_; }
    // False draws every frame whole (to compare with, in benchmarks); true is the default.
    void SetPartialRedraw(bool partial) { partialRedraw_ = partial; }
    // The frame `list` gives when every pixel of it is drawn, drawn apart from the frame on
    // show (which stays as it is): what a partial redraw must come out as.
    Image8 DrawWhole(const DrawList& list);

  private:
    raster::PixelRect CanvasPixels() const;
    void PaintAll(const DrawList& list, const std::vector<raster::Footprint>& prints);
    void PaintRegion(const DrawList& list, const std::vector<raster::Footprint>& prints,
                     const raster::PixelRect& region);
    void Draw(const DrawCommand& command, const raster::PixelRect& clip);

    raster::RasterTarget target_;
    raster::TextureStore textures_;
    std::vector<raster::PixelVertex> meshScratch_;
    // What the target shows, to compare the next list with.
    DrawList shown_;
    std::vector<raster::Footprint> shownPrints_, nextPrints_;
    bool shownValid_ = false;
    raster::TextureChanges textureChanges_;
    std::vector<raster::PixelRect> presented_;
    std::vector<const raster::Footprint*> inRegion_;
    std::vector<uint32_t> savedRows_;
    bool partialRedraw_ = true;
    float scale_ = 1;
    Vec2 origin_;
};

}  // namespace platform
