// A fresh engine per test on a host without pixels, with the virtual clock: each RunFrame is
// exactly one 1/60 s frame, so timed rules are stepped, never waited for.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <memory>

#include "platform/engine/Engine.h"
#include "platform/render/Host.h"
#include "platform/render/Renderer.h"

namespace foundation::testing {

class NullRenderer : public platform::Renderer {
  public:
    int PixelWidth() const override { return 540; }
    int PixelHeight() const override { return 960; }
    float CanvasScale() const override { return 0.5f; }
    platform::Vec2 CanvasOrigin() const override { return {0, 0}; }
    platform::TextureId LoadTexture(const std::string&, int* w, int* h) override {
        if (w) *w = 4;
        if (h) *h = 4;
        return ++next_;
    }
    platform::TextureId CreateTexture(const platform::Image8&) override { return ++next_; }
    void UpdateTexture(platform::TextureId, const platform::Image8&) override {}
    void DestroyTexture(platform::TextureId) override {}
    void Present(const platform::DrawList&) override {}
    platform::Image8 ReadPixels() override { return {}; }
    bool SaveScreenshot(const std::string&) override { return false; }
    void Resize(int, int) override {}

  private:
    platform::TextureId next_ = 0;
};

class NullHost : public platform::Host {
  public:
    platform::Renderer& GetRenderer() override { return renderer_; }
    bool IsHeadless() const override { return true; }
    bool PollEvent(platform::HostEvent& event) override {
        if (events_.empty()) return false;
        event = events_.front();
        events_.pop_front();
        return true;
    }
    void PushEvent(const platform::HostEvent& event) override { events_.push_back(event); }
    void WaitForEvent(double) override {}
    double NowSeconds() const override { return 0; }
    void StartTextInput() override {}
    void StopTextInput() override {}

  private:
    NullRenderer renderer_;
    std::deque<platform::HostEvent> events_;
};

// Assets from the game's assets/ folder unless another root is given; settings and saves in
// memory.
inline std::unique_ptr<platform::Engine> MakeEngine(std::string assetsRoot = NONOGRAM_TEST_ASSETS) {
    platform::EngineOptions options;
    options.assetsRoot = std::move(assetsRoot);
    options.inMemoryStore = true;
    options.seed = 1;
    return std::make_unique<platform::Engine>(std::make_unique<NullHost>(), nullptr, options, true);
}

}  // namespace foundation::testing
