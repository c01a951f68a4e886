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
#include "platform/store/SaveProblem.h"

namespace platform {

using StoreRows = std::vector<std::pair<std::string, std::string>>;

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

// What a failed SQLite call means for the player's file.
struct OpenFailure {
    std::string message;
    // SQLite found the file damaged, not a database, or a database of another shape: the only
    // reason to set it aside. Everything else is a passing problem and keeps the file.
    bool damaged = false;
    SaveProblem problem = SaveProblem::None;

    // Takes the failure from the connection's last error (`code` is the call's result).
    void Take(sqlite3* database, int code);
    // A failure outside SQLite (copying, renaming), from the system's error number.
    void TakeSystem(int systemError, std::string text);
};

// The passing problem behind an error number of the system.
SaveProblem ProblemOfSystemError(int systemError);

struct PlayerDatabase::Connection {
    DatabaseHandle handle;
    sqlite3* database = nullptr;  // handle.raw, for brevity
    std::string filePath;         // empty for a database in memory
    LogSink log;

    PreparedStatement setSetting, getSetting, hasSetting, deleteSetting, allSettings;
    PreparedStatement saveRecord, loadRecord, hasRecord, deleteRecord, allRecords;

    // A write statement run to its end; SQLITE_DONE when it was done, else SQLite's code
    // (LastError says why). Nothing is logged: the caller knows what a failure means.
    int Write(PreparedStatement& statement, std::initializer_list<std::string_view> texts);
    // `failed` (when given) tells a refused read from a key with no row.
    std::optional<std::string> ReadText(PreparedStatement& statement, std::string_view key,
                                        const char* what, bool* failed = nullptr);
    bool ReadExists(PreparedStatement& statement, std::string_view key, const char* what);
    // Every row; `complete` (when given) is false when the listing stopped at an error.
    StoreRows ReadAll(PreparedStatement& statement, const char* what, bool* complete = nullptr);
    // Both tables in one transaction: with `replace` their rows become exactly these, else
    // only keys the tables lack are added. False (nothing changed, `failure` says why) when
    // SQLite refused.
    bool PutRows(const StoreRows& settings, const StoreRows& saves, bool replace,
                 OpenFailure& failure);
    std::string LastError() const;
    // Every later commit waits for the disk; the earlier ones are put on it now.
    void SyncEveryCommit();
};

// Each database file of the store carries a random number of its own in the header field
// user_version, set when the file is made. The header is on the first page, which a
// write-ahead log of a database made since its last checkpoint holds: a log whose first page
// names another number is another database's.
inline constexpr const char* kIdentityPragma = "PRAGMA user_version";

// Opens `path` (":memory:" for a database in memory) for reading and writing, sets the journal
// and sync modes, makes the tables, checks the file and prepares every statement. `patient`
// waits a while for another process's lock; a retry during play does not stall the frame.
std::unique_ptr<PlayerDatabase::Connection> OpenConnection(const std::string& path,
                                                           OpenFailure& failure, const LogSink& log,
                                                           bool patient = true);

}  // namespace platform
