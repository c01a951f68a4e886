// A whole session of the real game, headless and drawn in software at 540 x 960, driven through
// taps and drags on what is on screen: the main menu, the new-game button, the tier choice's
// level button, the level choice, the first 20 x 20 (Expert) level tapped there, 200 strokes
// that solve it, the finish dialog, its home button, and a second on the main menu. The
// player's store is on disk. Ten sessions run in one process.
// Counters: every frame's time (median_us, p99_us, max_us), the highest resident memory seen at
// the end of any frame (max_rss_mb), and what the process holds on the main menu after the
// last session minus after the first (growth_mb). Targets: p99 < 8 ms, max_rss_mb < 48,
// growth_mb within 1.
//
//   build/bin/session_bench --benchmark_counters_tabular=true
//
// Measured on the 15-core development machine (load 11-14 from other work): with the tier and
// level-preview atlases loaded whole, max_rss_mb 145.0, p99 5.8 ms, max 160 ms; with those
// pages cut per sprite as pictures are asked for, max_rss_mb 55.4, p99 4.5 ms, max 49 ms,
// growth 0.4 MB. Of the 36 MB heap peak left, 14.6 MB is parsed template JSON that the asset
// cache keeps (BoardLayout20 alone is 635 kB of text).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "GameSetup.h"
#include "board/dialogs/FinishDialog.h"
#include "board/grid/BlockManager.h"
#include "board/grid/WorldSpace.h"
#include "board/play/GameBoard.h"
#include "client/Client.h"
#include "economy/StrengthMod.h"
#include "levels/ModData.h"
#include "menus/levelchoice/LevelChooseDialog.h"
#include "menus/levelchoice/ModelChooseDialog.h"
#include "platform/engine/Automation.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/ui/ListView.h"
#include "records/DataController.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr const char* kNewGame = "Menu/Group/MainBoard/Panels/Strip/LobbyBoard/BG/Btn_NewGame";
constexpr int kStrokes = 200;

double ResidentMb() {
    long pages = 0, resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) /
           (1024.0 * 1024.0);
}

double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<size_t>(p * values.size()))];
}

// The newest open screen of the kind (a closed one may be kept for its next showing).
template <class T>
T* Shown(platform::Engine& engine) {
    T* newest = nullptr;
    for (T* screen : engine.Root()->GetComponentsInChildren<T>(false)) {
        if (!screen->IsDestroyPending() && !screen->GetNode()->IsDestroyPending() &&
            screen->GetNode()->ActiveInHierarchy())
            newest = screen;
    }
    return newest;
}

const platform::Node* FindNamed(const platform::Node* node, const std::string& name) {
    if (node->Name() == name) return node;
    for (const auto& child : node->Children()) {
        if (const platform::Node* found = FindNamed(child.get(), name)) return found;
    }
    return nullptr;
}

platform::Vec2 Centre(const platform::Node* node) {
    const platform::Rect box = node->CanvasBounds();
    return {box.x + box.w / 2, box.y + box.h / 2};
}

// A stroke over cells (row, first) .. (row, last) of one row.
struct Stroke {
    int row, first, last;
};

// One stroke a run of filled cells, then runs cut into single cells from the first row on
// until there are `wanted` strokes (or every stroke is one cell).
std::vector<Stroke> StrokesSolving(const board::BlockManager& grid, const model::GameData& game,
                                   int wanted) {
    std::vector<Stroke> strokes;
    const int n = grid.GetLength();
    for (int row = 0; row < n; ++row) {
        for (int column = 0; column < n;) {
            if (!game._answer.At(row, column)) {
                ++column;
                continue;
            }
            int last = column;
            while (last + 1 < n && game._answer.At(row, last + 1)) ++last;
            strokes.push_back({row, column, last});
            column = last + 1;
        }
    }
    for (size_t i = 0; i < strokes.size() && static_cast<int>(strokes.size()) < wanted;) {
        if (strokes[i].first == strokes[i].last) {
            ++i;
            continue;
        }
        const Stroke rest{strokes[i].row, strokes[i].first + 1, strokes[i].last};
        strokes[i].last = strokes[i].first;
        strokes.insert(strokes.begin() + static_cast<long>(i) + 1, rest);
        ++i;
    }
    return strokes;
}

class Session {
  public:
    Session() {
        capture_.SetEcho(false);
        folder_ = std::filesystem::temp_directory_path() /
                  ("nonogram-session-bench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder_);
        platform::EngineOptions options;
        options.assetsRoot = NONOGRAM_ASSETS;
        options.dataDir = folder_.string();
        options.seed = 1;
        options.pixelWidth = 540;
        options.pixelHeight = 960;
        engine_ = platform::CreateHeadlessEngine(options);
        RegisterComponentTypes(engine_->Components());
        StartGame(*engine_, "");
        engine_->RunFrames(60);
        // A first run opens the tutorial over the menu; its skip button leads to the menu.
        const platform::Node* skip = FindNamed(engine_->Root(), "SkipBtn");
        if (skip != nullptr && skip->ActiveInHierarchy()) {
            platform::Automation bot(*engine_);
            bot.TapAt(Centre(skip));
            bot.Wait(0.5);
        }
        // Frame to frame, end to end: all the frame's work, the bench's reading of the memory
        // left out.
        engine_->AddFrameHook(platform::FramePhase::EndOfFrame, [this] {
            const Clock::time_point now = Clock::now();
            if (timing_)
                frames_.push_back(std::chrono::duration<double, std::micro>(now - last_).count());
            maxRss_ = std::max(maxRss_, ResidentMb());
            last_ = Clock::now();
        });
    }
    ~Session() {
        engine_.reset();
        client::Client::Destroy();
        std::filesystem::remove_all(folder_);
    }

    // The first Expert level, open to play and current, so the level choice shows it.
    int OpenExpertLevel() {
        auto* catalogue = levels::ModData::Ins();
        auto& infos = records::DataController::Ins()->LevelInfomation().infos;
        for (int n = 1; n <= static_cast<int>(infos.size()); ++n) {
            const auto info = catalogue->GetLevelInfo(n);
            if (info && info->_gameType == model::GameType::Expert) {
                for (int k = 1; k < n; ++k) {
                    infos[k - 1].isLocked = false;
                    infos[k - 1].pro = 1;
                }
                infos[n - 1].isLocked = false;
                infos[n - 1].pro = 0;
                records::DataController::Ins()->SetData().curMaxLevel = n;
                records::DataController::Ins()->SetData().curLevel = n;
                // No advert between wins: every session is the same session.
                records::DataController::Ins()->finTime = 0;
                // A level costs strength; the player of ten sessions in a row has bought it.
                if (auto* strength = economy::StrengthMod::Ins())
                    strength->RecoverStrength(economy::StrengthMod::MaxStrength);
                return n;
            }
        }
        return 0;
    }

    // One session; false (with `error`) where the game did not go on as a player's would.
    bool Run(std::string& error) {
        const int level = OpenExpertLevel();
        if (level == 0) return Fail(error, "no Expert level in the catalogue");
        platform::Automation bot(*engine_);
        Time(true);
        if (!bot.Tap(kNewGame)) return Fail(error, bot.Error());
        bot.Wait(0.5);
        auto* tiers = Shown<menus::ModelChooseDialog>(*engine_);
        const platform::Node* levelButton =
            tiers != nullptr ? tiers->GetNode()->Find("Content/Buttons/Btn_Level") : nullptr;
        if (levelButton == nullptr) return Fail(error, "no tier choice");
        bot.TapAt(Centre(levelButton));
        bot.Wait(0.5);
        auto* choice = Shown<menus::LevelChooseDialog>(*engine_);
        platform::Node* cell =
            choice != nullptr ? choice->LevelScroller->CellForItem(level - 1) : nullptr;
        if (cell == nullptr) return Fail(error, "the level is not in the level choice's view");
        bot.TapAt(cell->CanvasCenter());
        bot.Wait(1.5);
        board::GameBoard* play = board::GameBoard::Ins();
        board::BlockManager* grid = play != nullptr ? play->CurrentBlockManager() : nullptr;
        if (grid == nullptr || grid->GetLength() != 20) return Fail(error, "no 20 x 20 board");
        const std::vector<Stroke> strokes = StrokesSolving(*grid, play->CurrentGame(), kStrokes);
        strokes_ = static_cast<int>(strokes.size());
        const float cellWidth = board::WorldToCanvas(grid->GetBlockPosition(0, 1)).x -
                                board::WorldToCanvas(grid->GetBlockPosition(0, 0)).x;
        for (const Stroke& stroke : strokes) {
            const auto at = [&](int column) {
                return board::WorldToCanvas(grid->GetBlockPosition(stroke.row, column));
            };
            bot.Press(at(stroke.first));
            for (int column = stroke.first + 1; column <= stroke.last; ++column)
                bot.Move(at(column));
            // Released a third of a cell past the last one's centre: a stroke that ends where
            // it began marks nothing.
            bot.Move({at(stroke.last).x + cellWidth / 3, at(stroke.last).y});
            bot.Release();
            bot.Frames(2);
        }
        // The finish sequence, then the dialog settled with its buttons shown.
        board::FinishDialog* finish = nullptr;
        const platform::Node* home = nullptr;
        for (int second = 0; second < 20 && (home == nullptr || !home->ActiveInHierarchy());
             ++second) {
            bot.Wait(1);
            finish = Shown<board::FinishDialog>(*engine_);
            home = finish != nullptr ? FindNamed(finish->GetNode(), "HomeBtn") : nullptr;
        }
        if (home == nullptr || !home->ActiveInHierarchy()) {
            int filled = 0, wanted = 0;
            if (board::GameBoard* still = board::GameBoard::Ins()) {
                const model::GameData& game = still->CurrentGame();
                for (int r = 0; r < game._answer.Size(); ++r) {
                    for (int c = 0; c < game._answer.Size(); ++c) {
                        filled += game._answer_our.At(r, c) ? 1 : 0;
                        wanted += game._answer.At(r, c) ? 1 : 0;
                    }
                }
            }
            return Fail(error, "no finish dialog after the strokes (" + std::to_string(filled) +
                                   " of " + std::to_string(wanted) + " cells filled)");
        }
        bot.TapAt(Centre(home));
        bot.Wait(2);
        Time(false);
        if (Shown<board::FinishDialog>(*engine_) != nullptr || Shown<board::GameBoard>(*engine_))
            return Fail(error, std::string("the home button did not lead back to the main menu: ") +
                                   (Shown<board::GameBoard>(*engine_) ? "board" : "dialog"));
        return true;
    }

    const std::vector<double>& Frames() const { return frames_; }
    double MaxRss() const { return maxRss_; }
    int StrokeCount() const { return strokes_; }

  private:
    void Time(bool on) {
        timing_ = on;
        last_ = Clock::now();
    }
    bool Fail(std::string& error, std::string why) {
        Time(false);
        error = std::move(why);
        return false;
    }

    platform::LogCapture capture_;
    std::filesystem::path folder_;
    std::unique_ptr<platform::Engine> engine_;
    std::vector<double> frames_;
    Clock::time_point last_;
    bool timing_ = false;
    double maxRss_ = 0;
    int strokes_ = 0;
};

void WholeSession(benchmark::State& state) {
    Session session;
    std::vector<double> afterSession;
    for (auto _ : state) {
        std::string error;
        if (!session.Run(error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        afterSession.push_back(ResidentMb());
    }
    const std::vector<double>& frames = session.Frames();
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["strokes"] = session.StrokeCount();
    state.counters["median_us"] = Percentile(frames, 0.5);
    state.counters["p99_us"] = Percentile(frames, 0.99);
    state.counters["max_us"] = Percentile(frames, 1.0);
    state.counters["max_rss_mb"] = session.MaxRss();
    state.counters["first_rss_mb"] = afterSession.empty() ? 0 : afterSession.front();
    state.counters["growth_mb"] =
        afterSession.empty() ? 0 : afterSession.back() - afterSession.front();
}
BENCHMARK(WholeSession)->Unit(benchmark::kSecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
