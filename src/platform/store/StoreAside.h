// Setting a store aside: the database file and the journal files beside it leave the
// player's folder's way together, byte for byte as they were, for a later look.
#pragma once

#include <optional>
#include <string>

#include "platform/LogSink.h"
#include "platform/store/SqliteConnection.h"

namespace platform {

// The files SQLite keeps beside a database; they belong to it and to no other.
inline constexpr const char* kJournalSuffixes[] = {"-wal", "-shm", "-journal"};

// Renames `path` and each journal file present to one stamped name set
// ("player.sqlite.corrupt-<UTC time>" and the same with "-wal", "-shm", "-journal"), so that
// SQLite reads the set as it was. All or nothing: when a rename fails the ones done are
// undone, and none is returned with `failure` telling why. Otherwise the new name of `path`
// (which may not have existed: a journal without its database is set aside alone).
std::optional<std::string> SetAside(const std::string& path, OpenFailure& failure,
                                    const LogSink& log);

}  // namespace platform
