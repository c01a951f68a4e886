// Runs of the real program on a headless engine, through the same setup as the program's
// main: a data folder of the test's own, the device language set for the test, and scripted
// play on the running scene.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include <unistd.h>

#include "GameSetup.h"
#include "client/Client.h"
#include "platform/engine/Automation.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/store/PlayerDatabase.h"
#include "platform/ui/Text.h"
#include "widgets/CommonTip.h"

namespace e2e {

class MenuRun : public ::testing::Test {
  protected:
    MenuRun() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dataDir_ = std::filesystem::temp_directory_path() /
                   ("nonogram-menu-" + std::to_string(::getpid()) + "-" + info->name());
        std::filesystem::remove_all(dataDir_);
        capture_.SetEcho(false);
        // The device speaks English unless a test says otherwise.
        SetDeviceLocale("en", "en_US.UTF-8");
    }
    ~MenuRun() override {
        engine_.reset();
        client::Client::Destroy();
        std::filesystem::remove_all(dataDir_);
        for (const auto& [name, value] : savedLocale_) {
            if (value) {
                ::setenv(name.c_str(), value->c_str(), 1);
            } else {
                ::unsetenv(name.c_str());
            }
        }
    }

    // The locale variables the device language is read from, put back after the test.
    void SetDeviceLocale(const std::string& language, const std::string& lang) {
        for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
            if (savedLocale_.count(name) == 0) {
                const char* old = std::getenv(name);
                savedLocale_[name] = old ? std::optional<std::string>(old) : std::nullopt;
            }
            ::unsetenv(name);
        }
        ::setenv("LANGUAGE", language.c_str(), 1);
        ::setenv("LANG", lang.c_str(), 1);
    }

    // A fresh run of the program on the same data folder, up to a settled first screen.
    platform::Engine& Run(bool testBoard = false) {
        engine_.reset();
        platform::EngineOptions options;
        options.assetsRoot = NONOGRAM_TEST_ASSETS;
        options.dataDir = dataDir_.string();
        options.seed = 1;
        options.pixelWidth = pixelWidth_;
        options.pixelHeight = pixelWidth_ * 16 / 9;
        options.virtualFrameSeconds = frameSeconds_;
        engine_ = platform::CreateHeadlessEngine(options);
        RegisterComponentTypes(engine_->Components());
        // A player who has had the tutorial offered, unless the test is about that offer.
        if (!offerTutorial_) engine_->Database().SetString(kTutorialFlag, kTutorialFlag);
        EXPECT_TRUE(StartGame(*engine_, "", testBoard));
        engine_->RunFrames(4);
        return *engine_;
    }

    bool Script(const std::string& lines) {
        platform::Automation bot(*engine_);
        std::istringstream script(lines);
        std::ostringstream errors;
        const bool ok = bot.RunScript(script, errors, "menu-script");
        EXPECT_TRUE(ok) << errors.str();
        return ok;
    }

    // Where a test's screenshots go: NONOGRAM_SCREENSHOTS when set (to keep and look at
    // them), else the test's own data folder.
    std::string ScreenshotPath(const std::string& name) const {
        const char* keep = std::getenv("NONOGRAM_SCREENSHOTS");
        std::filesystem::path folder = keep && *keep ? std::filesystem::path(keep) : dataDir_;
        std::filesystem::create_directories(folder);
        return (folder / (name + ".png")).string();
    }

    // The shown screen behaviour of type T (not one on its way out), or null.
    template <typename T>
    T* ShownScreen() {
        for (T* screen : engine_->Root()->GetComponentsInChildren<T>(false)) {
            if (!screen->IsDestroyPending() && !screen->GetNode()->IsDestroyPending())
                return screen;
        }
        return nullptr;
    }
    // Taps the middle of the node at `path` below `root`; false when there is none.
    static bool TapInside(platform::Automation& bot, const platform::Node* root,
                          const std::string& path) {
        const platform::Node* node = root != nullptr ? root->Find(path) : nullptr;
        if (node == nullptr) return false;
        const platform::Rect box = node->CanvasBounds();
        bot.TapAt({box.x + box.w / 2, box.y + box.h / 2});
        return true;
    }
    // The banner's text while it shows, else empty.
    static std::string ShownBanner() {
        widgets::CommonTip* tip = widgets::CommonTip::Ins();
        return tip != nullptr && tip->GetNode()->ActiveInHierarchy() ? tip->Content->GetText() : "";
    }

    // Small output and the default frame keep the runs quick (drawing is the cost under the
    // sanitizers); a test that takes screenshots to look at, or waits seconds, sets its own.
    static constexpr const char* kTutorialFlag = "is_do_tutorial";
    // Whether a run without the stored flag may offer the tutorial (first-run tests).
    bool offerTutorial_ = false;
    int pixelWidth_ = 270;
    double frameSeconds_ = 1.0 / 60.0;

    std::filesystem::path dataDir_;
    platform::LogCapture capture_;
    std::unique_ptr<platform::Engine> engine_;

  private:
    std::map<std::string, std::optional<std::string>> savedLocale_;
};

}  // namespace e2e
