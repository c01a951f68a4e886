// The level choice on the whole game, drawn in software at 540 x 960 on the headless engine:
//  - Flick: flicks from level 1 until the grid rests at level 400 (each a 800-unit finger
//    stroke over four frames, then the fling coasting out), every frame timed; the counters
//    are the frames' median, 99th percentile and worst, in microseconds.
//  - OpenFirstFrame/new and /solved: the frame that takes the tap on the tier choice's level
//    button and shows the level choice, the first of its run (a fresh game each time), for a
//    new player and for one with 200 levels solved (pictures decoded on that tap).
//  - TierChoiceFirstFrame: the new-game tap before it, for the player with 200 levels solved;
//    the tier choice decodes the grid's pictures in a frame after its first.
//  - AtlasDecode/<path>: what loading one picture atlas costs (why the grid's pictures come
//    from the 128-pixel preview atlas, not the 4096-pixel tier atlases).
// Run: build/bin/levelchoice_bench --benchmark_counters_tabular=true
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "GameSetup.h"
#include "client/Client.h"
#include "menus/levelchoice/LevelChooseDialog.h"
#include "menus/levelchoice/ModelChooseDialog.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Automation.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/ui/ListView.h"
#include "platform/ui/ScrollRect.h"
#include "records/DataController.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr const char* kNewGame = "Menu/Group/MainBoard/Panels/Strip/LobbyBoard/BG/Btn_NewGame";

// One run of the game up to the main menu, in memory, quiet.
class Game {
  public:
    Game() {
        capture_.SetEcho(false);
        platform::EngineOptions options;
        options.assetsRoot = NONOGRAM_ASSETS;
        options.dataDir = (std::filesystem::temp_directory_path() /
                           ("nonogram-levelchoice-bench-" + std::to_string(::getpid())))
                              .string();
        options.inMemoryStore = true;
        options.seed = 1;
        options.pixelWidth = 540;
        options.pixelHeight = 960;
        engine_ = platform::CreateHeadlessEngine(options);
        RegisterComponentTypes(engine_->Components());
        StartGame(*engine_, "");
        engine_->RunFrames(30);
    }
    ~Game() {
        engine_.reset();
        client::Client::Destroy();
    }
    platform::Engine& engine() { return *engine_; }

    template <class T>
    T* Open() {
        for (T* screen : engine_->Root()->GetComponentsInChildren<T>(false)) {
            if (!screen->IsDestroyPending() && !screen->GetNode()->IsDestroyPending())
                return screen;
        }
        return nullptr;
    }

    void Solve(int levels) {
        auto& infos = records::DataController::Ins()->LevelInfomation().infos;
        for (int n = 1; n <= levels; ++n) {
            infos[n - 1].isLocked = false;
            infos[n - 1].pro = 1;
        }
        records::DataController::Ins()->SetData().curMaxLevel = levels + 1;
        records::DataController::Ins()->SetData().curLevel = levels + 1;
    }

    // Opens the tier choice and presses its level button; the release is the caller's.
    platform::Vec2 PressLevelButton(platform::Automation& bot) {
        bot.Tap(kNewGame);
        bot.Wait(0.5);
        menus::ModelChooseDialog* tiers = Open<menus::ModelChooseDialog>();
        platform::Vec2 at = tiers->GetNode()->Find("Content/Buttons/Btn_Level")->CanvasCenter();
        bot.Press(at);
        return at;
    }

  private:
    platform::LogCapture capture_;
    std::unique_ptr<platform::Engine> engine_;
};

double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t index = std::min(values.size() - 1, static_cast<size_t>(p * values.size()));
    return values[index];
}

void Flick(benchmark::State& state) {
    Game game;
    platform::Engine& engine = game.engine();
    platform::Automation bot(engine);
    game.PressLevelButton(bot);
    bot.Release();
    bot.Wait(0.5);
    menus::LevelChooseDialog* dialog = game.Open<menus::LevelChooseDialog>();
    platform::ListView& grid = *dialog->LevelScroller;
    auto* scroll = grid.GetNode()->GetComponent<platform::ScrollRect>();
    const float end = grid.Layout().MaxScroll(grid.ViewHeight());
    std::vector<double> frames;
    int flicks = 0;
    auto timed = [&](auto&& step) {
        const auto start = Clock::now();
        step();
        frames.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    };
    for (auto _ : state) {
        scroll->SetScrollOffset({0, 0});
        engine.RunFrames(2);
        while (scroll->ScrollOffset().y < end - 0.5f) {
            timed([&] { bot.Press({540, 1500}); });
            for (int i = 1; i <= 4; ++i) timed([&] { bot.Move({540, 1500.0f - 200.0f * i}); });
            timed([&] { bot.Release(); });
            // Coasting until the fling has died out (or sprung back from the end).
            for (int i = 0; i < 240 && (scroll->Velocity().y != 0 || i < 2); ++i) {
                timed([&] { engine.RunFrame(); });
            }
            ++flicks;
        }
    }
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["flicks"] =
        static_cast<double>(flicks) / static_cast<double>(state.iterations());
    state.counters["median_us"] = Percentile(frames, 0.5);
    state.counters["p99_us"] = Percentile(frames, 0.99);
    state.counters["max_us"] = Percentile(frames, 1.0);
    state.counters["cells_made"] = grid.CreatedCellCount();
}
BENCHMARK(Flick)->Unit(benchmark::kMillisecond)->Iterations(3);

void OpenFirstFrame(benchmark::State& state, int solved) {
    std::vector<double> taps;
    for (auto _ : state) {
        state.PauseTiming();
        auto game = std::make_unique<Game>();
        if (solved > 0) game->Solve(solved);
        platform::Automation bot(game->engine());
        game->PressLevelButton(bot);
        state.ResumeTiming();
        const auto start = Clock::now();
        bot.Release();  // the click, the new screen, its cells and the drawn frame
        const double took = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        state.SetIterationTime(took / 1000.0);
        taps.push_back(took);
        state.PauseTiming();
        if (game->Open<menus::LevelChooseDialog>() == nullptr) state.SkipWithError("not opened");
        game.reset();
        state.ResumeTiming();
    }
    state.counters["median_ms"] = Percentile(taps, 0.5);
    state.counters["max_ms"] = Percentile(taps, 1.0);
}
BENCHMARK_CAPTURE(OpenFirstFrame, new, 0)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK_CAPTURE(OpenFirstFrame, solved, 200)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

// The new-game tap on the main menu for a player with 200 levels solved: the tier choice's
// first frame, and the worst of the frames after it, one of which decodes the pictures.
void TierChoiceFirstFrame(benchmark::State& state) {
    std::vector<double> taps, after;
    for (auto _ : state) {
        state.PauseTiming();
        auto game = std::make_unique<Game>();
        game->Solve(200);
        platform::Automation bot(game->engine());
        bot.Press(game->engine().Find(kNewGame)->CanvasCenter());
        state.ResumeTiming();
        auto start = Clock::now();
        bot.Release();
        const double took = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        state.SetIterationTime(took / 1000.0);
        taps.push_back(took);
        state.PauseTiming();
        double worst = 0;
        for (int i = 0; i < 5; ++i) {
            start = Clock::now();
            game->engine().RunFrame();
            worst = std::max(
                worst, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        }
        after.push_back(worst);
        game.reset();
        state.ResumeTiming();
    }
    state.counters["median_ms"] = Percentile(taps, 0.5);
    state.counters["max_ms"] = Percentile(taps, 1.0);
    state.counters["next_frames_worst_median_ms"] = Percentile(after, 0.5);
}
BENCHMARK(TierChoiceFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void AtlasDecode(benchmark::State& state, const char* path) {
    platform::EngineOptions options;
    options.assetsRoot = NONOGRAM_ASSETS;
    options.inMemoryStore = true;
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = platform::CreateHeadlessEngine(options);
        state.ResumeTiming();
        auto atlas = engine->GetAssets().LoadAtlas(path);
        benchmark::DoNotOptimize(atlas);
        state.PauseTiming();
        atlas.reset();
        engine.reset();
        state.ResumeTiming();
    }
}
BENCHMARK_CAPTURE(AtlasDecode, LevelPreview, "Atlas/LevelPreview")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(AtlasDecode, Easy, "Atlas/Easy")->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
