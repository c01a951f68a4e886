// The skin module: a new player's statuses from the catalogue, the saved statuses over them, a
// damaged catalogue or save mended at load, choosing and owning skins, and the backgrounds that
// follow the skin in use at once.
#include "economy/skins/SkinMod.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "EconomyScene.h"
#include "economy/skins/InitBGSkin.h"
#include "foundation/prefs/JsonRecords.h"
#include "foundation/prefs/PrefsAccess.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/ui/Image.h"

namespace economy {

// Failures name the status, not its bytes.
void PrintTo(SkinStatus status, std::ostream* out) {
    *out << (status == SkinStatus::Lock     ? "Lock"
             : status == SkinStatus::Unlock ? "Unlock"
                                            : "Using");
}

namespace {

using foundation::PrefsAccess;

// Reads an asset from the test's asset folder. The path comes without its extension, and a file
// that cannot be opened gives nullopt, which keeps it distinct from an empty file.
std::optional<std::string> ShippedAsset(std::string_view path) {
    std::ifstream in(std::string(NONOGRAM_TEST_ASSETS) + "/" + std::string(path) + ".json");
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Keeps the module's order, so the result also checks the order in which the catalogue's skins are
// listed.
std::vector<int> Ids(const SkinMod& skins) {
    std::vector<int> ids;
    for (const SkinInfo& skin : skins.GetAllSkinInfo()) ids.push_back(skin.Id);
    return ids;
}

// Indexed by position, not by Id. Statuses(skins)[3] means skin 3 only because the shipped
// catalogue lists the Ids 0 to 9 in order.
std::vector<SkinStatus> Statuses(const SkinMod& skins) {
    std::vector<SkinStatus> statuses;
    for (const SkinInfo& skin : skins.GetAllSkinInfo()) statuses.push_back(skin.Status);
    return statuses;
}

constexpr SkinStatus L = SkinStatus::Lock;
constexpr SkinStatus U = SkinStatus::Unlock;
constexpr SkinStatus I = SkinStatus::Using;

// Gives each test a data folder of its own and an engine with the skin module on it. UseCatalogue
// and Store prepare what the module will find and therefore come before Run, which loads it.
// Background needs a running engine, so it comes after Run. Each Run or Store destroys the engine
// before it, and with it any module or image a test still points to.
class SkinModTest : public ::testing::Test {
  protected:
    SkinModTest() { log.SetEcho(false); }
    ~SkinModTest() override {
        // The override is static and would outlive the fixture, leaving later tests with this
        // test's catalogue.
        PrefsAccess::Override(nullptr, nullptr);
        engine.reset();
        if (!dataDir.empty()) std::filesystem::remove_all(dataDir);
    }

    // The catalogue the next runs read in place of the shipped one.
    void UseCatalogue(std::string text) {
        // The text is captured by value, because the reader is called long after UseCatalogue has
        // returned. It is asked for other assets too, so those are passed on to the shipped files.
        PrefsAccess::Override(nullptr, [text](std::string_view path) -> std::optional<std::string> {
            if (path == SkinMod::kCatalogue) return text;
            return ShippedAsset(path);
        });
    }

    // A run on the test's data folder with the module loaded (the earlier run ends and saves).
    SkinMod& Run() {
        // Ended first, so that its save is on disk before the new module loads from the same
        // folder.
        engine.reset();
        if (dataDir.empty()) dataDir = testing::FreshDataFolder("skins");
        engine = testing::MakeEngine(dataDir.string());
        SkinMod* skins = testing::AddModule<SkinMod>(*engine);
        engine->RunFrame();
        return *skins;
    }

    // Writes the saved value in a run without the module, which would save over it.
    void Store(std::string_view saved) {
        engine.reset();
        if (dataDir.empty()) dataDir = testing::FreshDataFolder("skins");
        engine = testing::MakeEngine(dataDir.string());
        // This engine is left running; the following Run ends it and opens the same folder with
        // the module added.
        foundation::Utils::SaveJson(SkinMod::kSaveKey, json::JToken::Parse(saved));
    }

    // A background as a screen has one: an image with InitBGSkin.
    platform::Image* Background(const char* name) {
        platform::Node* node = engine->Root()->CreateChild(name);
        auto* image = node->AddComponent<platform::Image>();
        // Sits on the same node as the image whose picture it sets.
        node->AddComponent<InitBGSkin>();
        engine->RunFrame();
        return image;
    }

    platform::LogCapture log;
    std::filesystem::path dataDir;
    std::unique_ptr<platform::Engine> engine;
};

TEST_F(SkinModTest, NewPlayerHasTheCatalogueStatusesAndTheFirstSaveHoldsEverySkin) {
    SkinMod& skins = Run();
    EXPECT_EQ(Ids(skins), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(Statuses(skins), (std::vector<SkinStatus>{I, L, L, L, L, L, L, L, L, L}));
    EXPECT_EQ(skins.UsingSkinId(), 0);
    for (const SkinInfo& skin : skins.GetAllSkinInfo()) {
        // Compares two conditions, so it fails both for a free skin other than 0 and for a skin 0
        // that costs something.
        EXPECT_EQ(skin.Cost == 0, skin.Id == 0) << "only the starting skin is free: " << skin.Id;
    }
    // The run has not ended yet, so the save is asked for here; the lines below read back what it
    // wrote.
    skins.Save();
    const json::JObject saved = foundation::Utils::GetJson(SkinMod::kSaveKey).OptObject();
    ASSERT_EQ(saved.Keys().size(), 10u);
    // Skins are stored under their Id as text, with the status as a number: 1 in use, 0 owned, -1
    // locked.
    EXPECT_EQ(saved["0"]["Status"].AsInt(), 1);
    EXPECT_EQ(saved["9"]["Status"].AsInt(), -1);
}

TEST_F(SkinModTest, ChoosingRefusesUnknownAndLockedSkinsAndMovesTheOneInUse) {
    SkinMod& skins = Run();
    struct Counter {
        int told = 0;
        void Tell() { ++told; }
    } counter;
    // Kept in a variable because the same delegate is needed again to unsubscribe. That has to
    // happen before the test returns: the counter is a local, while the module lives on until the
    // fixture is destroyed.
    const foundation::Delegate<> listener(&counter, &Counter::Tell);
    skins.OnUseSkinChanged += listener;
    int& told = counter.told;

    EXPECT_FALSE(skins.UsingSkin(42)) << "no such skin";
    EXPECT_FALSE(skins.UsingSkin(3)) << "not owned";
    // Choosing the skin in use counts as success, but it is no change and so tells nobody.
    EXPECT_TRUE(skins.UsingSkin(0)) << "already in use";
    EXPECT_EQ(told, 0) << "nothing changed, nobody told";

    skins.UnLockSkin(3);
    EXPECT_EQ(Statuses(skins)[3], U) << "owned, not in use";
    EXPECT_TRUE(skins.UsingSkin(3));
    // The count covers UnLockSkin and UsingSkin together: one notification between the two calls.
    EXPECT_EQ(told, 1);
    EXPECT_EQ(skins.UsingSkinId(), 3);
    EXPECT_EQ(skins.GetCurUsingSkinId(), 3);
    EXPECT_EQ(Statuses(skins)[0], U) << "the former skin is owned again";
    EXPECT_EQ(Statuses(skins)[3], I);

    skins.UnLockSkin(3);
    EXPECT_EQ(Statuses(skins)[3], I) << "owning the skin in use again leaves it in use";
    skins.OnUseSkinChanged -= listener;
}

TEST_F(SkinModTest, EveryBackgroundFollowsTheSkinAtOnceAndAfterARestart) {
    SkinMod* skins = &Run();
    platform::Image* menu = Background("Menu");
    platform::Image* board = Background("Board");
    EXPECT_EQ(menu->SpritePath(), "Skin/0");
    EXPECT_EQ(menu->GetColor(), (platform::Color{1, 1, 1, 1})) << "the picture is not tinted";

    skins->UnLockSkin(3);
    ASSERT_TRUE(skins->UsingSkin(3));
    EXPECT_EQ(menu->SpritePath(), "Skin/3") << "without waiting for a frame";
    EXPECT_EQ(board->SpritePath(), "Skin/3");

    // A background gone stops listening; the others still follow.
    menu->GetNode()->Destroy();
    // A frame passes before the next change, so the node is gone when the listeners are told. The
    // menu pointer must not be used from here on.
    engine->RunFrame();
    skins->UnLockSkin(7);
    ASSERT_TRUE(skins->UsingSkin(7));
    EXPECT_EQ(board->SpritePath(), "Skin/7");

    // Both backgrounds end with the old engine; only the folder carries the choice over. Skins 0
    // and 3 were each in use once and come back as owned, skin 7 as the one in use.
    skins = &Run();
    EXPECT_EQ(skins->UsingSkinId(), 7);
    EXPECT_EQ(Statuses(*skins), (std::vector<SkinStatus>{U, L, L, U, L, L, L, I, L, L}));
    EXPECT_EQ(Background("Again")->SpritePath(), "Skin/7");
}

TEST_F(SkinModTest, DamagedCataloguesAreMendedAtLoad) {
    // The ids and statuses are in the order the module lists them after mending; logged is a part
    // of the expected message, not the whole of it.
    struct Case {
        const char* what;
        const char* catalogue;
        std::vector<int> ids;
        std::vector<SkinStatus> statuses;
        const char* logged;
    };
    // The rules combine. In the first case skin 0 costs nothing but is locked by its status, so
    // skin 1 is the first owned one. In the fourth, skin 42 is dropped along with its in-use mark,
    // which leaves only the locked skin 3, and the rule for no owned skin puts that in use. In the
    // last, the first of the two entries counts, so skin 1 keeps status 1.
    const std::vector<Case> cases = {
        {"no skin in use: the first owned one is put in use",
         R"([{"Id":0,"Cost":0,"Status":-1},{"Id":1,"Cost":5,"Status":0},{"Id":2,"Cost":5,"Status":0}])",
         {0, 1, 2},
         {L, I, U},
         "no skin is marked in use; skin 1 is put in use"},
        {"no skin owned at all: the first skin",
         R"([{"Id":4,"Cost":9,"Status":-1},{"Id":5,"Cost":9,"Status":-1}])",
         {4, 5},
         {I, L},
         "skin 4 is put in use"},
        {"several in use: the first stays",
         R"([{"Id":0,"Cost":0,"Status":0},{"Id":1,"Cost":5,"Status":1},{"Id":2,"Cost":5,"Status":1}])",
         {0, 1, 2},
         {U, I, U},
         "2 skins are marked in use; skin 1 stays in use"},
        {"the skin in use has no picture: left out, another put in use",
         R"([{"Id":42,"Cost":0,"Status":1},{"Id":3,"Cost":5,"Status":-1}])",
         {3},
         {I},
         "skin 42 has no picture Skin/42; it is left out"},
        {"an entry without an Id and an unknown status",
         R"([{"Cost":5},{"Id":2,"Cost":5,"Status":7},{"Id":0,"Cost":0,"Status":1}])",
         {2, 0},
         {L, I},
         "skin 2 has no known Status; it starts locked"},
        {"a skin listed twice",
         R"([{"Id":1,"Cost":0,"Status":1},{"Id":1,"Cost":5,"Status":-1}])",
         {1},
         {I},
         "skin 1 is listed twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dataDir.clear();  // a new player each time
        // Has to be in place before Run, because the module reads the catalogue while loading.
        UseCatalogue(c.catalogue);
        SkinMod& skins = Run();
        EXPECT_EQ(Ids(skins), c.ids);
        EXPECT_EQ(Statuses(skins), c.statuses);
        // Every case leaves at least one usable skin, so one must always end up in use.
        EXPECT_NE(skins.UsingSkinId(), SkinMod::kNoSkin);
        EXPECT_TRUE(log.Contains(c.logged));
        // The picture is compared with the mended choice, so a background cannot show a skin that
        // was left out.
        EXPECT_EQ(Background("Shown")->SpritePath(), SkinMod::PicturePath(skins.UsingSkinId()));
    }
}

TEST_F(SkinModTest, NoCatalogueLeavesTheBackgroundsTheirOwnColour) {
    UseCatalogue("not json");
    SkinMod& skins = Run();
    EXPECT_TRUE(skins.GetAllSkinInfo().empty());
    EXPECT_EQ(skins.UsingSkinId(), SkinMod::kNoSkin);
    // Skin 0 has no special standing: without a catalogue entry it is refused like any unknown Id.
    EXPECT_FALSE(skins.UsingSkin(0));
    platform::Image* background = Background("Menu");
    EXPECT_FALSE(background->HasSprite()) << "a plain background, never a missing picture";
    EXPECT_TRUE(log.Contains("is not a list of skins"));
}

TEST_F(SkinModTest, SavedStatusesOverTheCatalogueWithStrangersIgnored) {
    // A saved skin the catalogue no longer has, one unreadable status, and skins 5..9 missing
    // (a save older than the catalogue).
    Store(R"({"0":{"Status":0},"2":{"Status":1},"3":{"Status":"x"},"4":{"Status":0},)"
          R"("77":{"Status":1}})");
    SkinMod& skins = Run();
    EXPECT_EQ(Ids(skins), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // Skin 0 is in use in the catalogue, but its saved 0 wins and makes it merely owned, which
    // leaves skin 2 as the only one in use. Skin 3 falls back to the catalogue's Lock because "x"
    // is no status, and skins 1 and 5 to 9 do so because nothing is saved for them. Skin 77 is
    // saved as in use too, yet it does not compete with skin 2.
    EXPECT_EQ(Statuses(skins), (std::vector<SkinStatus>{U, L, I, L, U, L, L, L, L, L}));
    EXPECT_EQ(skins.UsingSkinId(), 2);
    EXPECT_TRUE(log.Contains("the saved status of skin 3 cannot be read"));
}

}  // namespace
}  // namespace economy
