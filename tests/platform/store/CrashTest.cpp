// The store must survive the process being killed at any moment: every write it reported done
// is there afterwards, and the file passes SQLite's full check.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "TempFolder.h"
#include "platform/store/PlayerDatabase.h"

namespace platform {
namespace {

using testing::TempFolder;

std::string RecordFor(int index) {
    // Big enough to span pages, so a torn write would show.
    return R"({"index":)" + std::to_string(index) + R"(,"grid":")" +
           std::string(3000, static_cast<char>('a' + index % 26)) + "\"}";
}

[[noreturn]] void WriteUntilKilled(const std::string& folder, int reportFd) {
    auto database = PlayerDatabase::Open(folder, [](const std::string&) {});
    for (int index = 0; index < 1000000; ++index) {
        if (!database->Save("record" + std::to_string(index), RecordFor(index))) _exit(3);
        if (!database->SetString("last", std::to_string(index))) _exit(4);
        if (write(reportFd, &index, sizeof index) != sizeof index) _exit(5);
    }
    _exit(0);
}

std::string IntegrityCheck(const std::string& file) {
    sqlite3* database = nullptr;
    std::string answer = "cannot open";
    if (sqlite3_open_v2(file.c_str(), &database, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(database, "PRAGMA integrity_check", -1, &statement, nullptr) ==
                SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
            answer = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        sqlite3_finalize(statement);
    }
    sqlite3_close(database);
    return answer;
}

TEST(PlayerDatabaseCrash, KeepsEveryReportedWriteAfterKillNine) {
    TempFolder folder;
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeFds[0]);
        WriteUntilKilled(folder.Str(), pipeFds[1]);
    }
    close(pipeFds[1]);

    // Kill the writer somewhere in the middle of its loop, after enough commits.
    constexpr int kReportsBeforeKill = 60;
    int lastReported = -1;
    for (int reads = 0; reads < kReportsBeforeKill; ++reads) {
        pollfd waitFor{pipeFds[0], POLLIN, 0};
        ASSERT_EQ(poll(&waitFor, 1, 20000), 1) << "the writer stopped reporting";
        int index = -1;
        ASSERT_EQ(read(pipeFds[0], &index, sizeof index), static_cast<ssize_t>(sizeof index));
        ASSERT_EQ(index, lastReported + 1);
        lastReported = index;
    }
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer ended early";
    // Reports already in the pipe were written before the kill.
    int index = -1;
    while (read(pipeFds[0], &index, sizeof index) == static_cast<ssize_t>(sizeof index))
        lastReported = index;
    close(pipeFds[0]);

    const std::string file = (folder.Path() / PlayerDatabase::kFileName).string();
    EXPECT_EQ(IntegrityCheck(file), "ok");

    auto database = PlayerDatabase::Open(folder.Str());
    ASSERT_FALSE(database->IsInMemory());
    for (int i = 0; i <= lastReported; ++i)
        ASSERT_EQ(database->Load("record" + std::to_string(i)), RecordFor(i)) << "record " << i;
    // The write after the last report either happened whole or not at all.
    const auto next = database->Load("record" + std::to_string(lastReported + 1));
    if (next.has_value()) {
        EXPECT_EQ(*next, RecordFor(lastReported + 1));
    }
    const int last = std::stoi(database->GetString("last"));
    EXPECT_GE(last, lastReported);
    EXPECT_LE(last, lastReported + 1);
}

}  // namespace
}  // namespace platform
