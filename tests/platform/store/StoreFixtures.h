// What the store's tests share: the log lines a store wrote, the stores it set aside, and a
// look at a database file over a connection of the test's own.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "platform/LogSink.h"
#include "platform/store/PlayerDatabase.h"

namespace platform::testing {

struct Logged {
    std::vector<std::string> lines;
    LogSink Sink() {
        return [this](const std::string& line) { lines.push_back(line); };
    }
    bool Mentions(const std::string& part) const {
        for (const std::string& line : lines)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
};

// Every file the store set aside in the folder (a database and its journals each count).
inline std::vector<std::filesystem::path> MovedAside(const TempFolder& folder) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        if (entry.path().filename().string().starts_with(std::string(PlayerDatabase::kFileName) +
                                                         ".corrupt-"))
            found.push_back(entry.path());
    return found;
}

// Runs statements on a connection of the test's own; false (with SQLite's message in the
// failure) when SQLite refused.
inline ::testing::AssertionResult RunSql(sqlite3* database, const std::string& sql) {
    char* message = nullptr;
    if (sqlite3_exec(database, sql.c_str(), nullptr, nullptr, &message) == SQLITE_OK)
        return ::testing::AssertionSuccess();
    auto failure = ::testing::AssertionFailure() << sql << ": " << (message ? message : "?");
    sqlite3_free(message);
    return failure;
}

// One row's value read straight from a file alone (its log not applied, a header that claims
// more pages than the file has overlooked): none when the row is missing or SQLite cannot
// read it.
inline std::optional<std::string> LookUpInFile(const std::string& file, const char* table,
                                               const std::string& key) {
    sqlite3* database = nullptr;
    std::optional<std::string> value;
    const std::string uri = "file:" + file + "?immutable=1";
    if (sqlite3_open_v2(uri.c_str(), &database, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) ==
            SQLITE_OK &&
        sqlite3_exec(database, "PRAGMA writable_schema = ON", nullptr, nullptr, nullptr) ==
            SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        const std::string sql = std::string("SELECT value FROM ") + table + " WHERE key = ?1";
        if (sqlite3_prepare_v2(database, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()),
                              SQLITE_TRANSIENT);
            if (sqlite3_step(statement) == SQLITE_ROW)
                value.emplace(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)),
                              sqlite3_column_bytes(statement, 0));
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(database);
    return value;
}

}  // namespace platform::testing
