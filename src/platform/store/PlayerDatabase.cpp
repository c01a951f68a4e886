#include "platform/store/PlayerDatabase.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "platform/store/SqliteConnection.h"

namespace platform {
namespace {

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &parts);
    return text;
}

// Moves the database and its journal files aside under one stamped name; false when the main
// file could not be moved (it then must not be opened again).
bool MoveAside(const std::string& path, const LogSink& log) {
    namespace fs = std::filesystem;
    std::string target = path + ".corrupt-" + UtcStamp();
    std::error_code error;
    for (int attempt = 1; fs::exists(fs::symlink_status(target, error)); ++attempt)
        target = path + ".corrupt-" + UtcStamp() + "-" + std::to_string(attempt);
    fs::rename(path, target, error);
    if (error && fs::exists(fs::symlink_status(path))) {
        log("store: could not move " + path + " aside: " + error.message());
        return false;
    }
    // The journal belongs to the old file: a fresh database must not pick it up.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        std::error_code ignored;
        if (fs::exists(fs::symlink_status(path + suffix, ignored)))
            fs::rename(path + suffix, target + suffix, ignored);
    }
    log("store: moved the unreadable database aside to " + target);
    return true;
}

std::unique_ptr<PlayerDatabase::Connection> OpenInMemoryConnection(const LogSink& log) {
    OpenFailure failure;
    auto connection = OpenConnection(":memory:", failure, log);
    if (!connection) {
        // Only when SQLite cannot allocate: nothing sensible is left to do.
        log("store: cannot open a database in memory: " + failure.message);
        std::abort();
    }
    connection->log = log;
    return connection;
}

}  // namespace

PlayerDatabase::PlayerDatabase(std::unique_ptr<Connection> connection)
    : connection_(std::move(connection)) {}

PlayerDatabase::~PlayerDatabase() = default;

std::unique_ptr<PlayerDatabase> PlayerDatabase::Open(const std::string& folder, LogSink log) {
    log = SinkOrStandardError(std::move(log));
    const std::string path = (std::filesystem::path(folder) / kFileName).string();
    std::error_code folderError;
    std::filesystem::create_directories(folder, folderError);  // a failure shows at the open
    for (int attempt = 0; attempt < 2; ++attempt) {
        OpenFailure failure;
        auto connection = OpenConnection(path, failure, log);
        if (connection) {
            connection->log = log;
            return std::unique_ptr<PlayerDatabase>(new PlayerDatabase(std::move(connection)));
        }
        log("store: cannot open " + path + ": " + failure.message);
        std::error_code error;
        const bool present = std::filesystem::exists(std::filesystem::symlink_status(path, error));
        // A database held by another process is fine where it is; the others cannot be used.
        if (failure.busy || !present || attempt == 1 || !MoveAside(path, log)) break;
    }
    log("store: keeping the player's data in memory for this run; it will not be saved");
    return std::unique_ptr<PlayerDatabase>(new PlayerDatabase(OpenInMemoryConnection(log)));
}

std::unique_ptr<PlayerDatabase> PlayerDatabase::OpenInMemory(LogSink log) {
    return std::unique_ptr<PlayerDatabase>(
        new PlayerDatabase(OpenInMemoryConnection(SinkOrStandardError(std::move(log)))));
}

bool PlayerDatabase::SetString(const std::string& key, const std::string& value) {
    return connection_->Write(connection_->setSetting, {key, value}, "store a setting");
}

std::string PlayerDatabase::GetString(const std::string& key) const {
    return connection_->ReadText(connection_->getSetting, key, "a setting").value_or("");
}

bool PlayerDatabase::HasKey(const std::string& key) const {
    return connection_->ReadExists(connection_->hasSetting, key, "a setting");
}

bool PlayerDatabase::DeleteKey(const std::string& key) {
    return connection_->Write(connection_->deleteSetting, {key}, "delete a setting");
}

bool PlayerDatabase::Exists(const std::string& key) const {
    return connection_->ReadExists(connection_->hasRecord, key, "a saved record");
}

bool PlayerDatabase::Save(const std::string& key, const std::string& json) {
    return connection_->Write(connection_->saveRecord, {key, json}, "save a record");
}

std::optional<std::string> PlayerDatabase::Load(const std::string& key) const {
    return connection_->ReadText(connection_->loadRecord, key, "a saved record");
}

SaveStore::ReadResult PlayerDatabase::Read(const std::string& key) const {
    ReadResult result;
    result.text =
        connection_->ReadText(connection_->loadRecord, key, "a saved record", &result.failed);
    return result;
}

bool PlayerDatabase::Delete(const std::string& key) {
    return connection_->Write(connection_->deleteRecord, {key}, "delete a saved record");
}

std::vector<std::pair<std::string, std::string>> PlayerDatabase::AllSettings() const {
    return connection_->ReadAll(connection_->allSettings, "the settings");
}

std::vector<std::pair<std::string, std::string>> PlayerDatabase::AllSaves() const {
    return connection_->ReadAll(connection_->allRecords, "the saved records");
}

void PlayerDatabase::Checkpoint() {
    if (IsInMemory()) return;
    const int code = sqlite3_wal_checkpoint_v2(connection_->database, nullptr,
                                               SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    // Busy only means a reader held it back; the next quiet moment will do.
    if (code != SQLITE_OK && (code & 0xff) != SQLITE_BUSY)
        connection_->log("store: checkpoint failed: " + connection_->LastError());
}

const std::string& PlayerDatabase::FilePath() const {
    return connection_->filePath;
}

bool PlayerDatabase::IsInMemory() const {
    return connection_->filePath.empty();
}

}  // namespace platform
