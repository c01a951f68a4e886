// Looking at the player's files before the store touches them. SQLite applies any
// write-ahead log it finds beside a database, also one of another database, and writes the
// result into the file; so nothing here opens the player's files for writing: the database
// is read alone and unlocked, and the database with its log is checked on a copy.
#pragma once

#include <memory>
#include <string>

#include "platform/store/SqliteConnection.h"
#include "platform/store/StoreImage.h"

namespace platform {

// A folder of the system's temporary area, removed with what is in it.
class ScratchFolder {
  public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    bool Made() const { return !path_.empty(); }
    const std::string& Path() const { return path_; }

  private:
    std::string path_;
};

struct Inspection {
    enum class Verdict {
        Missing,      // no database yet: the store makes one
        Usable,       // whole, of the store's shape, its log (if any) fits it
        Damaged,      // SQLite found it damaged or not a database: to be set aside
        Unavailable,  // cannot be looked at now (`failure.problem`): kept where it is
    };
    Verdict verdict = Verdict::Missing;
    OpenFailure failure;  // why, for Damaged and Unavailable
    // Holds the image's files when it is a copy; declared first so that it outlives it.
    std::unique_ptr<ScratchFolder> copies;
    // When Usable: what the store holds, read-only, to load into memory when the file cannot
    // be opened for writing. None for an empty file.
    std::unique_ptr<StoreImage> image;
};

Inspection Inspect(const std::string& path);

}  // namespace platform
