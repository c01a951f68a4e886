// One running copy per data folder: the lock is refused while held (flock also conflicts
// between two opens in one process, which stands in for the second copy here), names the
// folder, and is free again once its holder lets go. Two real processes: tests/e2e.
#include "platform/store/DataFolderLock.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "TempFolder.h"

namespace platform {
namespace {

using testing::TempFolder;

TEST(DataFolderLockTest, ASecondHolderIsRefusedUntilTheFirstLetsGo) {
    TempFolder folder;
    std::string why;
    std::unique_ptr<DataFolderLock> first = DataFolderLock::Take(folder.Str(), why);
    ASSERT_NE(first, nullptr) << why;
    EXPECT_TRUE(first->Held());
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / DataFolderLock::kFileName));

    EXPECT_EQ(DataFolderLock::Take(folder.Str(), why), nullptr);
    EXPECT_NE(why.find("another copy of the game is already running"), std::string::npos) << why;
    EXPECT_NE(why.find(folder.Str()), std::string::npos) << why;

    first.reset();
    why.clear();
    std::unique_ptr<DataFolderLock> again = DataFolderLock::Take(folder.Str(), why);
    ASSERT_NE(again, nullptr) << why;
    EXPECT_TRUE(again->Held());
}

TEST(DataFolderLockTest, OtherFoldersAreNotHeldAgainstEachOther) {
    TempFolder one, two;
    std::string why;
    const auto first = DataFolderLock::Take(one.Str(), why);
    const auto second = DataFolderLock::Take(two.Str(), why);
    EXPECT_NE(first, nullptr);
    EXPECT_NE(second, nullptr) << why;
}

TEST(DataFolderLockTest, AFolderWithoutRoomForTheLockFileRunsUnlockedWithALogLine) {
    TempFolder folder;
    std::string logged, why;
    // A lock file path that is a folder cannot be opened for writing, even by root.
    std::filesystem::create_directory(folder.Path() / DataFolderLock::kFileName);
    const auto lock = DataFolderLock::Take(folder.Str(), why,
                                           [&logged](const std::string& line) { logged += line; });
    ASSERT_NE(lock, nullptr);
    EXPECT_FALSE(lock->Held());
    EXPECT_NE(logged.find("cannot make the lock file"), std::string::npos) << logged;
}

}  // namespace
}  // namespace platform
