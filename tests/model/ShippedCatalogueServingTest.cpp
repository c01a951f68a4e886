// The level catalogue over the committed assets: every tier, level and day is served as a
// sound record and builds a game, and the loader finds nothing to complain about.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "model/GameDataCheck.h"
#include "model/StaticData.h"
#include "model/data/LevelCatalogue.h"

namespace model {
namespace {

// Serves the catalogue from the asset folder compiled in as NONOGRAM_TEST_ASSETS. The catalogue
// asks for paths without an extension, so ".json" is added here. A file that cannot be opened
// gives nullopt, whereas an empty one gives an empty string.
class AssetFiles : public CatalogueSource {
  public:
    std::optional<std::string> ReadText(const std::string& path) override {
        std::ifstream in(std::string(NONOGRAM_TEST_ASSETS) + "/" + path + ".json");
        if (!in) return std::nullopt;
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

// The catalogue made by Make keeps a pointer to files and a callback that writes to logged, so it
// must not outlive the fixture. GoogleTest builds a new fixture for each test, so logged starts
// out empty.
class ShippedCatalogueServing : public testing::Test {
  protected:
    LevelCatalogue Make() {
        CatalogueServices services;
        services.source = &files;
        services.log = [this](const std::string& line) { logged.push_back(line); };
        return LevelCatalogue(services);
    }
    AssetFiles files;
    std::vector<std::string> logged;
};

TEST_F(ShippedCatalogueServing, EveryTierEntryBuildsASoundGame) {
    LevelCatalogue catalogue = Make();
    for (GameType tier :
         {GameType::Begin, GameType::Easy, GameType::Mid, GameType::Hard, GameType::Expert}) {
        const LevelAsset* asset = catalogue.GetLevelAsset(tier);
        ASSERT_NE(asset, nullptr) << GameTypeName(tier);
        // The highest regular index plus one is the least number of entries a tier must have.
        // Further entries are allowed, and the loop below checks those too.
        const int practice = StaticData::gameMode_maxNum().at(tier) + 1;
        ASSERT_GE(static_cast<int>(asset->LevelAssets.size()), practice);
        for (int id = 0; id < static_cast<int>(asset->LevelAssets.size()); ++id) {
            const auto game = catalogue.BuildFixedGame(tier, id);
            ASSERT_TRUE(game) << GameTypeName(tier) << " " << id;
            EXPECT_EQ(CheckGameData(*game), "") << GameTypeName(tier) << " " << id;
        }
    }
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(logged.empty()) << logged.front();
}

TEST_F(ShippedCatalogueServing, FourHundredLevelsWithPicturesAndNames) {
    LevelCatalogue catalogue = Make();
    // Level numbers start at 1, unlike the entry ids of a tier, which start at 0.
    for (int levelno = 1; levelno <= 400; ++levelno) {
        const auto level = catalogue.GetLevelInfo(levelno);
        ASSERT_TRUE(level) << levelno;
        EXPECT_TRUE(IsTier(level->_gameType)) << levelno;
        EXPECT_NE(catalogue.GetLevelSpriteName(levelno), "") << levelno;
        EXPECT_NE(catalogue.GetLevelName(levelno), "") << levelno;
        const auto game = catalogue.BuildSequenceGame(*level);
        ASSERT_TRUE(game);
        EXPECT_EQ(game->_size, SideLength(level->_gameType));
    }
    EXPECT_TRUE(logged.empty()) << logged.front();
}

TEST_F(ShippedCatalogueServing, EveryDayOfEveryMonth) {
    LevelCatalogue catalogue = Make();
    // February has 29 days although 2027 is not a leap year, so the game for 2/29 is requested as
    // well and must be served.
    const int days[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int month = 1; month <= 12; ++month) {
        for (int day = 1; day <= days[month - 1]; ++day) {
            const auto game = catalogue.BuildDailyGame({2027, month, day});
            ASSERT_TRUE(game) << month << "/" << day;
            EXPECT_EQ(CheckGameData(*game), "");
        }
    }
    EXPECT_TRUE(logged.empty()) << logged.front();
}

}  // namespace
}  // namespace model
