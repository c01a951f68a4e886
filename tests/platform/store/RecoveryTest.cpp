/*
 * Puts something unusable where the store expects its database or its folder, opens the store on
 * it and checks what became of both. Each test builds the bad state by hand, calls
 * PlayerDatabase::Open, then looks at IsInMemory and, in most cases, at what MovedAside finds. A
 * bad file or directory costs only its place: a fresh store on disk takes over. Only an unusable
 * folder leads to the in-memory store, and writes must succeed in every case.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>

#include "StoreFixtures.h"
#include "TempFolder.h"
#include "platform/store/PlayerDatabase.h"

namespace platform {
namespace {

using testing::Logged;
using testing::MovedAside;
using testing::ReadWholeFile;
using testing::TempFolder;
using testing::WriteWholeFile;

TEST(PlayerDatabaseRecovery, MovesAFileThatIsNotADatabaseAsideAndStartsFresh) {
    TempFolder folder;
    const auto file = folder.Path() / PlayerDatabase::kFileName;
    // These bytes lack the header string every SQLite file starts with, so SQLite cannot take the
    // file for a database.
    const std::string garbage(4096, 'x');
    WriteWholeFile(file, garbage);

    Logged log;
    auto database = PlayerDatabase::Open(folder.Str(), log.Sink());
    ASSERT_FALSE(database->IsInMemory());
    EXPECT_TRUE(database->SetString("k", "v"));
    EXPECT_TRUE(log.Mentions("moved the unreadable database aside"));

    const auto moved = MovedAside(folder);
    ASSERT_EQ(moved.size(), 1u);
    // Nothing of the player's is deleted: the old bytes are kept for a later look.
    EXPECT_EQ(ReadWholeFile(moved[0]), garbage);
    // Closing the first store before the next Open means that "v" can only come from the file.
    database.reset();
    EXPECT_EQ(PlayerDatabase::Open(folder.Str(), log.Sink())->GetString("k"), "v");
}

TEST(PlayerDatabaseRecovery, MovesADamagedDatabaseAside) {
    TempFolder folder;
    {
        auto database = PlayerDatabase::Open(folder.Str());
        // 200 values of 500 bytes make about 100,000 bytes, well over the 8192 that the size check
        // below asks for.
        for (int i = 0; i < 200; ++i)
            ASSERT_TRUE(
                database->Save("record" + std::to_string(i), std::string(500, 'a' + i % 26)));
        database->Checkpoint();
    }
    // Overwrite the pages after the first one: the header stays valid, the tree does not.
    const auto file = folder.Path() / PlayerDatabase::kFileName;
    std::string bytes = ReadWholeFile(file);
    ASSERT_GT(bytes.size(), 8192u);
    // Changes every seventh byte by a fixed rule, so each run has the same damage: offset 4096
    // gets 0, offset 4103 gets 0xD9.
    for (size_t i = 4096; i < bytes.size(); i += 7) bytes[i] = static_cast<char>(i * 31);
    WriteWholeFile(file, bytes);

    Logged log;
    auto database = PlayerDatabase::Open(folder.Str(), log.Sink());
    EXPECT_FALSE(database->IsInMemory());
    EXPECT_EQ(MovedAside(folder).size(), 1u);
    EXPECT_FALSE(database->Exists("record1"));
    EXPECT_TRUE(database->Save("after", "{}"));
}

TEST(PlayerDatabaseRecovery, MovesADatabaseOfAnotherShapeAside) {
    TempFolder folder;
    const auto file = (folder.Path() / PlayerDatabase::kFileName).string();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // A valid database with the store's table name but no key or value column, so only its shape
    // can rule it out.
    ASSERT_EQ(sqlite3_exec(other, "CREATE TABLE saves (x INTEGER)", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(other);

    Logged log;
    auto database = PlayerDatabase::Open(folder.Str(), log.Sink());
    EXPECT_FALSE(database->IsInMemory());
    EXPECT_EQ(MovedAside(folder).size(), 1u);
    EXPECT_TRUE(database->Save("k", "{}"));
}

TEST(PlayerDatabaseRecovery, TakesAnEmptyFileAsAnEmptyDatabase) {
    TempFolder folder;
    // SQLite itself treats a file of zero length as a new database, so there is nothing to set
    // aside.
    WriteWholeFile(folder.Path() / PlayerDatabase::kFileName, "");
    auto database = PlayerDatabase::Open(folder.Str());
    EXPECT_FALSE(database->IsInMemory());
    EXPECT_TRUE(MovedAside(folder).empty());
    EXPECT_TRUE(database->SetString("k", "v"));
}

TEST(PlayerDatabaseRecovery, ReplacesADirectoryInTheDatabasesPlace) {
    TempFolder folder;
    std::filesystem::create_directory(folder.Path() / PlayerDatabase::kFileName);
    Logged log;
    auto database = PlayerDatabase::Open(folder.Str(), log.Sink());
    EXPECT_FALSE(database->IsInMemory());
    // MovedAside goes by name alone, so the renamed directory counts as one entry.
    EXPECT_EQ(MovedAside(folder).size(), 1u);
    EXPECT_TRUE(database->SetString("k", "v"));
}

TEST(PlayerDatabaseRecovery, FallsBackToMemoryWhenTheFolderCannotBeUsed) {
    TempFolder folder;
    // A regular file where the folder should be: nothing can be created below it.
    WriteWholeFile(folder.Path() / "not-a-folder", "x");
    Logged log;
    auto database = PlayerDatabase::Open((folder.Path() / "not-a-folder").string(), log.Sink());
    EXPECT_TRUE(database->IsInMemory());
    EXPECT_TRUE(log.Mentions("in memory"));
    // The game still runs on it.
    EXPECT_TRUE(database->SetString("k", "v"));
    EXPECT_EQ(database->GetString("k"), "v");
    // Falling back must leave the file in the folder's place untouched.
    EXPECT_EQ(ReadWholeFile(folder.Path() / "not-a-folder"), "x");
}

}  // namespace
}  // namespace platform
