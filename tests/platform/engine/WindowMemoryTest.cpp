// The window's placement between runs: kept in the settings at quit, brought back at the next
// start on a data folder, a damaged value logged and ignored.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "FakeHost.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/WindowMemory.h"
#include "platform/store/PlayerDatabase.h"

namespace platform::testing {
namespace {

// A window the player can move: Place records what the engine asked for.
class WindowedHost : public FakeHost {
  public:
    // Both are references to the test's own variables, because the engine owns the host and
    // destroys it after each run while the test still needs the values.
    explicit WindowedHost(WindowPlacement& placement, std::vector<WindowPlacement>& placed)
        : placement_(placement), placed_(placed) {}
    std::optional<WindowPlacement> Placement() const override { return placement_; }
    void Place(const WindowPlacement& placement) override {
        // The window really moves, so a later Placement call reports the restored place and not
        // the old one.
        placement_ = placement;
        placed_.push_back(placement);
    }

  private:
    WindowPlacement& placement_;
    std::vector<WindowPlacement>& placed_;
};

bool Same(const WindowPlacement& a, const WindowPlacement& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height &&
           a.fullScreen == b.fullScreen;
}

TEST(WindowPlacementText, ReadsBackWhatItWritesAndRefusesAnythingElse) {
    // A negative position is valid and has to survive the round trip; width and height are held to
    // stricter limits below.
    const WindowPlacement moved{-40, 1200, 600, 1000, true};
    const std::optional<WindowPlacement> back = ParseWindowPlacement(FormatWindowPlacement(moved));
    ASSERT_TRUE(back);
    EXPECT_TRUE(Same(*back, moved)) << FormatWindowPlacement(*back);

    // In turn: empty, a number short, one too many, zero width, negative height, a flag other than
    // 0 or 1, letters, a fraction, and a number too large for a 32-bit int.
    for (const char* bad :
         {"", "10 20 540 960", "10 20 540 960 0 7", "10 20 0 960 0", "10 20 540 -960 1",
          "10 20 540 960 2", "a b c d e", "10 20 540.5 960 0", "10 20 99999999999 960 0"}) {
        EXPECT_FALSE(ParseWindowPlacement(bad)) << "'" << bad << "'";
    }
}

class WindowMemoryTest : public ::testing::Test {
  protected:
    WindowMemoryTest() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Process id and test name keep tests that run at the same time apart. The folder is
        // cleared first because leftovers would make a first run look like a second one.
        folder_ = std::filesystem::temp_directory_path() /
                  ("nonogram-window-" + std::to_string(::getpid()) + "-" + info->name());
        std::filesystem::remove_all(folder_);
    }
    ~WindowMemoryTest() override { std::filesystem::remove_all(folder_); }

    // One run of the game on the test's data folder with the window where `placement` is;
    // `during` acts as the player does before the game quits.
    void Run(const std::function<void(Engine&)>& during = {}) {
        EngineOptions options;
        options.dataDir = folder_.string();
        // The engine is local, so it is gone when Run returns and the next run has to read the
        // placement back from the data folder.
        Engine engine(std::make_unique<WindowedHost>(placement_, placed_), nullptr, options, false);
        RememberWindowPlacement(engine);
        // Calling an empty std::function throws, and a run without player action passes none.
        if (during) during(engine);
        engine.RequestQuit();
        engine.RunFrame();
    }

    std::filesystem::path folder_;
    WindowPlacement placement_{100, 50, 540, 960, false};
    std::vector<WindowPlacement> placed_;
};

TEST_F(WindowMemoryTest, TheNextRunOpensWhereThePlayerLeftTheWindow) {
    const WindowPlacement left{700, 30, 800, 1200, true};
    // The host reads placement_ by reference, so changing it here is the same as the player moving
    // the window.
    Run([&](Engine&) { placement_ = left; });  // moved, resized and made full screen
    EXPECT_TRUE(placed_.empty()) << "a first run keeps the window's first place";

    // Set back to the first place so that the value expected below can come only from the stored
    // settings.
    placement_ = WindowPlacement{100, 50, 540, 960, false};  // the next window opens centred
    Run();
    ASSERT_EQ(placed_.size(), 1u);
    EXPECT_TRUE(Same(placed_[0], left)) << FormatWindowPlacement(placed_[0]);
}

TEST_F(WindowMemoryTest, ADamagedValueIsLoggedAndTheWindowKeepsItsPlace) {
    {
        // This engine lives in its own block so that it is closed before Run opens the same
        // folder. It does not call RememberWindowPlacement, which leaves the bad text in place for
        // the next start.
        EngineOptions options;
        options.dataDir = folder_.string();
        Engine engine(std::make_unique<FakeHost>(), nullptr, options, true);
        engine.Database().SetString(kWindowPlacementKey, "left of centre");
    }
    LogCapture capture;
    capture.SetEcho(false);
    Run();
    EXPECT_TRUE(placed_.empty());
    // The message must quote the damaged text itself.
    EXPECT_TRUE(capture.Contains("left of centre"));
}

TEST(WindowMemory, AHostWithoutAWindowOpensNoStore) {
    EngineOptions options;
    options.dataDir = (std::filesystem::temp_directory_path() / "nonogram-window-never").string();
    // The folder name is fixed, so anything left by an earlier run has to go before the check.
    std::filesystem::remove_all(options.dataDir);
    Engine engine(std::make_unique<FakeHost>(), nullptr, options, true);
    RememberWindowPlacement(engine);
    engine.RequestQuit();
    engine.RunFrame();
    std::error_code error;
    // No folder and an empty folder both count as no store; the error code keeps is_empty from
    // throwing.
    EXPECT_TRUE(!std::filesystem::exists(options.dataDir) ||
                std::filesystem::is_empty(options.dataDir, error));
    std::filesystem::remove_all(options.dataDir);
}

}  // namespace
}  // namespace platform::testing
