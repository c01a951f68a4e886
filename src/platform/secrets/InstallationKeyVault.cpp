/*
 * Seals and opens secrets as Base64 text under one key per installation, which lives in a file in
 * folder_, or only in memory when folder_ is empty. Seal and Unseal both get the key from Key,
 * which reads the file on first need and keeps the result in key_. Only Seal lets a key be made; a
 * failed attempt leaves key_ empty, so the next call tries again. Failures come back as an empty
 * optional, with the reason logged in most cases.
 */
#include "platform/secrets/InstallationKeyVault.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "platform/crypto/Base64.h"
#include "platform/crypto/Sealed.h"

namespace platform {
namespace {

// The state decides what Key may do: Missing and Damaged can lead to a new key, Unreadable never
// does.
enum class KeyFileState { Ok, Missing, Damaged, Unreadable };

struct KeyFile {
    KeyFileState state;
    crypto::Bytes key;
};

// Reads errno, so it has to run before another system call can overwrite the value.
std::string SystemError() {
    return std::strerror(errno);
}

// write may take only part of the text, so the loop goes on from the first byte not yet written.
// An interrupted call is repeated; a result of 0 counts as failure, since repeating it might never
// end.
bool WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// The key file holds the Base64 text of the key and a line break; anything else is damaged.
KeyFile ReadKeyFileAt(const std::string& path, const LogSink& log) {
    // O_NOFOLLOW makes open fail when the file itself is a symbolic link; that counts as
    // Unreadable, so the link is neither followed nor replaced.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        if (errno == ENOENT) return {KeyFileState::Missing, {}};
        log("secrets: cannot open the installation key " + path + ": " + SystemError());
        return {KeyFileState::Unreadable, {}};
    }
    struct stat info {};
    // Any group or other bit triggers this: 0640 leaves 0040 under the mask and becomes 0600.
    // Working on the descriptor keeps the check and the change on the very file that is read
    // below.
    if (fstat(fd, &info) == 0 && (info.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        // Someone widened it (a copy, a restore from backup): the key is only worth anything
        // while others cannot read it.
        if (fchmod(fd, S_IRUSR | S_IWUSR) == 0) {
            log("secrets: the installation key " + path +
                " was readable by others; it is now readable by the player only");
        } else {
            log("secrets: the installation key " + path + " is readable by others and cannot " +
                "be narrowed: " + SystemError());
        }
    }
    std::string text(256, '\0');
    const ssize_t n = read(fd, text.data(), text.size());
    close(fd);
    if (n < 0) {
        log("secrets: cannot read the installation key " + path + ": " + SystemError());
        return {KeyFileState::Unreadable, {}};
    }
    // Cuts the buffer to what was read. An empty file gives n = 0 and ends as Damaged, as its key
    // has the wrong size.
    text.resize(static_cast<size_t>(n));
    auto key = crypto::Base64Decode(text);
    if (!key || key->size() != crypto::kSealKeySize) return {KeyFileState::Damaged, {}};
    return {KeyFileState::Ok, std::move(*key)};
}

// Syncing the folder makes a new name in it survive a power cut, which fsync on the file alone
// need not do. Failure is ignored, as the key file is already in place by then.
void SyncFolder(const std::string& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

}  // namespace

InstallationKeyVault::InstallationKeyVault(std::string folder, LogSink log)
    : folder_(std::move(folder)), log_(SinkOrStandardError(std::move(log))) {}

std::optional<std::string> InstallationKeyVault::Seal(const std::string& name,
                                                      const std::string& secret) {
    auto key = Key(true);
    if (!key) return std::nullopt;
    auto sealed = crypto::Seal(crypto::ToBytes(secret), *key);
    if (!sealed) {
        log_("secrets: cannot seal " + name + " (the random source failed)");
        return std::nullopt;
    }
    return crypto::Base64Encode(*sealed);
}

std::optional<std::string> InstallationKeyVault::Unseal(const std::string& name,
                                                        const std::string& sealed) {
    // Never makes a key here: a fresh one could not open what was sealed under an earlier one.
    auto key = Key(false);
    if (!key) return std::nullopt;
    auto bytes = crypto::Base64Decode(sealed);
    // Text that is not Base64 and bytes that do not open both end in the same message below.
    auto plain = bytes ? crypto::Open(*bytes, *key) : std::nullopt;
    if (!plain) {
        log_("secrets: " + name +
             " does not open with this installation's key (made under another key, or changed)");
        return std::nullopt;
    }
    return crypto::ToText(*plain);
}

std::optional<crypto::Bytes> InstallationKeyVault::Key(bool create) {
    if (key_) return key_;
    // Without a folder the key lasts as long as this object. Unseal before the first Seal finds no
    // key and returns empty without a log line.
    if (folder_.empty()) {
        if (create) key_ = crypto::RandomBytes(crypto::kSealKeySize);
        if (create && !key_) log_("secrets: the random source failed; no key was made");
        return key_;
    }
    const std::string path = folder_ + "/" + kFileName;
    KeyFile file = ReadKeyFileAt(path, log_);
    switch (file.state) {
        case KeyFileState::Ok:
            key_ = std::move(file.key);
            return key_;
        case KeyFileState::Unreadable:
            return std::nullopt;  // never replaced: the key may still be there
        case KeyFileState::Missing:
            if (!create) {
                log_("secrets: there is no installation key " + path +
                     "; what was sealed under it cannot be opened");
                return std::nullopt;
            }
            return CreateKeyFile();
        case KeyFileState::Damaged:
            log_("secrets: the installation key " + path + " is damaged");
            // The damaged file must be out of the way before CreateKeyFile runs, because link
            // there refuses a name that exists. A mere Unseal leaves the file where it is.
            if (!create) return std::nullopt;
            // Kept beside the new one: whatever it was, it is not thrown away.
            if (std::rename(path.c_str(), (path + ".damaged").c_str()) != 0) {
                log_("secrets: cannot move the damaged key aside: " + SystemError());
                return std::nullopt;
            }
            return CreateKeyFile();
    }
    return std::nullopt;
}

std::optional<crypto::Bytes> InstallationKeyVault::CreateKeyFile() {
    const std::string path = folder_ + "/" + kFileName;
    auto key = crypto::RandomBytes(crypto::kSealKeySize);
    if (!key) {
        log_("secrets: the random source failed; no installation key was made");
        return std::nullopt;
    }
    // Written whole under a temporary name (mkstemp makes it 0600) and then linked into place,
    // so no reader ever sees half a key and a second run racing us keeps the first key made.
    std::string temp = path + ".XXXXXX";
    const int fd = mkstemp(temp.data());
    if (fd < 0) {
        log_("secrets: cannot create the installation key in " + folder_ + ": " + SystemError());
        return std::nullopt;
    }
    // The order matters: the mode is narrowed before the key is written, and the content is synced
    // before the file gets its final name.
    const bool written = fchmod(fd, S_IRUSR | S_IWUSR) == 0 &&
                         WriteAll(fd, crypto::Base64Encode(*key) + "\n") && fsync(fd) == 0;
    // Taken before close and unlink, which may change errno.
    const std::string writeError = written ? std::string() : SystemError();
    close(fd);
    if (!written) {
        unlink(temp.c_str());
        log_("secrets: cannot write the installation key " + path + ": " + writeError);
        return std::nullopt;
    }
    // link fails with EEXIST if the name is taken, where rename would silently replace another
    // run's key and strand what was sealed under it.
    if (link(temp.c_str(), path.c_str()) != 0) {
        const int linkError = errno;
        if (linkError != EEXIST && std::rename(temp.c_str(), path.c_str()) == 0) {
            // A file system without hard links: the plain rename is the next best thing.
            SyncFolder(folder_);
            key_ = std::move(*key);
            return key_;
        }
        unlink(temp.c_str());
        if (linkError == EEXIST) {
            // Another run was first, so its key is adopted and ours dropped. If theirs cannot be
            // read, key_ is still empty and the caller gets no key.
            KeyFile theirs = ReadKeyFileAt(path, log_);
            if (theirs.state == KeyFileState::Ok) key_ = std::move(theirs.key);
            return key_;
        }
        log_("secrets: cannot put the installation key in place at " + path + ": " +
             std::strerror(linkError));
        return std::nullopt;
    }
    // Both names point to the same file, so removing the temporary one leaves the key under path.
    unlink(temp.c_str());
    SyncFolder(folder_);
    log_("secrets: made this installation's key " + path + " (readable by the player only)");
    // Set only once the file is in place, so nothing is sealed under a key that was not stored.
    key_ = std::move(*key);
    return key_;
}

}  // namespace platform
