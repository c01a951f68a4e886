// Checks the committed catalogues, atlases and picture names against each other: what the
// game's loader and screens rely on, without any network or the generator's inputs.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <set>

#include "ShippedCatalogue.h"

namespace levelgen {
namespace {

// Holds the shipped assets to the rules that their lists, atlases and text tables share. The
// fixture reads the catalogue once, and the tests walk its practice, level and daily records
// without changing them. A record's gameType ties the files together: it indexes these names,
// which in turn give the atlas file and the prefix of the picture's text key. Clues and PNG sizes
// are worked out here from the raw data rather than taken from the records.
const char* const kTiers[5] = {"Begin", "Easy", "Mid", "Hard", "Expert"};
// Paths are built by appending "/Atlas/" and the like, so the value needs no slash at its end.
const std::string kAssets = NONOGRAM_TEST_ASSETS;

// Works out the clue of one line in a flat, row-by-row grid. Row i starts at i * n with stride 1,
// column i starts at i with stride n. Cells 1,1,0,1,0 give "2,1", and an empty line gives an empty
// string.
std::string LineClue(const std::vector<int>& blocks, int n, int start, int stride) {
    std::string clue;
    int run = 0;
    // One step past the end closes a run that reaches the edge. The i < n test comes first, so
    // that extra step does not read a cell.
    for (int i = 0; i <= n; ++i) {
        if (i < n && blocks[start + i * stride] == 1) {
            ++run;
        } else if (run > 0) {
            clue += (clue.empty() ? "" : ",") + std::to_string(run);
            run = 0;
        }
    }
    return clue;
}

// Width and height from a PNG's header chunk.
std::pair<int, int> PngSize(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    // A missing or short file, or one without the PNG letters, gives 0 x 0, which callers can tell
    // from a real page.
    if (!in || header[1] != 'P' || header[2] != 'N' || header[3] != 'G') return {0, 0};
    // PNG stores these numbers with the highest byte first: bytes 0, 0, 4, 0 make 1024. Width
    // starts at byte 16 and height at byte 20, after the signature and the chunk's length and
    // type.
    auto be = [&](int at) {
        return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3];
    };
    return {be(16), be(20)};
}

class ShippedCatalogues : public ::testing::Test {
  protected:
    // Runs once before the first test of the suite. The tests share the result, so none of them
    // may modify it.
    static void SetUpTestSuite() {
        catalogue_ = new ShippedCatalogue(ReadShippedCatalogue(kAssets));
    }
    static void TearDownTestSuite() {
        delete catalogue_;
        catalogue_ = nullptr;
    }
    static ShippedCatalogue* catalogue_;
};
ShippedCatalogue* ShippedCatalogues::catalogue_ = nullptr;

TEST_F(ShippedCatalogues, HaveTheCountsTheGameReads) {
    const std::size_t practice[5] = {10, 100, 100, 100, 100};
    for (int tier = 0; tier < 5; ++tier) EXPECT_EQ(catalogue_->tiers[tier].size(), practice[tier]);
    EXPECT_EQ(catalogue_->levels.size(), 400u);
    EXPECT_EQ(catalogue_->levelSprites.size(), 400u);
    // Each month holds 31 puzzles whatever its length in the calendar.
    for (const auto& month : catalogue_->daily) EXPECT_EQ(month.size(), 31u);
    // The lists add up: 410 practice puzzles, 400 levels and 12 * 31 = 372 daily ones make 1182.
    EXPECT_EQ(catalogue_->All().size(), 1182u);
}

TEST_F(ShippedCatalogues, EveryRecordIsWellFormedAndItsCluesMatchItsGrid) {
    for (const ShippedRecord& r : catalogue_->All()) {
        SCOPED_TRACE(r.file + " entry " + std::to_string(r.index));
        // These two stop the test on failure because the tier is used to look up the side right
        // after.
        ASSERT_GE(r.gameType, 0);
        ASSERT_LE(r.gameType, 4);
        const int n = TierSide(r.gameType);
        EXPECT_EQ(r.levelSize, n);
        EXPECT_GE(r.numX, 0);
        EXPECT_LE(r.numX, 10);
        // The sizes also have to hold before going on, since the clue loop below indexes the cells
        // and both clue lists without checking.
        ASSERT_EQ(r.blocks.size(), static_cast<std::size_t>(n * n));
        for (int cell : r.blocks) EXPECT_TRUE(cell == 0 || cell == 1);
        ASSERT_EQ(r.rowClues.size(), static_cast<std::size_t>(n));
        ASSERT_EQ(r.columnClues.size(), static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) {
            EXPECT_EQ(r.rowClues[i], LineClue(r.blocks, n, i * n, 1)) << "row " << i;
            EXPECT_EQ(r.columnClues[i], LineClue(r.blocks, n, i, n)) << "column " << i;
        }
    }
}

TEST_F(ShippedCatalogues, PracticeListsKeepTheirTierAndNumberPicturesFromOne) {
    for (int tier = 0; tier < 5; ++tier) {
        const auto& list = catalogue_->tiers[tier];
        for (std::size_t i = 0; i < list.size(); ++i) {
            EXPECT_EQ(list[i].gameType, tier) << kTiers[tier] << " " << i;
            // Picture numbers follow the position in the list, starting at 1, so reordering a
            // practice list means renumbering its pictures.
            EXPECT_EQ(list[i].textureId, static_cast<int>(i) + 1) << kTiers[tier] << " " << i;
            EXPECT_EQ(list[i].numX, 0);
        }
    }
}

TEST_F(ShippedCatalogues, EveryPuzzleHasAGridOfItsOwn) {
    // Only identical cells count as a repeat; a shifted or mirrored copy would pass. Grids of
    // different sides differ by length alone.
    std::set<std::vector<int>> grids;
    for (const ShippedRecord& r : catalogue_->All())
        EXPECT_TRUE(grids.insert(r.blocks).second)
            << r.file << " entry " << r.index << " repeats another puzzle's grid";
}

TEST_F(ShippedCatalogues, LevelsUseTheNonBeginTiersWithPreMarksFallingToNone) {
    const auto& levels = catalogue_->levels;
    std::set<int> tiers;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        tiers.insert(levels[i].gameType);
        if (i > 0) {
            // Pre-marks may stay level or drop from one level to the next but not rise. With the
            // checks below they go from at least 5 down to 0.
            EXPECT_LE(levels[i].numX, levels[i - 1].numX) << "level " << i + 1;
        }
    }
    // Comparing the whole set demands that each of the four tiers occurs and that tier 0 does not.
    EXPECT_EQ(tiers, (std::set<int>{1, 2, 3, 4}));
    EXPECT_GE(levels.front().numX, 5);
    EXPECT_EQ(levels.back().numX, 0);
    EXPECT_EQ(levels.front().gameType, 1);
    EXPECT_TRUE(levels.back().gameType == 3 || levels.back().gameType == 4);
    // Levels show pictures of their own: none of practice (1..100), none twice.
    std::set<std::pair<int, int>> pictures;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        EXPECT_EQ(catalogue_->levelSprites[i], std::to_string(i + 1));
        EXPECT_GT(levels[i].textureId, 100) << "level " << i + 1;
        // Picture numbers are counted per tier, so the pair is what identifies a picture: number
        // 101 in two tiers is two pictures.
        EXPECT_TRUE(pictures.insert({levels[i].gameType, levels[i].textureId}).second)
            << "level " << i + 1;
    }
}

TEST_F(ShippedCatalogues, EveryWeekOfTheDailyChallengeMixesTiersAndNoMonthRepeatsAPicture) {
    for (int month = 0; month < 12; ++month) {
        const auto& days = catalogue_->daily[month];
        // The set starts afresh for each month, so a picture may come back in another month.
        std::set<std::pair<int, int>> pictures;
        for (const ShippedRecord& day : days)
            EXPECT_TRUE(pictures.insert({day.gameType, day.textureId}).second)
                << "month " << month + 1 << " day " << day.index + 1 << " shows a picture again";
        // Weeks start on days 1, 8, 15 and 22. Days 29 to 31 do not fill a week and are left out
        // of the mix check.
        for (std::size_t start = 0; start + 7 <= days.size(); start += 7) {
            std::set<int> tiers;
            for (std::size_t d = start; d < start + 7; ++d) tiers.insert(days[d].gameType);
            EXPECT_GE(tiers.size(), 4u) << "month " << month + 1 << " from day " << start + 1;
        }
    }
}

TEST_F(ShippedCatalogues, EveryPictureIsInItsTiersAtlasAtFullSize) {
    for (int tier = 0; tier < 5; ++tier) {
        const std::string path = kAssets + "/Atlas/" + kTiers[tier] + ".json";
        const ShippedAtlas atlas = ReadShippedAtlas(path);
        const auto [width, height] = PngSize(kAssets + "/Atlas/" + atlas.texture);
        // A page that could not be read has width 0; stopping here avoids a misleading failure for
        // each sprite.
        ASSERT_GT(width, 0) << atlas.texture;
        for (const auto& [name, s] : atlas.sprites) {
            EXPECT_GE(s.w, 256) << path << " " << name;
            EXPECT_GE(s.h, 256) << path << " " << name;
            EXPECT_TRUE(s.x >= 0 && s.y >= 0 && s.x + s.w <= width && s.y + s.h <= height)
                << path << " " << name << " lies outside the page";
        }
        // The practice list goes in whatever tier its records claim, so a wrongly labelled one is
        // still looked up in this atlas.
        std::vector<ShippedRecord> uses = catalogue_->tiers[tier];
        for (const ShippedRecord& r : catalogue_->All())
            if (r.gameType == tier) uses.push_back(r);
        for (const ShippedRecord& r : uses)
            EXPECT_EQ(atlas.sprites.count(std::to_string(r.textureId)), 1u)
                << r.file << " entry " << r.index << " names picture " << r.textureId
                << " missing from " << path;
    }
    const ShippedAtlas previews = ReadShippedAtlas(kAssets + "/Atlas/LevelPreview.json");
    const auto [width, height] = PngSize(kAssets + "/Atlas/" + previews.texture);
    for (const std::string& name : catalogue_->levelSprites) {
        // The name has to be present before at() below, which would throw and end the test without
        // saying which preview is missing.
        ASSERT_EQ(previews.sprites.count(name), 1u) << "preview " << name;
        const AtlasSprite& s = previews.sprites.at(name);
        EXPECT_TRUE(s.x + s.w <= width && s.y + s.h <= height) << "preview " << name;
    }
}

TEST_F(ShippedCatalogues, EveryPictureHasANameInAllThreeLanguages) {
    const char* languages[3] = {"en", "zh", "zht"};
    std::map<std::string, std::string> english;
    for (const char* language : languages) {
        const auto table = ReadTextTable(kAssets + "/" + language + "/PictureText.json");
        for (int tier = 0; tier < 5; ++tier)
            for (std::size_t id = 1; id <= catalogue_->tiers[tier].size(); ++id) {
                // The key is the tier's name followed directly by the picture number, such as
                // Begin1.
                const std::string key = kTiers[tier] + std::to_string(id);
                ASSERT_EQ(table.count(key), 1u) << language << " " << key;
                EXPECT_FALSE(table.at(key).empty()) << language << " " << key;
            }
        // This pass also covers the pictures of levels and daily puzzles, whose numbers can lie
        // beyond the practice lists.
        for (const ShippedRecord& r : catalogue_->All()) {
            const std::string key = kTiers[r.gameType] + std::to_string(r.textureId);
            EXPECT_EQ(table.count(key), 1u) << language << " " << key;
        }
        // Kept for the repeat check after the loop. The assertion above has already ended the test
        // if a practice key is missing, so at() finds each one.
        if (std::string(language) == "en") english = table;
    }
    // The same subject twice in one practice list would show the same name twice.
    for (int tier = 0; tier < 5; ++tier) {
        // Names are compared within one tier only, so two tiers may show the same subject.
        std::set<std::string> names;
        for (std::size_t id = 1; id <= catalogue_->tiers[tier].size(); ++id)
            EXPECT_TRUE(names.insert(english.at(kTiers[tier] + std::to_string(id))).second)
                << kTiers[tier] << id << " repeats a subject";
    }
}

TEST(ShippedCredits, NameTheArtworkAndTheNamesWithTheirLicencesBesideThem) {
    std::ifstream credits(std::string(NONOGRAM_SOURCE_DIR) + "/docs/CREDITS.md");
    // If the credits cannot be opened the text is empty, and the searches below fail. The extra
    // parentheses keep this line from being parsed as a function declaration.
    const std::string text((std::istreambuf_iterator<char>(credits)), {});
    EXPECT_NE(text.find("Noto Emoji"), std::string::npos);
    EXPECT_NE(text.find("Apache"), std::string::npos);
    EXPECT_NE(text.find("CLDR"), std::string::npos);
    for (const char* licence :
         {"NotoEmoji-Apache-2.0.txt", "Unicode-CLDR-LICENSE.txt", "emoji-datasource-MIT.txt"}) {
        std::ifstream file(kAssets + "/licenses/" + licence);
        EXPECT_TRUE(file.good()) << licence;
        // Shipping the licence file is not enough: the credits have to mention it by its exact
        // file name.
        EXPECT_NE(text.find(licence), std::string::npos) << licence << " not named in the credits";
    }
}

}  // namespace
}  // namespace levelgen
