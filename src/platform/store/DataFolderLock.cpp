/*
 * Takes an exclusive flock on a file in the data folder and ties it to the returned object's
 * lifetime. Take has three outcomes: a held lock, an empty lock when locking is not possible, and
 * null when another holder has it. Only null means the game should not start.
 */
#include "platform/store/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace platform {

std::unique_ptr<DataFolderLock> DataFolderLock::Take(const std::string& folder, std::string& why,
                                                     const LogSink& log) {
    const std::string file = (std::filesystem::path(folder) / kFileName).string();
    // Close-on-exec: a program the game starts (a browser) must not keep the folder locked.
    const int descriptor = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        SinkOrStandardError(log)("store: cannot make the lock file " + file + " (" +
                                 std::strerror(errno) + "); another copy is not kept out");
        return std::unique_ptr<DataFolderLock>(new DataFolderLock(-1));
    }
    int result;
    do {
        // LOCK_NB makes the call return at once instead of waiting for the other copy; a call
        // interrupted by a signal is tried again.
        result = flock(descriptor, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result == 0) return std::unique_ptr<DataFolderLock>(new DataFolderLock(descriptor));
    // Saved first, because close may change errno.
    const int error = errno;
    close(descriptor);
    // Only this error shows that the lock is held elsewhere, and only here is why filled in.
    if (error == EWOULDBLOCK) {
        why = "another copy of the game is already running on the data folder " + folder +
              "; close it first, or give this one another folder with --data-dir DIR";
        return nullptr;
    }
    // A file system without flock: the game runs as it did before the lock.
    SinkOrStandardError(log)("store: cannot lock " + file + " (" + std::strerror(error) +
                             "); another copy is not kept out");
    return std::unique_ptr<DataFolderLock>(new DataFolderLock(-1));
}

DataFolderLock::~DataFolderLock() {
    // Closing the descriptor releases the lock. The file itself stays, and its presence alone
    // locks nothing.
    if (descriptor_ >= 0) close(descriptor_);
}

}  // namespace platform
