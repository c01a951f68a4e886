// A damaged database is set aside, and every row that SQLite still reads from it goes into
// the fresh store: after the file lost its second half, after random bytes in its middle.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "StoreFixtures.h"
#include "TempFolder.h"
#include "platform/store/PlayerDatabase.h"

namespace platform {
namespace {

using testing::Logged;
using testing::LookUpInFile;
using testing::MovedAside;
using testing::ReadWholeFile;
using testing::TempFolder;
using testing::WriteWholeFile;

struct Rows {
    std::map<std::string, std::string> settings, saves;
};

constexpr const char* kGameRecords[] = {"DataController_setData", "DataController_statisticsData",
                                        "DataController_dailyChallengeData", "LevelProDict"};

// Fifty settings and three hundred records: the game's own first, as in a player's store,
// then the rest in a shuffled order, so that neighbouring keys lie on pages all over the file.
Rows MakeStore(const TempFolder& folder) {
    Rows rows;
    std::mt19937 random(7);
    auto database = PlayerDatabase::Open(folder.Str(), [](const std::string&) {});
    for (const char* key : kGameRecords) {
        rows.saves[key] = R"({"record":")" + std::string(key) + R"(","level":12})";
        EXPECT_TRUE(database->Save(key, rows.saves[key]));
    }
    std::vector<std::pair<bool, std::pair<std::string, std::string>>> order;
    for (int i = 0; i < 50; ++i)
        order.push_back(
            {true, {"setting" + std::to_string(random()), std::string(40, 'a' + i % 26)}});
    for (int i = 0; i < 296; ++i)
        order.push_back({false,
                         {"2026/" + std::to_string(100000 + i),
                          R"({"grid":")" + std::string(700, 'a' + i % 26) + R"("})"}});
    std::shuffle(order.begin(), order.end(), random);
    for (const auto& [isSetting, row] : order) {
        (isSetting ? rows.settings : rows.saves).insert(row);
        EXPECT_TRUE(isSetting ? database->SetString(row.first, row.second)
                              : database->Save(row.first, row.second));
    }
    return rows;
}

// What SQLite reads of each row, one lookup a row, from the damaged file.
Rows Readable(const std::string& file, const Rows& original) {
    Rows readable;
    for (const auto& [key, value] : original.settings)
        if (auto found = LookUpInFile(file, "settings", key)) readable.settings[key] = *found;
    for (const auto& [key, value] : original.saves)
        if (auto found = LookUpInFile(file, "saves", key)) readable.saves[key] = *found;
    return readable;
}

TEST(StoreSalvage, EveryRowThatStillReadsGoesIntoTheFreshStore) {
    struct Case {
        const char* name;
        void (*damage)(std::string& bytes);
        bool bytesChanged;  // else pages are only lost, and what is left is as written
    };
    const Case cases[] = {
        {"the second half lost", [](std::string& bytes) { bytes.resize(bytes.size() / 2); }, false},
        {"random bytes in the middle",
         [](std::string& bytes) {
             std::mt19937 random(11);
             const size_t from = bytes.size() / 2 - 6000;
             for (size_t i = from; i < from + 12000; ++i) bytes[i] = static_cast<char>(random());
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const Rows original = MakeStore(folder);
        const auto file = folder.Path() / PlayerDatabase::kFileName;
        std::string bytes = ReadWholeFile(file);
        ASSERT_GT(bytes.size(), 200000u);
        c.damage(bytes);
        WriteWholeFile(file, bytes);
        const Rows readable = Readable(file.string(), original);

        Logged log;
        auto database = PlayerDatabase::Open(folder.Str(), log.Sink());
        EXPECT_FALSE(database->IsInMemory());
        ASSERT_EQ(MovedAside(folder).size(), 1u);
        EXPECT_EQ(ReadWholeFile(MovedAside(folder)[0]), bytes);
        const auto settings = database->AllSettings();
        const auto saves = database->AllSaves();
        const std::map<std::string, std::string> recovered[] = {{settings.begin(), settings.end()},
                                                                {saves.begin(), saves.end()}};
        size_t recoveredOriginals = 0;
        for (int table = 0; table < 2; ++table) {
            const auto& originals = table == 0 ? original.settings : original.saves;
            const auto& read = table == 0 ? readable.settings : readable.saves;
            for (const auto& [key, value] : originals) {
                const auto got = recovered[table].find(key);
                const auto sqliteRead = read.find(key);
                // Whatever SQLite reads of a row, the fresh store has.
                if (sqliteRead != read.end()) {
                    EXPECT_TRUE(got != recovered[table].end() && got->second == sqliteRead->second)
                        << key;
                }
                if (got == recovered[table].end()) continue;
                ++recoveredOriginals;
                // Nothing is made up: a row is what was written, or what SQLite reads of it.
                if (c.bytesChanged && sqliteRead != read.end()) continue;
                EXPECT_EQ(got->second, value) << key;
            }
        }
        const size_t sqliteReads = readable.settings.size() + readable.saves.size();
        const size_t total = settings.size() + saves.size();
        EXPECT_TRUE(log.Mentions("recovered " + std::to_string(total) + " rows")) << total;
        // Rows on whole pages that SQLite's own way down no longer reaches are saved too.
        EXPECT_GT(recoveredOriginals, sqliteReads);
        EXPECT_LT(recoveredOriginals, original.settings.size() + original.saves.size());
        // Only pages were lost: every row recovered is one that was written.
        if (!c.bytesChanged) {
            EXPECT_EQ(total, recoveredOriginals);
        }
    }
}

}  // namespace
}  // namespace platform
