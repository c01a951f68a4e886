// The SQLite side of the player database; private to the store part.
#pragma once

#include <sqlite3.h>

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/LogSink.h"
#include "platform/store/PlayerDatabase.h"

namespace platform {

// One prepared statement, reused for every call; values are always bound, never spliced in.
class PreparedStatement {
  public:
    PreparedStatement() = default;
    ~PreparedStatement() { sqlite3_finalize(statement_); }
    PreparedStatement(const PreparedStatement&) = delete;
    PreparedStatement& operator=(const PreparedStatement&) = delete;

    bool Prepare(sqlite3* database, std::string_view sql);
    // Binds the texts to ?1, ?2, ... and steps once. The result stays readable until Finish.
    int Start(std::initializer_list<std::string_view> texts);
    int Step() { return sqlite3_step(statement_); }
    std::string ColumnText(int column) const;
    void Finish();

  private:
    sqlite3_stmt* statement_ = nullptr;
};

// Closes the connection; declared before the statements so they are finalized first.
struct DatabaseHandle {
    DatabaseHandle() = default;
    ~DatabaseHandle() { sqlite3_close(raw); }
    DatabaseHandle(const DatabaseHandle&) = delete;
    DatabaseHandle& operator=(const DatabaseHandle&) = delete;
    sqlite3* raw = nullptr;
};

struct PlayerDatabase::Connection {
    DatabaseHandle handle;
    sqlite3* database = nullptr;  // handle.raw, for brevity
    std::string filePath;         // empty for a database in memory
    LogSink log;

    PreparedStatement setSetting, getSetting, hasSetting, deleteSetting, allSettings;
    PreparedStatement saveRecord, loadRecord, hasRecord, deleteRecord, allRecords;

    // A write statement run to its end; logs and returns false when SQLite refused it.
    bool Write(PreparedStatement& statement, std::initializer_list<std::string_view> texts,
               const char* what);
    // `failed` (when given) tells a refused read from a key with no row.
    std::optional<std::string> ReadText(PreparedStatement& statement, std::string_view key,
                                        const char* what, bool* failed = nullptr);
    bool ReadExists(PreparedStatement& statement, std::string_view key, const char* what);
    std::vector<std::pair<std::string, std::string>> ReadAll(PreparedStatement& statement,
                                                             const char* what);
    std::string LastError() const;
};

struct OpenFailure {
    std::string message;
    bool busy = false;  // another process holds the database: not a reason to move it aside
};

// Opens `path` (":memory:" for a database in memory), sets the journal and sync modes, makes
// the tables, checks the file and prepares every statement.
std::unique_ptr<PlayerDatabase::Connection> OpenConnection(const std::string& path,
                                                           OpenFailure& failure,
                                                           const LogSink& log);

}  // namespace platform
