/*
 * Picks the folder for the player's files, creates it if needed and returns its path. The first
 * usable choice is final: if that folder cannot be made, the result is none and no other place is
 * tried. Failures are reported through the log sink rather than thrown by the directory checks.
 */
#include "platform/store/DataFolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace platform {
namespace {

// An unset variable and an empty one look the same to the caller.
std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

}  // namespace

std::optional<std::string> ResolveDataFolder(const std::string& gameName,
                                             const std::string& overrideFolder,
                                             const LogSink& log) {
    const LogSink sink = SinkOrStandardError(log);
    std::filesystem::path folder;
    if (!overrideFolder.empty()) {
        // Used as given, without gameName added to it.
        folder = overrideFolder;
    } else {
        // The base-directory rule says a relative XDG_DATA_HOME is invalid and must be ignored.
        const std::string xdg = Environment("XDG_DATA_HOME");
        const std::string home = Environment("HOME");
        // With gameName "puzzle", /data gives /data/puzzle, while a relative value such as data
        // falls through to HOME.
        if (!xdg.empty() && std::filesystem::path(xdg).is_absolute()) {
            folder = std::filesystem::path(xdg) / gameName;
        } else if (!home.empty()) {
            folder = std::filesystem::path(home) / ".local" / "share" / gameName;
        } else {
            sink("store: neither XDG_DATA_HOME nor HOME is set; no data folder");
            return std::nullopt;
        }
    }
    std::error_code error;
    // Tested ahead of the creation so that a file in the way gets a message of its own.
    if (std::filesystem::exists(folder, error) && !std::filesystem::is_directory(folder, error)) {
        sink("store: the data folder " + folder.string() + " is a file, not a folder");
        return std::nullopt;
    }
    std::filesystem::create_directories(folder, error);
    // An existing folder is no error for create_directories, so later starts pass here too.
    if (error || !std::filesystem::is_directory(folder, error)) {
        sink("store: cannot create the data folder " + folder.string() + ": " + error.message());
        return std::nullopt;
    }
    return folder.string();
}

}  // namespace platform
