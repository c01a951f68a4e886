/*
 * Moves a database and its journals out of the way as one set, under a name built from the path
 * and the UTC time. SetAside first picks a target name that is free for the whole set, then
 * renames file by file and records each finished move. That record is what lets a failed rename be
 * rolled back, newest move first.
 */
#include "platform/store/StoreAside.h"

#include <ctime>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

namespace platform {
namespace {

namespace fs = std::filesystem;

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &parts);
    return text;
}

// Looks at the entry itself and does not follow a link, so a link to nothing still counts as
// present.
bool Present(const std::string& path) {
    std::error_code ignored;
    return fs::exists(fs::symlink_status(path, ignored));
}

// A name no file of the set takes yet.
std::string FreeAsideName(const std::string& path) {
    const std::string stamp = path + ".corrupt-" + UtcStamp();
    std::string target = stamp;
    // The suffixed names are tested too, because a journal set aside without its database leaves
    // only such a name behind. A rename onto a taken name would replace that file. When the stamp
    // is taken, the loop below tries stamp-1, then stamp-2.
    const auto taken = [](const std::string& name) {
        if (Present(name)) return true;
        for (const char* suffix : kJournalSuffixes)
            if (Present(name + suffix)) return true;
        return false;
    };
    for (int attempt = 1; taken(target); ++attempt) target = stamp + "-" + std::to_string(attempt);
    return target;
}

}  // namespace

std::optional<std::string> SetAside(const std::string& path, OpenFailure& failure,
                                    const LogSink& log) {
    const std::string target = FreeAsideName(path);
    // The journals go first: a database without its journal beside it would be opened as it
    // is, but a journal left behind would be taken up by the fresh database.
    std::vector<std::pair<std::string, std::string>> moves;
    for (const char* suffix : kJournalSuffixes) moves.emplace_back(path + suffix, target + suffix);
    moves.emplace_back(path, target);

    std::vector<std::pair<std::string, std::string>> done;
    for (const auto& [from, to] : moves) {
        if (!Present(from)) continue;
        std::error_code error;
        fs::rename(from, to, error);
        if (!error) {
            done.emplace_back(from, to);
            continue;
        }
        failure.TakeSystem(error.value(), "cannot move " + from + " aside: " + error.message());
        for (auto undo = done.rbegin(); undo != done.rend(); ++undo) {
            std::error_code undoError;
            fs::rename(undo->second, undo->first, undoError);
            if (undoError)
                log("store: could not put " + undo->first + " back from " + undo->second + ": " +
                    undoError.message());
        }
        return std::nullopt;
    }
    log("store: moved the unreadable database aside to " + target);
    return target;
}

}  // namespace platform
