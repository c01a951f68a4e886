/*
 * Wraps SQLite's default file system so that a test can make a folder's disk seem full or refuse
 * opens, and can count syncs and refused writes. While a DiskFaults lives, databases opened
 * without naming a file system go through OpenFile, which decides once per file whether it is
 * covered. Later calls on the file are forwarded to the wrapped one, after Write, Sync and ShmMap
 * have looked at the current DiskFaults. That pointer and the tables are shared by the process
 * without a lock, so only one DiskFaults may exist at a time.
 */
#include "DiskFaults.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace platform::testing {
namespace {

// Not owned; null while no DiskFaults lives, and then calls are simply forwarded.
DiskFaults* current = nullptr;
sqlite3_vfs* wrapped = nullptr;  // the file system being wrapped
// Static because SQLite keeps the pointer it is given at registration, not a copy.
sqlite3_vfs faulty;
// One table serves the open files. OpenFile caps its version at 2, so a wrapped version 3 becomes
// 2 and a 1 stays 1: the two version 3 entries for memory mapping are null here.
sqlite3_io_methods faultyMethods;

// Our file: the wrapped file system's file follows right after it.
struct FaultyFile {
    // Must stay the first member, because SQLite's sqlite3_file pointer is cast straight to
    // FaultyFile.
    sqlite3_file base;
    bool covered;
    // The address just past this struct. With 8-byte pointers the struct takes 16 bytes, so the
    // wrapped file starts at byte 16 of the szOsFile bytes SQLite allocates.
    sqlite3_file* Real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

FaultyFile* Of(sqlite3_file* file) {
    return reinterpret_cast<FaultyFile*>(file);
}

// Asked again at each write, so a test can fill the disk while a database is open.
bool Full(sqlite3_file* file) {
    return current != nullptr && current->full_ && Of(file)->covered;
}

int Close(sqlite3_file* file) {
    sqlite3_file* real = Of(file)->Real();
    return real->pMethods != nullptr ? real->pMethods->xClose(real) : SQLITE_OK;
}
int Read(sqlite3_file* f, void* out, int amount, sqlite3_int64 at) {
    return Of(f)->Real()->pMethods->xRead(Of(f)->Real(), out, amount, at);
}
int Write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 at) {
    if (Full(f)) {
        // Refused before forwarding, so no part of the block reaches the disk, even when it would
        // only overwrite existing bytes.
        ++current->refusedWrites_;
        return SQLITE_FULL;
    }
    return Of(f)->Real()->pMethods->xWrite(Of(f)->Real(), data, amount, at);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    return Of(f)->Real()->pMethods->xTruncate(Of(f)->Real(), size);
}
int Sync(sqlite3_file* f, int flags) {
    // Counted before the real sync runs, so one that fails counts too.
    if (current != nullptr && Of(f)->covered) ++current->syncs_;
    return Of(f)->Real()->pMethods->xSync(Of(f)->Real(), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) {
    return Of(f)->Real()->pMethods->xFileSize(Of(f)->Real(), size);
}
int Lock(sqlite3_file* f, int level) {
    return Of(f)->Real()->pMethods->xLock(Of(f)->Real(), level);
}
int Unlock(sqlite3_file* f, int level) {
    return Of(f)->Real()->pMethods->xUnlock(Of(f)->Real(), level);
}
int CheckReservedLock(sqlite3_file* f, int* out) {
    return Of(f)->Real()->pMethods->xCheckReservedLock(Of(f)->Real(), out);
}
int FileControl(sqlite3_file* f, int op, void* arg) {
    return Of(f)->Real()->pMethods->xFileControl(Of(f)->Real(), op, arg);
}
int SectorSize(sqlite3_file* f) {
    return Of(f)->Real()->pMethods->xSectorSize(Of(f)->Real());
}
int DeviceCharacteristics(sqlite3_file* f) {
    return Of(f)->Real()->pMethods->xDeviceCharacteristics(Of(f)->Real());
}
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    // Without extend the call asks only for what is already there and needs no space, so it goes
    // through.
    if (Full(f) && extend) {
        ++current->refusedWrites_;
        errno = ENOSPC;  // what the system says when the file cannot grow
        return SQLITE_IOERR_SHMSIZE;
    }
    return Of(f)->Real()->pMethods->xShmMap(Of(f)->Real(), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return Of(f)->Real()->pMethods->xShmLock(Of(f)->Real(), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) {
    Of(f)->Real()->pMethods->xShmBarrier(Of(f)->Real());
}
int ShmUnmap(sqlite3_file* f, int deleteFlag) {
    return Of(f)->Real()->pMethods->xShmUnmap(Of(f)->Real(), deleteFlag);
}

int OpenFile(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    FaultyFile* ours = Of(file);
    // Null methods tell SQLite not to call xClose after a failed open. They are set only once the
    // wrapped open has succeeded.
    ours->base.pMethods = nullptr;
    ours->covered = current != nullptr && current->Covers(name);
    if (ours->covered && current->refuseOpens_) {
        errno = EACCES;
        return SQLITE_CANTOPEN;
    }
    std::memset(ours->Real(), 0, wrapped->szOsFile);
    const int code = wrapped->xOpen(wrapped, name, ours->Real(), flags, outFlags);
    if (code != SQLITE_OK) return code;
    // The wrapped methods decide what this file can do (shared memory from version 2 on).
    faultyMethods.iVersion =
        ours->Real()->pMethods->iVersion < 2 ? ours->Real()->pMethods->iVersion : 2;
    ours->base.pMethods = &faultyMethods;
    return SQLITE_OK;
}

// The wrapped file system reports the system error behind a failure, which is why refusals set
// errno.
int GetLastError(sqlite3_vfs*, int size, char* text) {
    return wrapped->xGetLastError(wrapped, size, text);
}

}  // namespace

DiskFaults::DiskFaults(std::string folder) : folder_(std::move(folder)) {
    if (current != nullptr) throw std::logic_error("one DiskFaults at a time");
    // Filled once and reused by later objects, which only register it again. The check above keeps
    // this from running while the faulty system is the default, when it would wrap itself.
    if (wrapped == nullptr) {
        wrapped = sqlite3_vfs_find(nullptr);
        faulty = *wrapped;
        faulty.zName = "nonogram-faulty-disk";
        // SQLite allocates this much per open file: our struct and the wrapped file behind it.
        faulty.szOsFile = static_cast<int>(sizeof(FaultyFile)) + wrapped->szOsFile;
        faulty.pNext = nullptr;
        faulty.xOpen = OpenFile;
        faulty.xGetLastError = GetLastError;
        // The remaining calls (delete, access, full path, time) are the wrapped file
        // system's own; what they read of their sqlite3_vfs (path length, app data) the copy
        // keeps.
        faultyMethods = {2,
                         Close,
                         Read,
                         Write,
                         Truncate,
                         Sync,
                         FileSize,
                         Lock,
                         Unlock,
                         CheckReservedLock,
                         FileControl,
                         SectorSize,
                         DeviceCharacteristics,
                         ShmMap,
                         ShmLock,
                         ShmBarrier,
                         ShmUnmap,
                         nullptr,
                         nullptr};
    }
    // The 1 makes it the default. Files opened earlier keep the methods they have.
    sqlite3_vfs_register(&faulty, 1);
    current = this;
}

DiskFaults::~DiskFaults() {
    // Cleared first, so files still open go on as plain forwarding.
    current = nullptr;
    sqlite3_vfs_unregister(&faulty);
    // Registering it again makes the wrapped system the default; otherwise SQLite would be left to
    // choose one.
    sqlite3_vfs_register(wrapped, 1);
}

DiskFaults* DiskFaults::Current() {
    return current;
}

bool DiskFaults::Covers(const char* path) const {
    // SQLite passes no name for temporary files, which are therefore not covered. The match is on
    // the leading text, so a database's -wal and -shm files are covered with it, provided the
    // folder is spelled as in SQLite's path.
    return path != nullptr && std::strncmp(path, folder_.c_str(), folder_.size()) == 0;
}

}  // namespace platform::testing
