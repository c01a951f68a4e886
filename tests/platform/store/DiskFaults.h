// Faults of the disk under one folder, for SQLite's files only: while a DiskFaults lives,
// SQLite's default file system is wrapped, and files whose path starts with the folder fail
// as told. Tests run as root, where permission bits do not stop a read, and a full disk
// cannot be had without mounting one; this stands in for both. Connections opened while it
// lives must be closed before it goes.
#pragma once

#include <string>

namespace platform::testing {

class DiskFaults {
  public:
    explicit DiskFaults(std::string folder);
    ~DiskFaults();
    DiskFaults(const DiskFaults&) = delete;
    DiskFaults& operator=(const DiskFaults&) = delete;

    // Writes fail with SQLITE_FULL and the shared-memory file cannot grow (ENOSPC), as on a
    // full disk; reads go on.
    void FillTheDisk(bool full) { full_ = full; }
    // Opening a file fails as for one owned by another user (EACCES).
    void RefuseOpens(bool refuse) { refuseOpens_ = refuse; }

    // Writes refused so far (to tell that the fault was reached at all).
    int RefusedWrites() const { return refusedWrites_; }
    // Waits for the disk (file syncs) so far.
    int Syncs() const { return syncs_; }

    // The live instance the wrapped file system asks, or none.
    static DiskFaults* Current();
    bool Covers(const char* path) const;
    bool full_ = false;
    bool refuseOpens_ = false;
    int refusedWrites_ = 0;
    int syncs_ = 0;

  private:
    std::string folder_;
};

}  // namespace platform::testing
