// A host without pixels for engine tests: keeps the last presented draw list and takes
// scripted events, so the engine can run without the software renderer.
#pragma once

#include <deque>
#include <map>
#include <memory>

#include "platform/host/Host.h"
#include "platform/render/Renderer.h"

namespace platform::testing {

class FakeRenderer : public Renderer {
  public:
    FakeRenderer(int w, int h) : width_(w), height_(h) {}
    int PixelWidth() const override { return width_; }
    int PixelHeight() const override { return height_; }
    // The smaller of the two ratios, so the whole canvas fits in the window without distortion.
    float CanvasScale() const override {
        const float sx = width_ / kCanvasWidth, sy = height_ / kCanvasHeight;
        return sx < sy ? sx : sy;
    }
    // Splits the space left over on the looser axis into two equal margins. For a 1080 x 1920
    // canvas in 1000 x 960 pixels the scale is 0.5, the canvas takes 540 pixels of the width, and
    // the origin is (230, 0).
    Vec2 CanvasOrigin() const override {
        const float s = CanvasScale();
        return {(width_ - kCanvasWidth * s) / 2, (height_ - kCanvasHeight * s) / 2};
    }
    // Any file loads as a texture of textureSize (its content is never read).
    TextureId LoadTexture(const std::string&, int* w, int* h) override {
        if (w) *w = textureSize;
        if (h) *h = textureSize;
        ++liveTextures;
        // Incremented before use, so ids start at 1, and they are not reused after a texture is
        // destroyed.
        return ++nextTexture_;
    }
    TextureId CreateTexture(const Image8&) override {
        ++liveTextures;
        return ++nextTexture_;
    }
    void UpdateTexture(TextureId id, const Image8& pixels) override { updated[id] = pixels; }
    // Counts calls without looking at the id. Pixels stored in `updated` stay there.
    void DestroyTexture(TextureId) override {
        ++destroyedTextures;
        --liveTextures;
    }
    void Present(const DrawList& list) override {
        // A copy, so tests can inspect it after the frame. A frame that presents nothing leaves
        // the previous list in place.
        last = list;
        ++presents;
    }
    Image8 ReadPixels() override { return {}; }
    bool SaveScreenshot(const std::string&) override { return false; }
    void Resize(int w, int h) override {
        width_ = w;
        height_ = h;
    }

    DrawList last;
    std::map<TextureId, Image8> updated;  // the last pixels given to each texture
    int presents = 0;
    int destroyedTextures = 0;
    int liveTextures = 0;
    int textureSize = 512;

  private:
    int width_, height_;
    TextureId nextTexture_ = 0;
};

// Time stands still on this host: the clock reads 0 and waiting returns at once. A test that needs
// time to pass overrides both methods together.
class FakeHost : public Host {
  public:
    explicit FakeHost(int w = 540, int h = 960) : renderer_(w, h) {}
    Renderer& GetRenderer() override { return renderer_; }
    bool IsHeadless() const override { return true; }
    // Hands events out in the order they were pushed, and leaves `event` untouched when there are
    // none.
    bool PollEvent(HostEvent& event) override {
        if (events_.empty()) return false;
        event = events_.front();
        events_.pop_front();
        return true;
    }
    void PushEvent(const HostEvent& event) override { events_.push_back(event); }
    void WaitForEvent(double) override {}
    double NowSeconds() const override { return 0; }
    void StartTextInput() override { textInput = true; }
    void StopTextInput() override { textInput = false; }

    // The same object as GetRenderer() returns, but with its concrete type, so tests can reach the
    // counters and the last list.
    FakeRenderer& Fake() { return renderer_; }
    bool textInput = false;

  private:
    FakeRenderer renderer_;
    std::deque<HostEvent> events_;
};

}  // namespace platform::testing
