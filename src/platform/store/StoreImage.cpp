/*
 * Opens a database file through SQLite and answers questions about it: whether it is whole, which
 * tables it has, and what rows they hold. Open must succeed first, and its journal mode decides
 * whether the file is read alone or with its log. Every query prepares its own short-lived
 * statement on the one connection, so calls leave no statement state to each other. Failures reach
 * the caller through an OpenFailure, a result code or a neutral value, depending on the method.
 */
#include "platform/store/StoreImage.h"

#include <cstdlib>

namespace platform {
namespace {

// A file name as a URI path: SQLite reads '%', '?' and '#' as URI syntax.
std::string FileUri(const std::string& file, const char* query) {
    std::string uri = "file:";
    for (char c : file) {
        if (c == '%' || c == '?' || c == '#') {
            static constexpr char kHex[] = "0123456789ABCDEF";
            uri += '%';
            // The high four bits give the first digit and the low four the second: '#' is 0x23 and
            // becomes "%23". The cast keeps the shift from working on a negative char.
            uri += kHex[static_cast<unsigned char>(c) >> 4];
            uri += kHex[static_cast<unsigned char>(c) & 15];
        } else {
            uri += c;
        }
    }
    // The query is added after the escaping, so its own '?' keeps its meaning as URI syntax.
    return uri + query;
}

// The name is put in as it stands, without doubling quotes inside it, so callers must pass a plain
// table name such as those in kTables. A table name cannot be bound as a value.
std::string Quoted(std::string_view table) {
    return "\"" + std::string(table) + "\"";
}

}  // namespace

std::unique_ptr<StoreImage> StoreImage::Open(const std::string& file, Journal journal,
                                             OpenFailure& failure) {
    std::unique_ptr<StoreImage> image(new StoreImage());
    const bool alone = journal == Journal::Ignored;
    const std::string uri = FileUri(file, alone ? "?immutable=1" : "");
    const int flags = SQLITE_OPEN_URI | (alone ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE);
    // SQLite can hand back a connection even when opening fails. It is stored in the image at
    // once, so the error is read from it first and the handle is closed when the image goes.
    const int code = sqlite3_open_v2(uri.c_str(), &image->handle_.raw, flags, nullptr);
    if (code != SQLITE_OK) {
        failure.Take(image->handle_.raw, code);
        return nullptr;
    }
    sqlite3_extended_result_codes(image->handle_.raw, 1);
    return image;
}

bool StoreImage::HasTable(std::string_view table, OpenFailure& failure) {
    PreparedStatement statement;
    if (!statement.Prepare(handle_.raw, "SELECT 1 FROM sqlite_schema WHERE name = ?1")) {
        failure.Take(handle_.raw, sqlite3_errcode(handle_.raw));
        return false;
    }
    // Three outcomes: a row means the name exists, SQLITE_DONE means it does not, and anything
    // else is an error. The last two both return false, so only `failure` tells them apart.
    const int code = statement.Start({table});
    if (code != SQLITE_ROW && code != SQLITE_DONE) failure.Take(handle_.raw, code);
    return code == SQLITE_ROW;
}

void StoreImage::TolerateDamage() {
    // Only how the schema is read changes: the connection is read-only all the same.
    sqlite3_exec(handle_.raw, "PRAGMA writable_schema = ON", nullptr, nullptr, nullptr);
}

bool StoreImage::HasTable(std::string_view table) {
    OpenFailure ignored;
    return HasTable(table, ignored);
}

// Runs from the whole file to the single tables: the page check comes first, then each table
// present must offer the columns key and value. On false, `failure` has been filled in.
bool StoreImage::Check(OpenFailure& failure) {
    PreparedStatement check;
    if (!check.Prepare(handle_.raw, "PRAGMA quick_check")) {
        failure.Take(handle_.raw, sqlite3_errcode(handle_.raw));
        return false;
    }
    const int code = check.Start({});
    if (code != SQLITE_ROW) {
        failure.Take(handle_.raw, code);
        return false;
    }
    // The check answers with the single row "ok" or with rows naming problems. The first row is
    // enough to decide, and its text goes into the message.
    if (const std::string answer = check.ColumnText(0); answer != "ok") {
        failure.message = "check failed: " + answer;
        failure.damaged = true;
        return false;
    }
    for (const char* table : kTables) {
        // A fresh failure for each table, so that a message in it can only come from this lookup
        // and not from what the caller passed in.
        OpenFailure lookup;
        const bool present = HasTable(table, lookup);
        if (!lookup.message.empty()) {
            failure = lookup;
            return false;
        }
        // The statement is only prepared and never stepped: compiling it makes SQLite resolve both
        // column names, which is all the shape test needs.
        PreparedStatement shape;
        const std::string sql = "SELECT key, value FROM " + Quoted(table) + " WHERE key = ''";
        if (present && !shape.Prepare(handle_.raw, sql)) {
            failure.Take(handle_.raw, sqlite3_errcode(handle_.raw));
            // A table of the right name and the wrong columns, left by something else.
            if ((sqlite3_errcode(handle_.raw) & 0xff) == SQLITE_ERROR) failure.damaged = true;
            return false;
        }
    }
    return true;
}

// Page numbers start at 1, so 0 cannot be mistaken for a real root.
uint32_t StoreImage::RootPage(std::string_view table) {
    PreparedStatement statement;
    if (!statement.Prepare(handle_.raw, "SELECT rootpage FROM sqlite_schema WHERE name = ?1") ||
        statement.Start({table}) != SQLITE_ROW)
        return 0;
    return static_cast<uint32_t>(std::strtoul(statement.ColumnText(0).c_str(), nullptr, 10));
}

int64_t StoreImage::Identity() {
    PreparedStatement statement;
    if (!statement.Prepare(handle_.raw, kIdentityPragma) || statement.Start({}) != SQLITE_ROW)
        return 0;
    return std::strtoll(statement.ColumnText(0).c_str(), nullptr, 10);
}

// Rows read before an error are kept. Calling this once from each end can therefore collect the
// rows on both sides of a damaged place, which a single direction would stop at.
StoreRows StoreImage::Scan(std::string_view table, bool fromHighEnd, bool& complete) {
    StoreRows rows;
    PreparedStatement statement;
    const std::string sql =
        "SELECT key, value FROM " + Quoted(table) + " ORDER BY key" + (fromHighEnd ? " DESC" : "");
    // Set before preparing, so a statement that cannot be prepared also reports an unfinished
    // listing.
    complete = false;
    if (!statement.Prepare(handle_.raw, sql)) return rows;
    int code = statement.Start({});
    while (code == SQLITE_ROW) {
        rows.emplace_back(statement.ColumnText(0), statement.ColumnText(1));
        code = statement.Step();
    }
    complete = code == SQLITE_DONE;
    return rows;
}

// `code` is set on every path: SQLITE_ROW goes with a value, and any other code with none.
std::optional<std::string> StoreImage::Lookup(std::string_view table, std::string_view key,
                                              int& code) {
    PreparedStatement statement;
    const std::string sql = "SELECT value FROM " + Quoted(table) + " WHERE key = ?1";
    if (!statement.Prepare(handle_.raw, sql)) {
        code = sqlite3_errcode(handle_.raw);
        return std::nullopt;
    }
    code = statement.Start({key});
    if (code != SQLITE_ROW) return std::nullopt;
    return statement.ColumnText(0);
}

}  // namespace platform
