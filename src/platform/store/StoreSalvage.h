// What is left of a damaged database: every row of "settings" and "saves" that SQLite still
// reads whole. Whether a saved record's text is a record is the records layer's to judge; it
// sets aside one it cannot read.
#pragma once

#include <cstddef>
#include <string>

#include "platform/store/SqliteConnection.h"

namespace platform {

struct SalvagedRows {
    StoreRows settings;
    StoreRows saves;
    // Rows whose key was found in the file but whose row SQLite could not read: a count of
    // what is known lost (rows on pages destroyed whole leave no trace to count).
    size_t unreadable = 0;
};

// Reads the database file `file` alone (its write-ahead log is not applied) without writing.
SalvagedRows SalvageRows(const std::string& file);

}  // namespace platform
