// A write-ahead log beside the player's database that is not its own (another database's,
// left by a copy or a sync tool) is never applied to the player's file: the file is set aside
// with the log byte for byte as they were, and the player's rows go on in the fresh store. The
// store's own log, after a crash, is applied as before.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "StoreFixtures.h"
#include "TempFolder.h"
#include "platform/store/PlayerDatabase.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using testing::Logged;
using testing::MovedAside;
using testing::ReadWholeFile;
using testing::RunSql;
using testing::TempFolder;

constexpr const char* kSetData = "DataController_setData";
constexpr const char* kPlayersSetData = R"({"curMaxLevel":120})";

// The player's store, closed cleanly: everything is in the database file, no log beside it.
void MakePlayersStore(const TempFolder& folder) {
    auto database = PlayerDatabase::Open(folder.Str(), [](const std::string&) {});
    ASSERT_TRUE(database->SetString("volume", "0.5"));
    ASSERT_TRUE(database->Save(kSetData, kPlayersSetData));
    ASSERT_TRUE(database->Save("2026/12/23", R"({"side":10})"));
}

TEST(StrayJournal, AnotherDatabasesLogIsSetAsideWithThePlayersFileAndItsRowsSurvive) {
    struct Case {
        const char* name;
        const char* otherDatabase;  // made in WAL mode and held open, so its log stays whole
    };
    const Case cases[] = {
        {"a database of another shape",
         "CREATE TABLE t (x); INSERT INTO t SELECT randomblob(3000) FROM "
         "(WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40) "
         "SELECT i FROM n)"},
        // The same shape, whole and readable: only its number tells it from the player's.
        {"another player's store",
         "PRAGMA user_version = 4242;"
         "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) "
         "WITHOUT ROWID;"
         "CREATE TABLE saves (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) WITHOUT ROWID;"
         "INSERT INTO settings VALUES ('volume', '0.9'), ('other', '1');"
         "INSERT INTO saves VALUES ('DataController_setData', '{\"curMaxLevel\":3}')"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        MakePlayersStore(folder);
        const fs::path file = folder.Path() / PlayerDatabase::kFileName;
        const std::string playersBytes = ReadWholeFile(file);

        TempFolder elsewhere;
        const std::string otherFile = (elsewhere.Path() / "other.sqlite").string();
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(otherFile.c_str(), &other), SQLITE_OK);
        ASSERT_TRUE(RunSql(other, std::string("PRAGMA journal_mode=WAL;") + c.otherDatabase));
        fs::copy_file(otherFile + "-wal", file.string() + "-wal");
        sqlite3_close(other);
        const std::string strayBytes = ReadWholeFile(file.string() + "-wal");
        ASSERT_GT(strayBytes.size(), 0u);

        Logged log;
        auto database = PlayerDatabase::Open(folder.Str(), log.Sink());
        EXPECT_FALSE(database->IsInMemory());
        EXPECT_EQ(database->Problem(), SaveProblem::None);
        EXPECT_EQ(database->GetString("volume"), "0.5");
        EXPECT_EQ(database->Load(kSetData), kPlayersSetData);
        EXPECT_EQ(database->Load("2026/12/23"), R"({"side":10})");
        EXPECT_FALSE(database->HasKey("other"));
        EXPECT_TRUE(log.Mentions("recovered 3 rows")) << log.lines.size();

        // The set-aside pair is the player's file and the stray log, untouched.
        const auto aside = MovedAside(folder);
        ASSERT_EQ(aside.size(), 2u);
        const fs::path asideFile = aside[0].string().ends_with("-wal") ? aside[1] : aside[0];
        EXPECT_EQ(ReadWholeFile(asideFile), playersBytes);
        EXPECT_EQ(ReadWholeFile(asideFile.string() + "-wal"), strayBytes);
        // The fresh store took up no log of the old one.
        database.reset();
        EXPECT_EQ(PlayerDatabase::Open(folder.Str(), log.Sink())->Load(kSetData), kPlayersSetData);
    }
}

TEST(StrayJournal, ALogWithoutItsDatabaseIsSetAsideNotTakenUp) {
    TempFolder elsewhere;
    const std::string otherFile = (elsewhere.Path() / "other.sqlite").string();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(otherFile.c_str(), &other), SQLITE_OK);
    ASSERT_TRUE(RunSql(other,
                       "PRAGMA journal_mode=WAL; CREATE TABLE settings (x); "
                       "INSERT INTO settings VALUES (1)"));
    TempFolder folder;
    const fs::path stray = folder.Path() / (std::string(PlayerDatabase::kFileName) + "-wal");
    fs::copy_file(otherFile + "-wal", stray);
    sqlite3_close(other);
    const std::string strayBytes = ReadWholeFile(stray);

    Logged log;
    auto database = PlayerDatabase::Open(folder.Str(), log.Sink());
    EXPECT_FALSE(database->IsInMemory());
    EXPECT_TRUE(database->SetString("k", "v"));
    const auto aside = MovedAside(folder);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadWholeFile(aside[0]), strayBytes);
    EXPECT_TRUE(log.Mentions("without its database"));
}

TEST(StrayJournal, TheStoresOwnLogAfterACrashIsApplied) {
    TempFolder running;
    auto database = PlayerDatabase::Open(running.Str(), [](const std::string&) {});
    ASSERT_TRUE(database->Save(kSetData, kPlayersSetData));
    database->Checkpoint();
    // Written after the checkpoint: only in the log.
    ASSERT_TRUE(database->SetString("volume", "0.25"));
    ASSERT_TRUE(database->Save(kSetData, R"({"curMaxLevel":121})"));

    // The files as a crash would leave them.
    TempFolder crashed;
    const std::string name = PlayerDatabase::kFileName;
    for (const std::string& part : {name, name + "-wal"})
        fs::copy_file(running.Path() / part, crashed.Path() / part);
    ASSERT_GT(fs::file_size(crashed.Path() / (name + "-wal")), 0u);

    Logged log;
    auto reopened = PlayerDatabase::Open(crashed.Str(), log.Sink());
    EXPECT_FALSE(reopened->IsInMemory());
    EXPECT_TRUE(MovedAside(crashed).empty()) << (log.lines.empty() ? "" : log.lines[0]);
    EXPECT_EQ(reopened->GetString("volume"), "0.25");
    EXPECT_EQ(reopened->Load(kSetData), R"({"curMaxLevel":121})");
}

}  // namespace
}  // namespace platform
