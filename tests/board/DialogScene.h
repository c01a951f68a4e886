// The scene the dialogs open in, on a headless engine: the menu's screen stack with a stand-in
// main menu at its bottom and the real play screen over it, the modules of the menu scene (level
// data, play state, coins, adverts, sound), the tip layer for the banner, and the client on the
// desktop shell's simulated adverts. The wall clock is pinned and moved by the test.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "board/BoardComponents.h"
#include "board/play/GameBoard.h"
#include "board/play/ModLogic.h"
#include "client/Client.h"
#include "client/services/StatEvent.h"
#include "economy/CommonMod.h"
#include "economy/EconomyComponents.h"
#include "economy/ModAd.h"
#include "economy/pot/SavingPotMod.h"
#include "foundation/FoundationComponents.h"
#include "foundation/modules/ModController.h"
#include "foundation/ui/UIMod.h"
#include "foundation/util/WallClock.h"
#include "json/JToken.h"
#include "levels/LevelsComponents.h"
#include "levels/ModData.h"
#include "platform/engine/Automation.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Templates.h"
#include "platform/shell/DesktopShell.h"
#include "platform/shell/ShellOverlays.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"
#include "records/DataController.h"
#include "text/LString.h"
#include "text/LanguageEnum.h"
#include "text/Localization.h"
#include "text/TextHelper.h"
#include "widgets/CommonTip.h"
#include "widgets/WidgetComponents.h"

namespace board::testing {

class DialogScene : public ::testing::Test {
  protected:
    static constexpr const char* kMenuScreen = "UI/MainBoard";
    static constexpr const char* kPlayScreen = GameBoard::kScreen;
    // 7 March 2024, 10:30:45 UTC.
    static constexpr std::int64_t kStartUnix = 1709807445;

    // Small output keeps the runs quick; a test that takes screenshots to look at asks for more.
    explicit DialogScene(text::LanguageEnum language = text::LanguageEnum::en,
                         int pixelWidth = 270) {
        log.SetEcho(false);
        now = kStartUnix;
        foundation::WallClock::SetSource([this] { return now; },
                                         [](std::int64_t) -> std::int64_t { return 0; });
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dataDir =
            std::filesystem::temp_directory_path() /
            ("nonogram-dialogs-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);

        platform::EngineOptions options;
        options.assetsRoot = NONOGRAM_TEST_ASSETS;
        options.dataDir = dataDir.string();
        options.seed = 1;
        options.pixelWidth = pixelWidth;
        options.pixelHeight = pixelWidth * 16 / 9;
        // Frames of 1/20 s keep the 1.5 s zoom and the shell's 5 s adverts to a few dozen frames.
        options.virtualFrameSeconds = 0.05;
        engine = platform::CreateHeadlessEngine(options);
        platform::ComponentRegistry& registry = engine->Components();
        platform::RegisterWidgets(registry);
        foundation::RegisterFoundationComponents(registry);
        text::RegisterTextComponents(registry);
        levels::RegisterLevelsComponents(registry);
        widgets::RegisterWidgetComponents(registry);
        economy::RegisterEconomyComponents(registry);
        board::RegisterBoardComponents(registry);
        text::Localization::Init(language);
        text::LString::LoadTables();

        platform::shell::DesktopShellOptions shellOptions;
        shellOptions.dataDir = dataDir.string();
        shellOptions.engine = engine.get();
        shell = std::make_unique<platform::shell::DesktopShell>(shellOptions);
        client::Client::Create(*shell)->Init([] {});

        BuildScene();
        bot = std::make_unique<platform::Automation>(*engine);
        engine->RunFrames(2);
        menuGroup =
            screens->UIStack::Cover(std::vector<foundation::UITemplatePtr>{MenuStandIn()}, true);
        engine->RunFrame();
    }

    // The play screen with the game, over what is on the stack, as a game start opens it.
    void OpenPlayScreen(const model::GameData& game) {
        GameBoard::Show(game);
        bot->Frames(2);
    }

    ~DialogScene() override {
        bot.reset();
        client::Client::Destroy();
        engine.reset();
        shell.reset();
        foundation::WallClock::SetSource(nullptr, nullptr);
        std::filesystem::remove_all(dataDir);
    }

    records::DataController& Controller() { return *records::DataController::Ins(); }
    levels::ModData& Catalogue() { return *levels::ModData::Ins(); }
    int Coins() { return economy::CommonMod::Ins()->GetItemAmount(economy::ItemType::Coin); }

    // The names of the screens on the stack, bottom first.
    std::vector<std::string> ScreenNames() const {
        std::vector<std::string> names;
        for (const auto& page : screens->Pages) {
            for (const auto& group : page->Groups) {
                for (const auto& item : group->Items) names.push_back(item.Template->name);
            }
        }
        return names;
    }
    std::string Banner() {
        widgets::CommonTip* tip = widgets::CommonTip::Ins();
        return tip != nullptr && tip->GetNode()->ActiveInHierarchy() ? tip->Content->GetText() : "";
    }
    bool AdvertShown() { return shell->Overlays()->AdvertShown(); }
    // Closes the advert on the screen and lets the shell's answer arrive.
    void CloseAdvert() {
        ASSERT_TRUE(bot->Tap("ShellAdvert/Card/Close")) << bot->Error();
        bot->Frames(2);
    }
    // Taps a node of the open dialog `T` by its path inside the dialog.
    template <typename T>
    void TapIn(T* dialog, const char* path) {
        ASSERT_NE(dialog, nullptr);
        platform::Node* node = dialog->GetNode()->Find(path);
        ASSERT_NE(node, nullptr) << path;
        ASSERT_TRUE(node->ActiveInHierarchy()) << path << " is hidden";
        bot->TapAt(node->CanvasCenter());
        bot->Frames(1);
    }
    // The open dialog of type T (none once it was closed).
    template <typename T>
    T* Open() {
        for (T* dialog : engine->Root()->GetComponentsInChildren<T>(false)) {
            if (!dialog->IsDestroyPending() && !dialog->GetNode()->IsDestroyPending()) {
                return dialog;
            }
        }
        return nullptr;
    }
    // How many times the shell logged the analytics event (by the id it is sent under),
    // counting only reports with the parameter `withParameter` when one is named.
    int Reported(const client::StatEvent& event, const std::string& withParameter = "") {
        std::ifstream in(dataDir / "analytics.jsonl");
        int count = 0;
        for (std::string line; std::getline(in, line);) {
            const json::JToken report = json::JToken::OptParse(line, json::JToken());
            if (report["event"].AsString() != event._id) continue;
            if (!withParameter.empty() && report["params"][withParameter].IsNone()) continue;
            ++count;
        }
        return count;
    }
    // Where screenshots go: NONOGRAM_SCREENSHOTS when set (to look at them), else the data
    // folder of the test.
    std::string ScreenshotPath(const std::string& name) const {
        const char* keep = std::getenv("NONOGRAM_SCREENSHOTS");
        std::filesystem::path folder = keep && *keep ? std::filesystem::path(keep) : dataDir;
        std::filesystem::create_directories(folder);
        return (folder / (name + ".png")).string();
    }

    std::int64_t now = kStartUnix;
    platform::LogCapture log;
    std::filesystem::path dataDir;
    std::unique_ptr<platform::Engine> engine;
    std::unique_ptr<platform::shell::DesktopShell> shell;
    std::unique_ptr<platform::Automation> bot;
    foundation::ModMenu* screens = nullptr;
    foundation::UIGroupPtr menuGroup;

  private:
    // A plain full-screen stand-in for the main menu, which lies above the board's library.
    static foundation::UITemplatePtr MenuStandIn() {
        return std::make_shared<foundation::UITemplate>(foundation::UITemplate{
            kMenuScreen, [](platform::Node* parent) {
                platform::Node* root = parent->CreateChild("MainBoard");
                root->SetRectTransform(platform::RectTransform::Stretch());
                root->AddComponent<platform::Image>()->SetColor({0.9f, 0.92f, 0.96f, 1});
                return root;
            }});
    }

    void BuildScene() {
        platform::Node* scene = engine->Root()->CreateChild("Menu");
        scene->SetRectTransform(platform::RectTransform::Stretch());
        screens = scene->AddComponent<foundation::ModMenu>();
        auto module = [scene](const char* name) {
            platform::Node* node = scene->CreateChild(name);
            node->SetRectTransform(platform::RectTransform::Stretch());
            return node;
        };
        module("ModData")->AddComponent<levels::ModData>();
        module("ModLogic")->AddComponent<board::ModLogic>();
        engine->Templates().Instantiate("UI/AudioManager", scene);
        module("CommonMod")->AddComponent<economy::CommonMod>();
        module("ModAd")->AddComponent<economy::ModAd>();
        module("SavingPotMod")->AddComponent<economy::SavingPotMod>();
        platform::Node* tips = module("ModTip");
        tips->AddComponent<platform::Canvas>()->SetSortingOrder(10000);
        tips->AddComponent<foundation::ModTip>();
        // Last, so that it finds the modules when it wakes; they load in the next frame.
        scene->AddComponent<foundation::ModController>();
    }
};

}  // namespace board::testing
