/*
 * Checks an existing database file on a connection of its own: a failed open ends the call with
 * its reason in the result, otherwise one small helper answers both queries before the connection
 * is closed.
 */
#include "platform/store/IntegrityCheck.h"

#include <sqlite3.h>

namespace platform {

StoreCheck CheckStoreFile(const std::string& path, const std::string& saveKey) {
    StoreCheck out;
    sqlite3* database = nullptr;
    if (sqlite3_open_v2(path.c_str(), &database, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        out.integrity = std::string("cannot open: ") + sqlite3_errmsg(database);
        // SQLite normally hands back a handle even when opening fails, so it is closed on this
        // path too.
        sqlite3_close(database);
        return out;
    }
    // Gives the first column of the first row; a failed step, no row and an SQL NULL all give
    // nothing. The text is copied before the statement is finalized, which ends SQLite's pointer.
    auto first = [database](const char* sql, const std::string* parameter) {
        sqlite3_stmt* statement = nullptr;
        std::optional<std::string> text;
        if (sqlite3_prepare_v2(database, sql, -1, &statement, nullptr) == SQLITE_OK &&
            (parameter == nullptr || sqlite3_bind_text(statement, 1, parameter->c_str(), -1,
                                                       SQLITE_TRANSIENT) == SQLITE_OK) &&
            sqlite3_step(statement) == SQLITE_ROW) {
            if (const unsigned char* value = sqlite3_column_text(statement, 0)) {
                text = reinterpret_cast<const char*>(value);
            }
        }
        sqlite3_finalize(statement);
        return text;
    };
    out.integrity = first("PRAGMA integrity_check", nullptr).value_or(sqlite3_errmsg(database));
    out.saved = first("SELECT value FROM saves WHERE key = ?1", &saveKey);
    sqlite3_close(database);
    return out;
}

}  // namespace platform
