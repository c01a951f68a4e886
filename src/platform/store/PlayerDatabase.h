// The one database of the player's data: the stored settings (table "settings") and the save
// store (table "saves"). Every write is its own transaction in a WAL journal with full sync,
// so a crash or kill never leaves a torn record and never loses a write that was reported.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/LogSink.h"
#include "platform/store/SaveProblem.h"
#include "platform/store/SaveStore.h"
#include "platform/store/SettingsStore.h"

namespace platform {

class PlayerDatabase final : public SettingsStore, public SaveStore {
  public:
    // The database file's name inside the player's data folder.
    static constexpr const char* kFileName = "player.sqlite";

    // Opens (or creates) <folder>/player.sqlite, making the folder when missing. The files are
    // looked at before anything writes to them. One that SQLite finds damaged or not a
    // database is set aside with its journal files as "player.sqlite.corrupt-<UTC time>", and
    // a fresh database gets every row that still reads. One that cannot be used now (a full
    // disk, no permission, an I/O error, a lock) stays where it is: the data lives in memory
    // (see Problem) and each write tries the file again. Each of these steps writes a log line;
    // the result is always usable.
    static std::unique_ptr<PlayerDatabase> Open(const std::string& folder, LogSink log = {});
    // A database that lasts as long as the object (tests, tools, no data folder).
    static std::unique_ptr<PlayerDatabase> OpenInMemory(LogSink log = {});

    ~PlayerDatabase() override;
    PlayerDatabase(const PlayerDatabase&) = delete;
    PlayerDatabase& operator=(const PlayerDatabase&) = delete;

    // Writes are true also while the file cannot be written: the value is then kept in memory
    // and written with the rest at the first save moment the file takes it.
    bool SetString(const std::string& key, const std::string& value) override;
    std::string GetString(const std::string& key) const override;
    bool HasKey(const std::string& key) const override;
    bool DeleteKey(const std::string& key) override;

    bool Exists(const std::string& key) const override;
    bool Save(const std::string& key, const std::string& json) override;
    std::optional<std::string> Load(const std::string& key) const override;
    ReadResult Read(const std::string& key) const override;
    bool Delete(const std::string& key) override;

    // Every entry, ordered by key (for dumps and tools).
    std::vector<std::pair<std::string, std::string>> AllSettings() const;
    std::vector<std::pair<std::string, std::string>> AllSaves() const;

    // Folds the write-ahead log back into the database file and empties it. Call at quiet
    // moments (pause, quit, after a screen change); it is never needed for durability. While
    // the file cannot be written it is a save moment that tries the file again.
    void Checkpoint();
    // From now on every write waits for the disk, and the writes before it are put on the
    // disk now. Until then (a new player's store made, the first records written, before the
    // first frame) commits are whole but not waited for.
    void SyncEveryWrite();

    // The database file, or the empty text when the database lives in memory.
    const std::string& FilePath() const;
    bool IsInMemory() const;
    // Why the player's data does not reach the file now; None when it does (or when the
    // database was made in memory on purpose).
    SaveProblem Problem() const;

    struct Connection;

  private:
    PlayerDatabase(std::unique_ptr<Connection> connection, LogSink log);
    // Runs one write statement (`write` returns SQLite's result) where the data lives now.
    bool Write(const char* what, const std::function<int(Connection&)>& write);
    // Moves the data to memory after the file refused a write.
    void LeaveTheFile(SaveProblem problem);
    // A save moment while the data lives in memory: puts it into the file if the file can
    // take it now.
    void TryTheFile();
    bool OnTheFile() const;

    std::unique_ptr<Connection> connection_;
    LogSink log_;
    // While the data lives in memory for want of the file: the file to reach, the reason,
    // and whether memory started from all the file held (it then replaces the file's rows)
    // or from nothing (the file's rows then win over this run's, which never saw them).
    std::string pendingFile_;
    SaveProblem problem_ = SaveProblem::None;
    bool memoryHoldsTheFile_ = true;
    bool everyWriteSynced_ = false;
};

}  // namespace platform
