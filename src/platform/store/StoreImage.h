// A read-only look at a database file that never writes to it: to check the player's files
// before the store opens them, to load what they hold when they cannot be written, and to
// read what is left of a damaged one.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/store/SqliteConnection.h"

namespace platform {

class StoreImage {
  public:
    enum class Journal {
        // The file alone, as it lies on disk: its write-ahead log is not read, no lock is
        // taken and nothing beside it is made (SQLite's immutable mode).
        Ignored,
        // With its write-ahead log applied: only for a copy in a folder of its own, since
        // applying may write the copy.
        Applied,
    };
    static constexpr const char* kTables[] = {"settings", "saves"};

    static std::unique_ptr<StoreImage> Open(const std::string& file, Journal journal,
                                            OpenFailure& failure);

    // Reads on past damage SQLite would otherwise stop at before the first row: a file
    // shorter than its header says (cut off), a schema it cannot parse whole.
    void TolerateDamage();

    // SQLite's quick check, then the tables' shape. A missing table is fine (the store makes
    // it); one of another shape is not.
    bool Check(OpenFailure& failure);

    // Whether the file holds a table of that name (false also when it cannot be read).
    bool HasTable(std::string_view table);

    // The first page of the table's tree, or 0 when the schema does not say.
    uint32_t RootPage(std::string_view table);

    // The file's own number (see kIdentityPragma); 0 when it has none yet or cannot be read.
    int64_t Identity();

    // Rows of `table` in key order, from the low end or the high end, up to the first error
    // (`complete` tells whether the listing reached its end).
    StoreRows Scan(std::string_view table, bool fromHighEnd, bool& complete);
    // The value under `key`: none with SQLITE_DONE when there is no such row, none with an
    // error code when the row could not be read.
    std::optional<std::string> Lookup(std::string_view table, std::string_view key, int& code);

  private:
    StoreImage() = default;
    bool HasTable(std::string_view table, OpenFailure& failure);

    DatabaseHandle handle_;
};

}  // namespace platform
