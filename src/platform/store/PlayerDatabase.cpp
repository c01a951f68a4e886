/*
 * Keeps the player's settings and records behind one live SQLite connection, on the file when it
 * can be written and in memory otherwise. Reads use whichever connection is live. Changes go
 * through Write, which on a refusal by the file copies the rows to memory and repeats the change
 * there. While a file is pending, later changes and Checkpoint try it again, and success swaps the
 * connection back. pendingFile_, problem_ and memoryHoldsTheFile_ describe that wait, the last one
 * deciding whose rows win on return.
 */
#include "platform/store/PlayerDatabase.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/store/ReachFile.h"
#include "platform/store/SqliteConnection.h"

namespace platform {
namespace {

std::unique_ptr<PlayerDatabase::Connection> OpenInMemoryConnection(const LogSink& log) {
    OpenFailure failure;
    auto connection = OpenConnection(":memory:", failure, log);
    if (!connection) {
        // Only when SQLite cannot allocate: nothing sensible is left to do.
        log("store: cannot open a database in memory: " + failure.message);
        std::abort();
    }
    // OpenConnection logs to its argument but does not set the connection's own sink, so whoever
    // receives a connection sets it.
    connection->log = log;
    return connection;
}

// OpenFailure::Take leaves the problem at None for damage such as SQLITE_CORRUPT. That becomes
// IoError here, so problem_ does not read None while a file is pending.
SaveProblem PassingProblem(const OpenFailure& failure) {
    return failure.problem == SaveProblem::None ? SaveProblem::IoError : failure.problem;
}

}  // namespace

PlayerDatabase::PlayerDatabase(std::unique_ptr<Connection> connection, LogSink log)
    : connection_(std::move(connection)), log_(std::move(log)) {}

PlayerDatabase::~PlayerDatabase() = default;

std::unique_ptr<PlayerDatabase> PlayerDatabase::Open(const std::string& folder, LogSink log) {
    log = SinkOrStandardError(std::move(log));
    const std::string path = (std::filesystem::path(folder) / kFileName).string();
    std::error_code folderError;
    std::filesystem::create_directories(folder, folderError);  // a failure shows at the open
    ReachedFile reached = ReachFile(path, log, true);
    if (reached.file) {
        reached.file->log = log;
        return std::unique_ptr<PlayerDatabase>(new PlayerDatabase(std::move(reached.file), log));
    }
    std::unique_ptr<PlayerDatabase> database(new PlayerDatabase(OpenInMemoryConnection(log), log));
    database->pendingFile_ = path;
    database->problem_ = PassingProblem(reached.failure);
    // With held rows, memory starts from the file's contents and may later replace them; without,
    // it starts empty and may only add keys the file lacks.
    database->memoryHoldsTheFile_ = reached.held.has_value();
    if (reached.held) {
        OpenFailure ignored;  // memory takes what it is given
        database->connection_->PutRows(reached.held->settings, reached.held->saves, true, ignored);
    }
    log("store: cannot write " + path + " now (" + SaveProblemName(database->problem_) +
        "): " + reached.failure.message + "; the player's data is kept in memory " +
        (reached.held ? "from the file" : "without the file's, which could not be read") +
        " and goes to the file at the first save moment it can");
    return database;
}

std::unique_ptr<PlayerDatabase> PlayerDatabase::OpenInMemory(LogSink log) {
    log = SinkOrStandardError(std::move(log));
    return std::unique_ptr<PlayerDatabase>(new PlayerDatabase(OpenInMemoryConnection(log), log));
}

bool PlayerDatabase::OnTheFile() const {
    return !connection_->filePath.empty();
}

// The change comes as a function of the connection because a refusal by the file swaps
// connection_, and the same change must then run on the new connection's prepared statements.
bool PlayerDatabase::Write(const char* what, const std::function<int(Connection&)>& write) {
    if (OnTheFile()) {
        const int code = write(*connection_);
        if (code == SQLITE_DONE) return true;
        OpenFailure failure;
        failure.Take(connection_->database, code);
        log_(std::string("store: could not ") + what + ": " + failure.message);
        LeaveTheFile(PassingProblem(failure));
        return write(*connection_) == SQLITE_DONE;
    }
    const int code = write(*connection_);
    if (code != SQLITE_DONE)
        log_(std::string("store: could not ") + what + ": " + connection_->LastError());
    // The change is already in memory, so a successful try carries it to the file with the rest; a
    // failed try does not alter the result.
    if (!pendingFile_.empty()) TryTheFile();
    return code == SQLITE_DONE;
}

void PlayerDatabase::LeaveTheFile(SaveProblem problem) {
    bool settingsWhole = false, savesWhole = false;
    const StoreRows settings =
        connection_->ReadAll(connection_->allSettings, "the settings", &settingsWhole);
    const StoreRows saves =
        connection_->ReadAll(connection_->allRecords, "the saved records", &savesWhole);
    // Copied, like the rows above, before connection_ is replaced, which closes the file's
    // connection.
    pendingFile_ = connection_->filePath;
    problem_ = problem;
    // One list cut short makes this false: a full replacement later would delete from the file the
    // rows that could not be read.
    memoryHoldsTheFile_ = settingsWhole && savesWhole;
    connection_ = OpenInMemoryConnection(log_);
    OpenFailure ignored;  // memory takes what it is given
    connection_->PutRows(settings, saves, true, ignored);
    log_("store: the player's data is kept in memory until " + pendingFile_ +
         " can be written again (" + SaveProblemName(problem) + ")");
}

void PlayerDatabase::TryTheFile() {
    // False means no waiting for another program's lock, since this runs inside writes during
    // play.
    ReachedFile reached = ReachFile(pendingFile_, log_, false);
    OpenFailure& failure = reached.failure;
    if (reached.file) {
        const StoreRows settings = connection_->ReadAll(connection_->allSettings, "the settings");
        const StoreRows saves = connection_->ReadAll(connection_->allRecords, "the saved records");
        // One transaction, so on failure the file's tables stay as they were and memory stays
        // live. With a=2 in memory and a=1, b=3 in the file, the file ends with a=2 alone when
        // memoryHoldsTheFile_ is true, which also carries this run's deletions over, and with a=1,
        // b=3 when it is false.
        if (reached.file->PutRows(settings, saves, memoryHoldsTheFile_, failure)) {
            log_("store: the player's data is written to " + pendingFile_ + " again" +
                 (memoryHoldsTheFile_ ? ""
                                      : "; where this run and the file differ, the file's "
                                        "entries are kept"));
            reached.file->log = log_;
            connection_ = std::move(reached.file);
            // The sync level belongs to a connection, so the new one must be told again.
            if (everyWriteSynced_) connection_->SyncEveryCommit();
            pendingFile_.clear();
            problem_ = SaveProblem::None;
            memoryHoldsTheFile_ = true;
            return;
        }
    }
    const SaveProblem problem = PassingProblem(failure);
    // Logged only when the reason changes, or a disk that stays full would repeat this line with
    // each write.
    if (problem != problem_) {
        log_("store: " + pendingFile_ + " still cannot be written (" + SaveProblemName(problem) +
             "): " + failure.message);
        problem_ = problem;
    }
}

bool PlayerDatabase::SetString(const std::string& key, const std::string& value) {
    return Write("store a setting", [&](Connection& c) {
        return c.Write(c.setSetting, {key, value});
    });
}

std::string PlayerDatabase::GetString(const std::string& key) const {
    return connection_->ReadText(connection_->getSetting, key, "a setting").value_or("");
}

bool PlayerDatabase::HasKey(const std::string& key) const {
    return connection_->ReadExists(connection_->hasSetting, key, "a setting");
}

bool PlayerDatabase::DeleteKey(const std::string& key) {
    return Write("delete a setting",
                 [&](Connection& c) { return c.Write(c.deleteSetting, {key}); });
}

bool PlayerDatabase::Exists(const std::string& key) const {
    return connection_->ReadExists(connection_->hasRecord, key, "a saved record");
}

bool PlayerDatabase::Save(const std::string& key, const std::string& json) {
    return Write("save a record", [&](Connection& c) {
        return c.Write(c.saveRecord, {key, json});
    });
}

std::optional<std::string> PlayerDatabase::Load(const std::string& key) const {
    return connection_->ReadText(connection_->loadRecord, key, "a saved record");
}

// While memoryHoldsTheFile_ is false, even a record deleted in this run reads as failed, since
// memory cannot tell it from one that only the file has.
SaveStore::ReadResult PlayerDatabase::Read(const std::string& key) const {
    ReadResult result;
    result.text =
        connection_->ReadText(connection_->loadRecord, key, "a saved record", &result.failed);
    // A record this run has not written may be whole in the file it could not read.
    if (!result.text && !memoryHoldsTheFile_) result.failed = true;
    return result;
}

bool PlayerDatabase::Delete(const std::string& key) {
    return Write("delete a saved record",
                 [&](Connection& c) { return c.Write(c.deleteRecord, {key}); });
}

std::vector<std::pair<std::string, std::string>> PlayerDatabase::AllSettings() const {
    return connection_->ReadAll(connection_->allSettings, "the settings");
}

std::vector<std::pair<std::string, std::string>> PlayerDatabase::AllSaves() const {
    return connection_->ReadAll(connection_->allRecords, "the saved records");
}

void PlayerDatabase::Checkpoint() {
    if (!pendingFile_.empty()) {
        TryTheFile();
        return;
    }
    // With nothing pending, this is a database made in memory on purpose, which has no log file to
    // fold back.
    if (IsInMemory()) return;
    const int code = sqlite3_wal_checkpoint_v2(connection_->database, nullptr,
                                               SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    // Busy only means a reader held it back; the next quiet moment will do.
    if (code != SQLITE_OK && (code & 0xff) != SQLITE_BUSY)
        connection_->log("store: checkpoint failed: " + connection_->LastError());
}

void PlayerDatabase::SyncEveryWrite() {
    if (everyWriteSynced_) return;
    // Remembered even while in memory, where SyncEveryCommit returns at once, so that TryTheFile
    // can apply it when the file is reached.
    everyWriteSynced_ = true;
    connection_->SyncEveryCommit();
}

// The reference points into the live connection and ends when a write or Checkpoint swaps it; copy
// the text to keep it longer.
const std::string& PlayerDatabase::FilePath() const {
    return connection_->filePath;
}

bool PlayerDatabase::IsInMemory() const {
    return connection_->filePath.empty();
}

SaveProblem PlayerDatabase::Problem() const {
    return problem_;
}

}  // namespace platform
