// The level-data module on a headless engine over the shipped assets and an in-memory store.
#include "levels/ModData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "foundation/modules/ModController.h"
#include "foundation/prefs/EncryptedPrefs.h"
#include "levels/LevelsComponents.h"
#include "model/MarkRules.h"
#include "model/data/RecordJson.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/Templates.h"
#include "platform/host/Host.h"
#include "platform/render/Renderer.h"
#include "platform/store/PlayerDatabase.h"
#include "text/LocalizedDict.h"

namespace model {
namespace {

// Nothing is drawn or read from disk here. The view is fixed at 540 by 960 pixels, so layout gives
// the same result on every machine.
class NullRenderer : public platform::Renderer {
  public:
    int PixelWidth() const override { return 540; }
    int PixelHeight() const override { return 960; }
    float CanvasScale() const override { return 0.5f; }
    platform::Vec2 CanvasOrigin() const override { return {0, 0}; }
    // The path is not looked at. The 4096 by 4096 size gives sprite rectangles cut from an atlas a
    // large sheet to lie in. Either size pointer may be null.
    platform::TextureId LoadTexture(const std::string&, int* w, int* h) override {
        if (w) *w = 4096;
        if (h) *h = 4096;
        // Counting up before returning makes the first id 1, so 0, the counter's starting value,
        // is not handed out. CreateTexture draws on the same counter, which keeps loaded and
        // created textures apart.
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

// The renderer is held by value, so the reference from GetRenderer lasts as long as the host. The
// clock stands at 0 and no events arrive, so nothing in a test depends on real time or input.
class NullHost : public platform::Host {
  public:
    platform::Renderer& GetRenderer() override { return renderer_; }
    bool IsHeadless() const override { return true; }
    bool PollEvent(platform::HostEvent&) override { return false; }
    void PushEvent(const platform::HostEvent&) override {}
    void WaitForEvent(double) override {}
    double NowSeconds() const override { return 0; }
    void StartTextInput() override {}
    void StopTextInput() override {}

  private:
    NullRenderer renderer_;
};

// GoogleTest builds a new fixture for each test, so each one starts with its own engine and an
// empty in-memory store, and progress saved by one test is not seen by the next.
class ModDataTest : public testing::Test {
  protected:
    ModDataTest() {
        platform::EngineOptions options;
        options.assetsRoot = NONOGRAM_TEST_ASSETS;
        options.inMemoryStore = true;
        options.seed = 1;
        engine = std::make_unique<platform::Engine>(std::make_unique<NullHost>(), nullptr, options,
                                                    true);
        // Registration has to come before Create, which looks the component up by its name.
        levels::RegisterLevelsComponents(engine->Components());
        auto component = engine->Components().Create("ModData");
        EXPECT_NE(component, nullptr);  // the layout can attach it by name
        // This attached component is the one the tests use, and the one Ins() is expected to
        // return, not the one created by name above.
        mod = engine->Root()->CreateChild("Mods")->AddComponent<levels::ModData>();
    }

    std::unique_ptr<platform::Engine> engine;
    // Not owned: the component belongs to a node of the engine's tree and is valid only while the
    // engine lives.
    levels::ModData* mod = nullptr;
};

TEST_F(ModDataTest, IsTheSingleInstanceAndServesGames) {
    ASSERT_EQ(levels::ModData::Ins(), mod);
    // Building a sequence game also moves the stored progress on, so this call has a side effect
    // that the store check below relies on.
    const auto practice = mod->BuildSequenceGame(GameType::Begin);
    ASSERT_TRUE(practice);
    EXPECT_EQ(practice->_size, 5);
    EXPECT_EQ(practice->_gameType2, GameType::Easy);
    // The progress went to the engine's save store at once.
    const auto stored = engine->Database().Load("LevelProDict");
    ASSERT_TRUE(stored);
    // The key is the tier's number and the value the index just handed out: Begin is 0 and its
    // first level has index 0, hence "0":0.
    EXPECT_NE(stored->find("\"0\":0"), std::string::npos) << *stored;

    const auto daily = mod->BuildDailyGame({2031, 3, 7});
    ASSERT_TRUE(daily);
    // The year plays no part in the choice: 7 March 2031 and 7 March 2020 give the same level, so
    // the two games must be equal.
    EXPECT_EQ(*daily, *mod->BuildSequenceGame(*mod->GetDailyLevel({2020, 3, 7})));
    EXPECT_TRUE(mod->BuildFixedGame(GameType::Expert, 99));
    EXPECT_TRUE(mod->GetLevelInfo(400));
    // Level ids end at 400, and the next one yields no value instead of an error.
    EXPECT_FALSE(mod->GetLevelInfo(401));
}

TEST_F(ModDataTest, TheModuleControllerLoadsAndSavesIt) {
    auto* controller = mod->GetNode()->AddComponent<foundation::ModController>();
    // The controller is asked about its modules only after a frame has run, as loading is not
    // expected to be finished when AddComponent returns.
    engine->RunFrame();
    ASSERT_TRUE(controller->IsLoaded());
    const auto& mods = controller->Mods();
    // The search compares IMod pointers, because the interface part of a component can lie at a
    // different address from the component itself.
    EXPECT_NE(std::find(mods.begin(), mods.end(), static_cast<foundation::IMod*>(mod)), mods.end());
    controller->SaveAllMod();  // its save step is empty: nothing to write
    EXPECT_FALSE(engine->Database().Exists("LevelProDict"));
}

TEST_F(ModDataTest, AtlasesAndPreviewPictures) {
    const auto atlas = mod->GetLevelAtlas(GameType::Easy);
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas, mod->GetLevelAtlas(GameType::Easy));  // kept
    const auto level = mod->GetLevelById(GameType::Easy, 11);
    ASSERT_TRUE(level);
    // Sprites in a tier's atlas are named by the level's texture id in decimal, not by the level's
    // id.
    EXPECT_NE(atlas->GetSprite(std::to_string(level->textureId)), nullptr);
    EXPECT_NE(mod->GetLevelSprite(1), nullptr);
    EXPECT_EQ(mod->GetLevelSprite(401), nullptr);

    platform::LogCapture capture;
    capture.SetEcho(false);
    // GameType::Level is a mode without an atlas of its own. The request gives null and logs the
    // type's number, 5.
    EXPECT_EQ(mod->GetLevelAtlas(GameType::Level), nullptr);
    EXPECT_TRUE(capture.Contains("gameType有误:5"));
}

TEST_F(ModDataTest, NamesThroughTheTextLookupAndHintsThroughPreferences) {
    // No table loaded: the name is its key; once a table holds the key, its text.
    const std::string key = LevelNameKey(*mod->GetLevelInfo(1));
    EXPECT_EQ(mod->GetLevelName(1), key);
    text::LocalizedDict::Ins().LoadText("{\"" + key + "\":\"<" + key + ">\"}", "test names");
    EXPECT_EQ(mod->GetLevelName(1), "<" + LevelNameKey(*mod->GetLevelInfo(1)) + ">");
    // The dictionary is one shared instance that outlives the fixture, so the test table must go
    // or later tests would find this name translated.
    text::LocalizedDict::Ins().UnLoad();

    // The encrypted preference, read with the default 3.
    EXPECT_EQ(mod->HintNum(), 3);
    // Writing behind the module's back and then reading 5 shows that HintNum reads the preference
    // anew and keeps no copy.
    foundation::EncryptedPrefs::SetInt("HintNum", 5);
    EXPECT_EQ(mod->HintNum(), 5);
    mod->SetHintNum(2);
    EXPECT_EQ(foundation::EncryptedPrefs::GetInt("HintNum", 3), 2);

    struct Prefs : IntPreferences {
        int GetInt(const std::string& key, int def) override { return key == "HintNum" ? 7 : def; }
        void SetInt(const std::string&, int) override {}
    } prefs;
    // The module is left pointing at a local object, so the null below must be set before this
    // function returns, since the fixture's module outlives it.
    mod->SetPreferences(&prefs);
    EXPECT_EQ(mod->HintNum(), 7);
    mod->SetPreferences(nullptr);
    // With null the module is back on the encrypted preferences, where the 2 written earlier still
    // stands.
    EXPECT_EQ(mod->HintNum(), 2);
}

TEST_F(ModDataTest, AGameRoundTripsThroughTheEngineSaveStore) {
    auto game = mod->BuildSequenceGame(*mod->GetLevelInfo(7));
    ASSERT_TRUE(game);
    game->_gameType2 = GameType::Level;
    // 93.25 has an exact binary form, so comparing the restored float for equality is sound.
    game->gameTime = 93.25f;
    ApplyMark(*game, BlockType::X, 0, 0);
    ASSERT_TRUE(engine->Database().Save("level_7", GameDataToText(*game)));
    std::string problem;
    const auto restored = GameDataFromText(*engine->Database().Load("level_7"), &problem);
    ASSERT_TRUE(restored) << problem;
    EXPECT_EQ(*restored, *game);
}

TEST_F(ModDataTest, DeleteSaveKeyOnTheEngineStore) {
    engine->Database().Save("level_3", "{}");
    mod->DeleteSaveKey("level_3");
    EXPECT_FALSE(engine->Database().Exists("level_3"));
    mod->DeleteSaveKey("level_3");  // not stored: nothing happens
    EXPECT_FALSE(engine->Database().Exists("level_3"));
}

// The layout sets the board's colours under the design's field names; a colour it leaves out
// keeps the palette's default.
TEST(ModDataLook, ALayoutSetsTheBoardColoursByTheirDesignNames) {
    // The process id in the name keeps test runs going on at the same time out of each other's
    // directory.
    const std::filesystem::path root = std::filesystem::temp_directory_path() /
                                       ("nonogram-moddata-look-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "UI");
    // The stream is a temporary, destroyed at the end of this statement. That flushes and closes
    // the file before the template is read.
    std::ofstream(root / "UI" / "Mods.json")
        << R"({"name": "Mods", "components": [{"type": "ModData", "color_grey": "#102030",)"
        << R"( "color_mainGreen": "#00FF00", "color_fontGrey": "#404040",)"
        << R"( "color_selected": "#FFEE0080"}]})";
    platform::EngineOptions options;
    options.assetsRoot = root.string();
    options.inMemoryStore = true;
    const std::unique_ptr<platform::Engine> engine = platform::CreateHeadlessEngine(options);
    levels::RegisterLevelsComponents(engine->Components());

    platform::TemplateReport report;
    platform::Node* node = engine->Templates().Instantiate("UI/Mods", nullptr, &report);
    // The directory goes before the first assertion, since a failing ASSERT returns at once and
    // would leave it behind.
    std::filesystem::remove_all(root);
    ASSERT_NE(node, nullptr);
    // The streamed part is evaluated only on failure, so front() is not called on an empty problem
    // list.
    EXPECT_TRUE(report.Ok()) << report.problems.front();
    const levels::BoardLook& look = node->GetComponent<levels::ModData>()->look;
    EXPECT_EQ(look.color_grey, platform::Color::FromHex(0x102030));
    EXPECT_EQ(look.color_mainGreen, platform::Color::FromHex(0x00FF00));
    EXPECT_EQ(look.color_fontGrey, platform::Color::FromHex(0x404040));
    // Eight digits carry alpha in the last two: 80 hex is 128, and 128 / 255 is about 0.5.
    EXPECT_EQ(look.color_selected, platform::Color::FromHex(0xFFEE00, 128 / 255.0f));
    EXPECT_EQ(look.color_transparent, levels::BoardLook{}.color_transparent);
}

}  // namespace
}  // namespace model
