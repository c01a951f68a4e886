// The one database of the player's data: the stored settings (table "settings") and the save
// store (table "saves"). Every write is its own transaction in a WAL journal with full sync,
// so a crash or kill never leaves a torn record and never loses a write that was reported.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/LogSink.h"
#include "platform/store/SaveStore.h"
#include "platform/store/SettingsStore.h"

namespace platform {

class PlayerDatabase final : public SettingsStore, public SaveStore {
  public:
    // The database file's name inside the player's data folder.
    static constexpr const char* kFileName = "player.sqlite";

    // Opens (or creates) <folder>/player.sqlite, making the folder when missing. A file that cannot
    // be opened or fails its check is moved aside as "player.sqlite.corrupt-<UTC time>" and a fresh
    // one is created. When even that fails the database lives in memory for this run. Each of these
    // steps writes a log line; the result is always usable.
    static std::unique_ptr<PlayerDatabase> Open(const std::string& folder, LogSink log = {});
    // A database that lasts as long as the object (tests, tools, no data folder).
    static std::unique_ptr<PlayerDatabase> OpenInMemory(LogSink log = {});

    ~PlayerDatabase() override;
    PlayerDatabase(const PlayerDatabase&) = delete;
    PlayerDatabase& operator=(const PlayerDatabase&) = delete;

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
    // moments (pause, quit, after a screen change); it is never needed for durability.
    void Checkpoint();

    // The database file, or the empty text when the database lives in memory.
    const std::string& FilePath() const;
    bool IsInMemory() const;

    struct Connection;

  private:
    explicit PlayerDatabase(std::unique_ptr<Connection> connection);
    std::unique_ptr<Connection> connection_;
};

}  // namespace platform
