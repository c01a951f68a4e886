// SQLite's full integrity check of a player's database file, for tests and tools that must know
// a store outlived a crash whole (the game itself runs the quicker check when it opens one).
#pragma once

#include <optional>
#include <string>

namespace platform {

struct StoreCheck {
    std::string integrity;             // the check's first answer: "ok" when sound, else why
    std::optional<std::string> saved;  // the text kept in the saves table under the key asked
};

// Opens the database at `path` as the game would (its write-ahead log applied), runs
// "PRAGMA integrity_check" and reads the save kept under `saveKey`.
StoreCheck CheckStoreFile(const std::string& path, const std::string& saveKey);

}  // namespace platform
