#include "platform/store/PlayerDatabase.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>

#include "DiskFaults.h"
#include "TempFolder.h"

namespace platform {
namespace {

using testing::TempFolder;

// Asks SQLite directly, over a connection of its own, what the game's connection left behind.
std::string AskSqlite(const std::string& file, const char* sql) {
    sqlite3* database = nullptr;
    std::string answer;
    if (sqlite3_open_v2(file.c_str(), &database, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(database, sql, -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
            answer = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        sqlite3_finalize(statement);
    }
    sqlite3_close(database);
    return answer;
}

TEST(PlayerDatabase, SettingsSetGetHasAndDelete) {
    auto database = PlayerDatabase::OpenInMemory();
    EXPECT_EQ(database->GetString("missing"), "");
    EXPECT_FALSE(database->HasKey("missing"));

    ASSERT_TRUE(database->SetString("is_do_tutorial", "1"));
    ASSERT_TRUE(database->SetString("Is_do_tutorial", "2"));
    EXPECT_EQ(database->GetString("is_do_tutorial"), "1");
    EXPECT_EQ(database->GetString("Is_do_tutorial"), "2");

    ASSERT_TRUE(database->SetString("is_do_tutorial", "replaced"));
    EXPECT_EQ(database->GetString("is_do_tutorial"), "replaced");

    // An empty value is an entry all the same.
    ASSERT_TRUE(database->SetString("empty", ""));
    EXPECT_TRUE(database->HasKey("empty"));

    // Keys and values are bytes: quotes, zero bytes and CJK text go through unchanged.
    using namespace std::string_literals;
    const std::string odd = "it's \"x\"; DROP TABLE settings;--\0語"s;
    ASSERT_TRUE(database->SetString(odd, odd));
    EXPECT_EQ(database->GetString(odd), odd);

    ASSERT_TRUE(database->DeleteKey("is_do_tutorial"));
    EXPECT_FALSE(database->HasKey("is_do_tutorial"));
    EXPECT_TRUE(database->DeleteKey("never-there"));
    EXPECT_EQ(database->AllSettings().size(), 3u);
}

TEST(PlayerDatabase, SavesExistSaveLoadAndDelete) {
    auto database = PlayerDatabase::OpenInMemory();
    EXPECT_FALSE(database->Exists("_justNow_game_data"));
    EXPECT_FALSE(database->Load("_justNow_game_data").has_value());

    ASSERT_TRUE(database->Save("_justNow_game_data", R"({"side":5})"));
    ASSERT_TRUE(database->Save("2026/12/23", R"({"side":10})"));
    EXPECT_TRUE(database->Exists("_justNow_game_data"));
    EXPECT_EQ(database->Load("_justNow_game_data"), R"({"side":5})");

    ASSERT_TRUE(database->Save("_justNow_game_data", R"({"side":15})"));
    EXPECT_EQ(database->Load("_justNow_game_data"), R"({"side":15})");

    // The two tables are separate name spaces.
    EXPECT_FALSE(database->HasKey("_justNow_game_data"));

    ASSERT_TRUE(database->Delete("_justNow_game_data"));
    EXPECT_FALSE(database->Exists("_justNow_game_data"));
    const auto all = database->AllSaves();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].first, "2026/12/23");
}

TEST(PlayerDatabase, ReadTellsARefusedReadFromAMissingRecord) {
    TempFolder folder;
    auto database = PlayerDatabase::Open(folder.Str());
    ASSERT_TRUE(database->Save("DataController_setData", "{}"));
    SaveStore::ReadResult found = database->Read("DataController_setData");
    EXPECT_EQ(found.text, "{}");
    EXPECT_FALSE(found.failed);
    SaveStore::ReadResult missing = database->Read("nothing here");
    EXPECT_FALSE(missing.text);
    EXPECT_FALSE(missing.failed);

    // Another program takes the table away under the game's connection: the read is refused,
    // which is not the same as the record being absent.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(database->FilePath().c_str(), &other), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(other, "DROP TABLE saves", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    SaveStore::ReadResult refused = database->Read("DataController_setData");
    EXPECT_FALSE(refused.text);
    EXPECT_TRUE(refused.failed);
}

TEST(PlayerDatabase, KeepsEverythingAcrossRunsInAWalJournal) {
    TempFolder folder;
    {
        auto database = PlayerDatabase::Open(folder.Str());
        ASSERT_FALSE(database->IsInMemory());
        ASSERT_TRUE(database->SetString("volume", "0.5"));
        ASSERT_TRUE(database->Save("LevelProDict", "{}"));
        EXPECT_EQ(AskSqlite(database->FilePath(), "PRAGMA journal_mode"), "wal");
    }
    auto database = PlayerDatabase::Open(folder.Str());
    EXPECT_EQ(database->GetString("volume"), "0.5");
    EXPECT_FALSE(PlayerDatabase::Open((folder.Path() / "new" / "deeper").string())->IsInMemory());
    EXPECT_EQ(database->Load("LevelProDict"), "{}");
    EXPECT_EQ(database->FilePath(), (folder.Path() / PlayerDatabase::kFileName).string());
}

// A new player's store is made and written without waiting for the disk (the start-up's
// first frame waits for nothing), an existing one waits once; from SyncEveryWrite on, what came
// before is put on the disk and every commit waits, in a new store and in one opened again.
TEST(PlayerDatabase, WaitsForTheDiskOnlyFromSyncEveryWriteOn) {
    TempFolder folder;
    for (const bool fresh : {true, false}) {
        SCOPED_TRACE(fresh ? "a new store" : "a store opened again");
        testing::DiskFaults disk(folder.Str());
        {
            auto database = PlayerDatabase::Open(folder.Str());
            ASSERT_FALSE(database->IsInMemory());
            ASSERT_TRUE(database->SetString("volume", "0.5"));
            ASSERT_TRUE(database->Save("LevelProDict", "{}"));
            // A store opened again waits once, for its new write-ahead log's header.
            EXPECT_EQ(disk.Syncs(), fresh ? 0 : 1);
            database->SyncEveryWrite();
            const int afterTheSwitch = disk.Syncs();
            EXPECT_GT(afterTheSwitch, 0) << "the earlier commits are put on the disk";
            ASSERT_TRUE(database->Save("LevelProDict", "{\"1\":2}"));
            EXPECT_GT(disk.Syncs(), afterTheSwitch) << "a commit after it waits for the disk";
        }
        auto reopened = PlayerDatabase::Open(folder.Str());
        EXPECT_EQ(reopened->Load("LevelProDict"), "{\"1\":2}");
        EXPECT_EQ(AskSqlite(reopened->FilePath(), "PRAGMA quick_check"), "ok");
    }
}

TEST(PlayerDatabase, CheckpointEmptiesTheWriteAheadLog) {
    TempFolder folder;
    auto database = PlayerDatabase::Open(folder.Str());
    const auto wal = folder.Path() / (std::string(PlayerDatabase::kFileName) + "-wal");
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(database->Save("k" + std::to_string(i), "{}"));
    ASSERT_GT(std::filesystem::file_size(wal), 0u);
    database->Checkpoint();
    EXPECT_EQ(std::filesystem::file_size(wal), 0u);
    // Another connection sees the records in the main file.
    EXPECT_EQ(AskSqlite(database->FilePath(), "SELECT count(*) FROM saves"), "20");
}

}  // namespace
}  // namespace platform
