// Frame cost of the engine on the board scene (BoardScene.h):
//  - EngineWork: input dispatch, updates, tweens, text layout and the draw list, with a
//    renderer that draws nothing (the engine's own share of a frame);
//  - SoftwareFrame: the whole frame drawn in software at the default window size 540 x 960;
//  - IdleSecond: what the desktop loop does in one idle second (no input, no tween): it wakes
//    five times and finds nothing to draw.
// Per-frame medians are reported as the counter "median_us".
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <vector>

#include "BoardScene.h"
#include "platform/engine/Engine.h"
#include "platform/host/Host.h"
#include "platform/ui/Widgets.h"

using namespace platform;

namespace {

// A renderer that keeps nothing: the engine's work without the pixels.
class NullRenderer : public Renderer {
  public:
    int PixelWidth() const override { return 540; }
    int PixelHeight() const override { return 960; }
    float CanvasScale() const override { return 0.5f; }
    Vec2 CanvasOrigin() const override { return {0, 0}; }
    TextureId LoadTexture(const std::string&, int* w, int* h) override {
        *w = *h = 64;
        return ++next_;
    }
    TextureId CreateTexture(const Image8&) override { return ++next_; }
    void UpdateTexture(TextureId, const Image8&) override {}
    void DestroyTexture(TextureId) override {}
    void Present(const DrawList& list) override { benchmark::DoNotOptimize(list.commands.size()); }
    Image8 ReadPixels() override { return {}; }
    bool SaveScreenshot(const std::string&) override { return false; }
    void Resize(int, int) override {}

  private:
    TextureId next_ = 0;
};

class NullHost : public Host {
  public:
    Renderer& GetRenderer() override { return renderer_; }
    bool IsHeadless() const override { return true; }
    bool PollEvent(HostEvent& e) override {
        if (events_.empty()) return false;
        e = events_.front();
        events_.pop_front();
        return true;
    }
    void PushEvent(const HostEvent& e) override { events_.push_back(e); }
    void WaitForEvent(double) override {}
    double NowSeconds() const override { return 0; }
    void StartTextInput() override {}
    void StopTextInput() override {}

  private:
    NullRenderer renderer_;
    std::deque<HostEvent> events_;
};

EngineOptions Options() {
    EngineOptions options;
    options.assetsRoot = NONOGRAM_ASSETS;
    options.inMemoryStore = true;
    return options;
}

void ReportMedian(benchmark::State& state, std::vector<double>& micros) {
    if (micros.empty()) return;
    std::nth_element(micros.begin(), micros.begin() + micros.size() / 2, micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
}

// The pointer wanders over the board, as a finger hovering during play would.
void MovePointer(Engine& engine, int frame) {
    HostEvent move;
    move.type = HostEventType::PointerMove;
    move.pixel = {100.0f + (frame * 7) % 400, 300.0f + (frame * 13) % 400};
    engine.GetHost().PushEvent(move);
}

void EngineWork(benchmark::State& state) {
    auto host = std::make_unique<NullHost>();
    std::unique_ptr<TextSystem> text = CreateTextSystem(host->GetRenderer(), NONOGRAM_ASSETS);
    Engine engine(std::move(host), std::move(text), Options(), true);
    RegisterWidgets(engine.Components());
    BuildBoardScene(engine, true);
    engine.RunFrames(10);  // glyphs cached, tweens running
    std::vector<double> micros;
    int frame = 0;
    for (auto _ : state) {
        MovePointer(engine, frame++);
        const auto start = std::chrono::steady_clock::now();
        engine.RunFrame();
        micros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                .count());
    }
    ReportMedian(state, micros);
}
BENCHMARK(EngineWork)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void SoftwareFrame(benchmark::State& state) {
    auto engine = CreateHeadlessEngine(Options());
    RegisterWidgets(engine->Components());
    BuildBoardScene(*engine, true);
    engine->RunFrames(10);
    std::vector<double> micros;
    int frame = 0;
    for (auto _ : state) {
        MovePointer(*engine, frame++);
        const auto start = std::chrono::steady_clock::now();
        engine->RunFrame();
        micros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                .count());
    }
    ReportMedian(state, micros);
}
BENCHMARK(SoftwareFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void IdleSecond(benchmark::State& state) {
    auto engine = CreateHeadlessEngine(Options());
    RegisterWidgets(engine->Components());
    BuildBoardScene(*engine, false);
    engine->RunFrames(10);
    int drawn = 0;
    for (auto _ : state) {
        for (int wake = 0; wake < 5; ++wake) drawn += engine->RunFrame() ? 1 : 0;
    }
    state.counters["frames_drawn"] = drawn;
}
BENCHMARK(IdleSecond)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
