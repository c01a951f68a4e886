// The play screen at work, on the real game (the start-up, the main menu beneath, a 20 x 20
// Expert practice puzzle on the play screen), headless and drawn in software:
//  - DragFrame/W: a stroke held and dragged across the board, one pointer move a frame; each
//    frame's update + draw + present at W x (W * 16 / 9) pixels. Targets: at 540 x 960 median
//    < 4 ms and 99th percentile < 8 ms; at 1080 x 1920 99th percentile < 16 ms.
//  - PressToHighlight: frames from the press on a cell to the first presented frame whose pixel
//    at that cell differs from the one before the press (target: 1).
//  - SaveGame/disk:1: PlaySession::SaveGame of a 20 x 20 record half played, into the
//    player's store on disk (target: 99th percentile < 2 ms); /disk:0 the same into the store
//    kept in memory: the record's own cost, without the disk's syncs.
// Counters: median_us and p99_us of the timed step (frames for PressToHighlight).
//
//   build/bin/board_bench
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "GameSetup.h"
#include "board/grid/BlockManager.h"
#include "board/grid/WorldSpace.h"
#include "board/play/GameBoard.h"
#include "board/play/PlaySession.h"
#include "client/Client.h"
#include "levels/ModData.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/host/Host.h"
#include "platform/render/Renderer.h"
#include "platform/store/PlayerDatabase.h"

namespace {

using Clock = std::chrono::steady_clock;

double Micros(Clock::time_point since) {
    return std::chrono::duration<double, std::micro>(Clock::now() - since).count();
}

void ReportPercentiles(benchmark::State& state, std::vector<double> values, const char* unit) {
    if (values.empty()) return;
    std::sort(values.begin(), values.end());
    const auto at = [&](double share) {
        return values[std::min(values.size() - 1, static_cast<size_t>(share * values.size()))];
    };
    state.counters[std::string("median_") + unit] = at(0.5);
    state.counters[std::string("p99_") + unit] = at(0.99);
}

// The program's start-up on a headless engine with a data folder of its own, then an Expert
// puzzle on the play screen.
class PlayedBoard {
  public:
    explicit PlayedBoard(int pixelWidth, bool inMemory = false) {
        folder_ = std::filesystem::temp_directory_path() /
                  ("nonogram-board-bench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder_);
        ::setenv("LANGUAGE", "en", 1);
        platform::EngineOptions options;
        options.assetsRoot = NONOGRAM_ASSETS;
        options.dataDir = folder_.string();
        options.inMemoryStore = inMemory;
        options.seed = 1;
        options.pixelWidth = pixelWidth;
        options.pixelHeight = pixelWidth * 16 / 9;
        engine_ = platform::CreateHeadlessEngine(options);
        RegisterComponentTypes(engine_->Components());
        StartGame(*engine_, "");
        engine_->RunFrames(10);
        auto game = levels::ModData::Ins()->BuildFixedGame(model::GameType::Expert, 0);
        if (game) board::GameBoard::Show(*game);
        engine_->RunFrames(120);  // the board set up and its start effects over
    }
    ~PlayedBoard() {
        engine_.reset();
        client::Client::Destroy();
        std::filesystem::remove_all(folder_);
    }

    platform::Engine& Engine() { return *engine_; }
    board::GameBoard* Screen() { return board::GameBoard::Ins(); }
    board::BlockManager* Grid() { return Screen() ? Screen()->CurrentBlockManager() : nullptr; }

    // Canvas centre of a cell.
    platform::Vec2 CellCentre(int row, int column) {
        return board::WorldToCanvas(Grid()->GetBlockPosition(row, column));
    }
    void Pointer(platform::HostEventType type, platform::Vec2 canvas) {
        platform::HostEvent event;
        event.type = type;
        event.pixel = engine_->GetInput().CanvasToScreen(canvas);
        engine_->GetHost().PushEvent(event);
    }

  private:
    std::filesystem::path folder_;
    std::unique_ptr<platform::Engine> engine_;
};

void DragFrame(benchmark::State& state) {
    PlayedBoard played(static_cast<int>(state.range(0)));
    if (played.Grid() == nullptr) {
        state.SkipWithError("no board on the play screen");
        return;
    }
    const int n = played.Grid()->GetLength();
    // Held on the middle row's first cell, then back and forth along the row and over the
    // column: the highlight grows, shrinks and turns as a player's stroke does.
    played.Pointer(platform::HostEventType::PointerMove, played.CellCentre(n / 2, 0));
    played.Pointer(platform::HostEventType::PointerDown, played.CellCentre(n / 2, 0));
    played.Engine().RunFrame();
    std::vector<double> micros;
    int frame = 0;
    const platform::Vec2 start = played.CellCentre(n / 2, 0);
    const platform::Vec2 end = played.CellCentre(n / 2, n - 1);
    const float cell = end.x > start.x ? (end.x - start.x) / (n - 1) : 1;
    for (auto _ : state) {
        const int step = frame++ % (4 * n);
        // Out along the row over n frames, back, then down the column and back.
        const float along = static_cast<float>(step % (2 * n) < n ? step % n : n - step % n);
        const platform::Vec2 p = step < 2 * n ? platform::Vec2{start.x + along * cell, start.y}
                                              : platform::Vec2{start.x, start.y + along * cell};
        played.Pointer(platform::HostEventType::PointerMove, p);
        const auto begun = Clock::now();
        played.Engine().RunFrame();
        micros.push_back(Micros(begun));
    }
    ReportPercentiles(state, micros, "us");
}
BENCHMARK(DragFrame)->Arg(540)->Arg(1080)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

std::array<uint8_t, 4> PixelAt(platform::Engine& engine, platform::Vec2 canvas) {
    const platform::Image8 image = engine.GetRenderer().ReadPixels();
    const platform::Vec2 pixel = engine.GetInput().CanvasToScreen(canvas);
    const int x = std::clamp(static_cast<int>(pixel.x), 0, image.width - 1);
    const int y = std::clamp(static_cast<int>(pixel.y), 0, image.height - 1);
    const size_t at = (static_cast<size_t>(y) * image.width + x) * 4;
    return {image.rgba[at], image.rgba[at + 1], image.rgba[at + 2], image.rgba[at + 3]};
}

void PressToHighlight(benchmark::State& state) {
    PlayedBoard played(540);
    if (played.Grid() == nullptr) {
        state.SkipWithError("no board on the play screen");
        return;
    }
    const int n = played.Grid()->GetLength();
    std::vector<double> frames;
    int row = 0;
    for (auto _ : state) {
        // A fresh cell each time, the pointer resting on it first so the hover is settled;
        // the press lands a little below the centre, so the stroke takes the cell at once.
        const int column = row % n;
        platform::Vec2 at = played.CellCentre(row % n, column);
        at.y += 6;
        played.Pointer(platform::HostEventType::PointerMove, at);
        played.Engine().RunFrames(30);
        const auto before = PixelAt(played.Engine(), at);
        played.Pointer(platform::HostEventType::PointerDown, at);
        int count = 0;
        while (count < 60) {
            ++count;
            played.Engine().RunFrame();
            if (PixelAt(played.Engine(), at) != before) break;
        }
        frames.push_back(count);
        // Back on the cell's centre the stroke holds nothing: the release marks nothing.
        played.Pointer(platform::HostEventType::PointerMove, played.CellCentre(row % n, column));
        played.Engine().RunFrames(2);
        played.Pointer(platform::HostEventType::PointerUp, played.CellCentre(row % n, column));
        played.Engine().RunFrames(30);
        ++row;
    }
    ReportPercentiles(state, frames, "frames");
}
BENCHMARK(PressToHighlight)->Iterations(20)->Unit(benchmark::kMillisecond);

void SaveGame(benchmark::State& state) {
    PlayedBoard played(540, state.range(0) == 0);
    if (played.Screen() == nullptr || !played.Screen()->HasGame()) {
        state.SkipWithError("no game on the play screen");
        return;
    }
    model::GameData record = played.Screen()->CurrentGame();
    // Half the solution's cells filled, as in the middle of a game.
    for (int r = 0; r < record._answer.Size(); r += 2) {
        for (int c = 0; c < record._answer.Size(); ++c) {
            if (record._answer.At(r, c)) {
                record._blockTypes.Set(r, c, model::BlockType::Black);
                record._answer_our.Set(r, c, true);
            }
        }
    }
    std::vector<double> micros;
    for (auto _ : state) {
        record.gameTime += 1.0f / 60;
        const auto begun = Clock::now();
        board::PlaySession::SaveGame(record, played.Engine().Database());
        micros.push_back(Micros(begun));
    }
    ReportPercentiles(state, micros, "us");
}
BENCHMARK(SaveGame)->ArgName("disk")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
