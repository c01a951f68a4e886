// Problems that pass (a full disk, a file the game may not open, another program's lock) never
// set the player's file aside: it stays as it was, the run goes on in memory, the store says
// why it cannot save, and a save moment after the problem is gone puts the run into the file.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <string>

#include "DiskFaults.h"
#include "StoreFixtures.h"
#include "TempFolder.h"
#include "platform/store/PlayerDatabase.h"

namespace platform {
namespace {

using testing::DiskFaults;
using testing::Logged;
using testing::MovedAside;
using testing::ReadWholeFile;
using testing::RunSql;
using testing::TempFolder;

constexpr const char* kSetData = "DataController_setData";
constexpr const char* kPlayersSetData = R"({"curMaxLevel":120})";

// Holds the database file with an exclusive lock, as another copy of the game that is
// writing would.
class Locker {
  public:
    void Lock(const std::string& file) {
        ASSERT_EQ(sqlite3_open(file.c_str(), &database_), SQLITE_OK);
        ASSERT_TRUE(RunSql(database_, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT"));
    }
    void Unlock() {
        sqlite3_close(database_);
        database_ = nullptr;
    }
    ~Locker() { Unlock(); }

  private:
    sqlite3* database_ = nullptr;
};

struct Case {
    const char* name;
    SaveProblem expected;
    bool faultAtStart;  // else the fault comes during play, before the run's first write
    // Whether the run reads the player's data: the file could be read, only not written.
    bool runReadsTheFile;
    std::function<void(DiskFaults&, Locker&, const std::string& file)> fault;
    std::function<void(DiskFaults&, Locker&)> mend;
};

TEST(PassingStoreProblems, KeepTheFileTellWhyAndSaveOnceTheyPass) {
    const Case cases[] = {
        {"a full disk at start-up", SaveProblem::DiskFull, true, true,
         [](DiskFaults& disk, Locker&, auto&) { disk.FillTheDisk(true); },
         [](DiskFaults& disk, Locker&) { disk.FillTheDisk(false); }},
        {"a full disk during play", SaveProblem::DiskFull, false, true,
         [](DiskFaults& disk, Locker&, auto&) { disk.FillTheDisk(true); },
         [](DiskFaults& disk, Locker&) { disk.FillTheDisk(false); }},
        {"a file the game may not open", SaveProblem::NoPermission, true, false,
         [](DiskFaults& disk, Locker&, auto&) { disk.RefuseOpens(true); },
         [](DiskFaults& disk, Locker&) { disk.RefuseOpens(false); }},
        {"a file another program holds locked", SaveProblem::Locked, true, false,
         [](DiskFaults&, Locker& locker, const std::string& file) { locker.Lock(file); },
         [](DiskFaults&, Locker& locker) { locker.Unlock(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string file = (folder.Path() / PlayerDatabase::kFileName).string();
        {
            auto database = PlayerDatabase::Open(folder.Str(), [](const std::string&) {});
            ASSERT_TRUE(database->SetString("volume", "0.5"));
            ASSERT_TRUE(database->Save(kSetData, kPlayersSetData));
        }
        const std::string playersBytes = ReadWholeFile(file);

        Logged log;
        DiskFaults disk(folder.Str());
        Locker locker;
        if (c.faultAtStart) c.fault(disk, locker, file);
        auto database = PlayerDatabase::Open(folder.Str(), log.Sink());
        if (!c.faultAtStart) c.fault(disk, locker, file);

        ASSERT_TRUE(database->SetString("coins", "50"));
        EXPECT_EQ(database->Problem(), c.expected);
        EXPECT_TRUE(database->IsInMemory());
        EXPECT_EQ(ReadWholeFile(file), playersBytes);
        EXPECT_TRUE(MovedAside(folder).empty());
        EXPECT_TRUE(log.Mentions("in memory")) << log.lines.front();
        EXPECT_EQ(database->GetString("coins"), "50");
        if (c.runReadsTheFile) {
            EXPECT_EQ(database->GetString("volume"), "0.5");
            EXPECT_EQ(database->Load(kSetData), kPlayersSetData);
        } else {
            // Not a missing record: one the run must not write over.
            EXPECT_TRUE(database->Read(kSetData).failed);
        }
        // A save moment while the problem lasts: still in memory, still telling why.
        ASSERT_TRUE(database->SetString("volume", "0.75"));
        EXPECT_EQ(database->Problem(), c.expected);
        EXPECT_TRUE(database->IsInMemory());

        c.mend(disk, locker);
        ASSERT_TRUE(database->SetString("after", "1"));
        EXPECT_EQ(database->Problem(), SaveProblem::None);
        EXPECT_FALSE(database->IsInMemory());
        EXPECT_EQ(database->FilePath(), file);
        database.reset();

        auto reopened = PlayerDatabase::Open(folder.Str(), log.Sink());
        EXPECT_EQ(reopened->Problem(), SaveProblem::None);
        EXPECT_EQ(reopened->GetString("coins"), "50");
        EXPECT_EQ(reopened->GetString("after"), "1");
        EXPECT_EQ(reopened->Load(kSetData), kPlayersSetData);
        // A run that never saw the player's value does not replace it.
        EXPECT_EQ(reopened->GetString("volume"), c.runReadsTheFile ? "0.75" : "0.5");
        EXPECT_TRUE(MovedAside(folder).empty());
    }
}

}  // namespace
}  // namespace platform
