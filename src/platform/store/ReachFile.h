// Reaching the player's database file: looked at first, set aside with what can be salvaged
// when SQLite finds it damaged, then opened for writing.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/LogSink.h"
#include "platform/store/SqliteConnection.h"

namespace platform {

struct StoreContents {
    StoreRows settings;
    StoreRows saves;
};

struct ReachedFile {
    std::unique_ptr<PlayerDatabase::Connection> file;  // ready for writes; else:
    OpenFailure failure;                               // the passing problem that stopped it
    // What the file holds, read without writing, when that could be read whole (a missing
    // file holds nothing); what was salvaged when the file was set aside.
    std::optional<StoreContents> held;
};

// `patient` waits a while for another program's lock (at start-up, not during play).
ReachedFile ReachFile(const std::string& path, const LogSink& log, bool patient);

}  // namespace platform
