#include "platform/store/SqliteConnection.h"

#include <cerrno>
#include <filesystem>

namespace platform {
namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) "
    "WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS saves (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) "
    "WITHOUT ROWID;";

// A second process (another copy of the game) may hold the write lock for a moment.
constexpr int kBusyTimeoutMs = 2000;

bool Execute(sqlite3* database, const char* sql, OpenFailure& failure) {
    const int code = sqlite3_exec(database, sql, nullptr, nullptr, nullptr);
    if (code == SQLITE_OK) return true;
    failure.Take(database, code);
    return false;
}

// The single-row, single-text answer of a pragma.
std::optional<std::string> PragmaText(sqlite3* database, std::string_view sql,
                                      OpenFailure& failure) {
    PreparedStatement statement;
    if (!statement.Prepare(database, sql)) {
        failure.Take(database, sqlite3_errcode(database));
        return std::nullopt;
    }
    const int code = statement.Start({});
    if (code != SQLITE_ROW) {
        failure.Take(database, code);
        return std::nullopt;
    }
    return statement.ColumnText(0);
}

}  // namespace

SaveProblem ProblemOfSystemError(int systemError) {
    switch (systemError) {
        case ENOSPC:
        case EDQUOT:
            return SaveProblem::DiskFull;
        case EACCES:
        case EPERM:
        case EROFS:
            return SaveProblem::NoPermission;
        default:
            return SaveProblem::IoError;
    }
}

void OpenFailure::Take(sqlite3* database, int code) {
    message = database != nullptr && sqlite3_errcode(database) == code ? sqlite3_errmsg(database)
                                                                       : sqlite3_errstr(code);
    const int systemError = database != nullptr ? sqlite3_system_errno(database) : 0;
    switch (code & 0xff) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            damaged = true;
            problem = SaveProblem::None;
            return;
        case SQLITE_FULL:
            problem = SaveProblem::DiskFull;
            break;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            problem = SaveProblem::Locked;
            break;
        case SQLITE_PERM:
        case SQLITE_READONLY:
        case SQLITE_AUTH:
            problem = SaveProblem::NoPermission;
            break;
        default:
            // Opening and I/O failures carry the system's reason (a full disk while the shared
            // memory file grows, a file another user owns).
            problem = ProblemOfSystemError(systemError);
            break;
    }
    damaged = false;
    if (systemError != 0) message += " (system error " + std::to_string(systemError) + ")";
}

void OpenFailure::TakeSystem(int systemError, std::string text) {
    message = std::move(text);
    damaged = false;
    problem = ProblemOfSystemError(systemError);
}

bool PreparedStatement::Prepare(sqlite3* database, std::string_view sql) {
    return sqlite3_prepare_v3(database, sql.data(), static_cast<int>(sql.size()),
                              SQLITE_PREPARE_PERSISTENT, &statement_, nullptr) == SQLITE_OK &&
           statement_ != nullptr;
}

int PreparedStatement::Start(std::initializer_list<std::string_view> texts) {
    int index = 1;
    for (std::string_view text : texts) {
        // SQLITE_TRANSIENT: SQLite copies the text, so the caller's buffer may go away.
        const int code = sqlite3_bind_text64(statement_, index++, text.data(), text.size(),
                                             SQLITE_TRANSIENT, SQLITE_UTF8);
        if (code != SQLITE_OK) return code;
    }
    return sqlite3_step(statement_);
}

std::string PreparedStatement::ColumnText(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    const int size = sqlite3_column_bytes(statement_, column);
    return text == nullptr ? std::string() : std::string(text, static_cast<size_t>(size));
}

void PreparedStatement::Finish() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
}

void PlayerDatabase::Connection::SyncEveryCommit() {
    if (filePath.empty()) return;
    OpenFailure failure;
    if (!Execute(database, "PRAGMA synchronous=FULL", failure)) {
        log("store: commits do not wait for the disk: " + failure.message);
    }
    // What was committed before goes to the disk now, the file's identity number with it.
    sqlite3_wal_checkpoint_v2(database, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

std::string PlayerDatabase::Connection::LastError() const {
    return sqlite3_errmsg(database);
}

int PlayerDatabase::Connection::Write(PreparedStatement& statement,
                                      std::initializer_list<std::string_view> texts) {
    // Autocommit: the statement is one transaction, synced before SQLite reports it done.
    const int code = statement.Start(texts);
    statement.Finish();
    return code;
}

std::optional<std::string> PlayerDatabase::Connection::ReadText(PreparedStatement& statement,
                                                                std::string_view key,
                                                                const char* what, bool* failed) {
    const int code = statement.Start({key});
    std::optional<std::string> result;
    if (code == SQLITE_ROW) {
        result = statement.ColumnText(0);
    } else if (code != SQLITE_DONE) {
        log(std::string("store: could not read ") + what + ": " + LastError());
    }
    if (failed != nullptr) *failed = code != SQLITE_ROW && code != SQLITE_DONE;
    statement.Finish();
    return result;
}

bool PlayerDatabase::Connection::ReadExists(PreparedStatement& statement, std::string_view key,
                                            const char* what) {
    const int code = statement.Start({key});
    if (code != SQLITE_ROW && code != SQLITE_DONE)
        log(std::string("store: could not look up ") + what + ": " + LastError());
    statement.Finish();
    return code == SQLITE_ROW;
}

StoreRows PlayerDatabase::Connection::ReadAll(PreparedStatement& statement, const char* what,
                                              bool* complete) {
    StoreRows entries;
    int code = statement.Start({});
    while (code == SQLITE_ROW) {
        entries.emplace_back(statement.ColumnText(0), statement.ColumnText(1));
        code = statement.Step();
    }
    if (code != SQLITE_DONE) log(std::string("store: could not list ") + what + ": " + LastError());
    if (complete != nullptr) *complete = code == SQLITE_DONE;
    statement.Finish();
    return entries;
}

bool PlayerDatabase::Connection::PutRows(const StoreRows& settings, const StoreRows& saves,
                                         bool replace, OpenFailure& failure) {
    if (!Execute(database, "BEGIN IMMEDIATE", failure)) return false;
    const char* conflict = replace ? "DO UPDATE SET value = excluded.value" : "DO NOTHING";
    bool ok = !replace || Execute(database, "DELETE FROM settings; DELETE FROM saves", failure);
    for (const auto& [table, rows] :
         {std::pair{"settings", &settings}, std::pair{"saves", &saves}}) {
        PreparedStatement insert;
        const std::string sql = std::string("INSERT INTO ") + table +
                                " (key, value) VALUES (?1, ?2) ON CONFLICT (key) " + conflict;
        if (ok && !insert.Prepare(database, sql)) {
            failure.Take(database, sqlite3_errcode(database));
            ok = false;
        }
        for (size_t i = 0; ok && i < rows->size(); ++i) {
            const int code = Write(insert, {(*rows)[i].first, (*rows)[i].second});
            if (code != SQLITE_DONE) {
                failure.Take(database, code);
                ok = false;
            }
        }
    }
    if (ok && Execute(database, "COMMIT", failure)) return true;
    // The failure above is the one to report; the rollback only puts the tables back.
    OpenFailure ignored;
    Execute(database, "ROLLBACK", ignored);
    return false;
}

std::unique_ptr<PlayerDatabase::Connection> OpenConnection(const std::string& path,
                                                           OpenFailure& failure, const LogSink& log,
                                                           bool patient) {
    const bool inMemory = path == ":memory:";
    std::error_code missing;
    const bool newFile = !inMemory && !std::filesystem::exists(path, missing);
    auto connection = std::make_unique<PlayerDatabase::Connection>();
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    const int code = sqlite3_open_v2(path.c_str(), &connection->handle.raw, flags, nullptr);
    connection->database = connection->handle.raw;
    if (code != SQLITE_OK) {
        failure.Take(connection->database, code);
        return nullptr;
    }
    sqlite3* database = connection->database;
    sqlite3_extended_result_codes(database, 1);
    sqlite3_busy_timeout(database, patient ? kBusyTimeoutMs : 0);

    // Until the player's first frame is on screen no commit waits for the disk (the engine
    // then calls PlayerDatabase::SyncEveryWrite). With the write-ahead log a crash or power
    // cut in that time loses at most those first commits; the file itself stays whole. A file
    // made now holds nothing yet: not even its making waits (cut short, it is found damaged
    // at the next start and set aside, with nothing of the player's in it).
    if (!Execute(database, newFile ? "PRAGMA synchronous=OFF" : "PRAGMA synchronous=NORMAL",
                 failure))
        return nullptr;
    if (!inMemory) {
        auto mode = PragmaText(database, "PRAGMA journal_mode=WAL", failure);
        if (!mode) return nullptr;
        // Some file systems (network mounts) cannot share WAL memory. A rollback journal with
        // full sync is as durable, only slower, so the player's file stays where it is.
        if (*mode != "wal")
            log("store: no WAL journal on this file system; using journal mode " + *mode);
    }
    if (!Execute(database, kSchema, failure)) return nullptr;
    if (!inMemory) {
        auto identity = PragmaText(database, kIdentityPragma, failure);
        if (!identity) return nullptr;
        if (*identity == "0") {
            int number = 0;
            while (number == 0) sqlite3_randomness(sizeof number, &number);
            const std::string set = std::string(kIdentityPragma) + " = " + std::to_string(number);
            if (!Execute(database, set.c_str(), failure)) return nullptr;
            // The number (what a stray log is measured by) goes into the file itself with the
            // checkpoint of SyncEveryWrite, once the first frame is shown.
        }
        auto check = PragmaText(database, "PRAGMA quick_check", failure);
        if (!check) return nullptr;
        if (*check != "ok") {
            failure.message = "check failed: " + *check;
            failure.damaged = true;
            return nullptr;
        }
    }

    struct Sql {
        PreparedStatement& statement;
        std::string_view text;
    };
    PlayerDatabase::Connection& c = *connection;
    const Sql statements[] = {
        {c.setSetting,
         "INSERT INTO settings (key, value) VALUES (?1, ?2) "
         "ON CONFLICT (key) DO UPDATE SET value = excluded.value"},
        {c.getSetting, "SELECT value FROM settings WHERE key = ?1"},
        {c.hasSetting, "SELECT 1 FROM settings WHERE key = ?1"},
        {c.deleteSetting, "DELETE FROM settings WHERE key = ?1"},
        {c.allSettings, "SELECT key, value FROM settings ORDER BY key"},
        {c.saveRecord,
         "INSERT INTO saves (key, value) VALUES (?1, ?2) "
         "ON CONFLICT (key) DO UPDATE SET value = excluded.value"},
        {c.loadRecord, "SELECT value FROM saves WHERE key = ?1"},
        {c.hasRecord, "SELECT 1 FROM saves WHERE key = ?1"},
        {c.deleteRecord, "DELETE FROM saves WHERE key = ?1"},
        {c.allRecords, "SELECT key, value FROM saves ORDER BY key"},
    };
    for (const Sql& sql : statements) {
        if (!sql.statement.Prepare(database, sql.text)) {
            failure.Take(database, sqlite3_errcode(database));
            // A table of the right name but the wrong shape, left by something else.
            if ((sqlite3_errcode(database) & 0xff) == SQLITE_ERROR) failure.damaged = true;
            return nullptr;
        }
    }
    if (!inMemory) connection->filePath = path;
    return connection;
}

}  // namespace platform
