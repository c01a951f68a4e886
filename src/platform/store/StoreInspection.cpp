/*
 * Decides whether the player's database can be used, without opening it for writing. Inspect goes
 * from cheap to costly: what lies at the path, then the database alone, then a copy of it with its
 * log applied. Each step runs only when the ones before it found nothing wrong, and the first
 * problem ends the look with a verdict. A usable result carries the image that was checked,
 * together with the scratch folder if that image is a copy.
 */
#include "platform/store/StoreInspection.h"

#include <stdlib.h>

#include <filesystem>
#include <system_error>

#include "platform/store/StoreAside.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

Inspection Found(Inspection::Verdict verdict, OpenFailure failure = {}) {
    Inspection inspection;
    inspection.verdict = verdict;
    inspection.failure = std::move(failure);
    return inspection;
}

Inspection Unavailable(const std::error_code& error, const std::string& what) {
    OpenFailure failure;
    failure.TakeSystem(error.value(), what + ": " + error.message());
    return Found(Inspection::Verdict::Unavailable, failure);
}

// Damage ends the look: the file is set aside. Anything else leaves it alone for now.
Inspection FromFailure(const OpenFailure& failure) {
    return Found(failure.damaged ? Inspection::Verdict::Damaged : Inspection::Verdict::Unavailable,
                 failure);
}

}  // namespace

// mkdtemp replaces the X's in the pattern with a unique ending and creates the folder. The path is
// stored only on success, so an empty path means there is no folder to use or remove.
ScratchFolder::ScratchFolder() {
    std::error_code error;
    std::string pattern = (fs::temp_directory_path(error) / "nonogram-check-XXXXXX").string();
    if (!error && mkdtemp(pattern.data()) != nullptr) path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    if (Made()) fs::remove_all(path_, ignored);
}

Inspection Inspect(const std::string& path) {
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    // A missing file is an ordinary answer here and is handled below. Other errors, such as a
    // refused permission, say nothing about the content and must not lead to the file being set
    // aside.
    if (error && error != std::errc::no_such_file_or_directory)
        return Unavailable(error, "cannot look at " + path);
    if (!fs::exists(status)) {
        for (const char* suffix : kJournalSuffixes) {
            // The link itself is looked at, as SetAside does, so whatever is reported here is also
            // something SetAside will find and move. Left in place, the journal would meet the
            // next database made at this path.
            if (fs::exists(fs::symlink_status(path + suffix, error))) {
                OpenFailure failure;
                failure.message = std::string("a journal (") + suffix + ") without its database";
                failure.damaged = true;
                return Found(Inspection::Verdict::Damaged, failure);
            }
        }
        return Found(Inspection::Verdict::Missing);
    }
    if (!fs::is_regular_file(status)) {
        OpenFailure failure;
        failure.message = "not a file";
        failure.damaged = true;
        return Found(Inspection::Verdict::Damaged, failure);
    }

    const std::string wal = path + "-wal";
    const bool hasLog = fs::exists(fs::status(wal, error)) && fs::file_size(wal, error) > 0;
    // SQLite takes a file of zero bytes for an empty database, so it is usable, with no image to
    // load from. With a log beside it the size proves nothing, since the content may still be in
    // the log.
    if (fs::file_size(path, error) == 0 && !error && !hasLog)
        return Found(Inspection::Verdict::Usable);

    OpenFailure failure;
    auto alone = StoreImage::Open(path, StoreImage::Journal::Ignored, failure);
    // The database has to pass without its log first. This catches plain damage before anything is
    // copied, and it means that damage found later comes from adding the log.
    if (!alone || !alone->Check(failure)) return FromFailure(failure);
    Inspection inspection = Found(Inspection::Verdict::Usable);
    if (!hasLog) {
        inspection.image = std::move(alone);
        return inspection;
    }

    // The log may be the player's last writes (a crash) or another database's: only applying
    // it tells, and that is done to copies.
    auto copies = std::make_unique<ScratchFolder>();
    if (!copies->Made()) {
        failure.TakeSystem(errno, "cannot make a folder to check " + path + " in");
        return Found(Inspection::Verdict::Unavailable, failure);
    }
    // The log's copy must be named after the database's copy plus "-wal" and lie in the same
    // folder, or SQLite would not find it and the check would pass without applying it.
    const std::string copy = (fs::path(copies->Path()) / fs::path(path).filename()).string();
    for (const auto& [from, to] : {std::pair{path, copy}, std::pair{wal, copy + "-wal"}}) {
        fs::copy_file(from, to, error);
        if (error) return Unavailable(error, "cannot copy " + from + " to check it");
    }
    // Created after the scratch folder, so on an early return the connection is closed before its
    // files are removed.
    auto combined = StoreImage::Open(copy, StoreImage::Journal::Applied, failure);
    if (!combined || !combined->Check(failure)) {
        if (failure.damaged)
            failure.message = "its write-ahead log does not fit it: " + failure.message;
        return FromFailure(failure);
    }
    // A file without a number yet (made before numbers, or never checkpointed) cannot tell
    // by it; a log that takes away a table the file holds cannot be the store's either.
    const int64_t identity = alone->Identity();
    // The first number comes from the file's own header, the second from the header as the log
    // leaves it. With 7 alone and 9 combined the log is foreign; with 0 alone the numbers decide
    // nothing and only the table test below can.
    bool foreign = identity != 0 && combined->Identity() != identity;
    for (const char* table : StoreImage::kTables)
        foreign = foreign || (alone->HasTable(table) && !combined->HasTable(table));
    if (foreign) {
        failure.message = "its write-ahead log is another database's";
        failure.damaged = true;
        return FromFailure(failure);
    }
    inspection.image = std::move(combined);
    inspection.copies = std::move(copies);
    return inspection;
}

}  // namespace platform
