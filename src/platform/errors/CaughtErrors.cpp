/*
 * Sends each caught error to one of two places: the list of the newest live ExpectCaughtErrors, or
 * else the process's record. One mutex guards the record, the stack of scopes and the scopes' own
 * lists, so errors may come from several threads.
 */
#include "platform/errors/CaughtErrors.h"

#include <algorithm>
#include <mutex>

namespace platform {
namespace {

struct ProcessErrors {
    std::mutex mutex;
    CaughtErrorRecord record{StrictErrors()};
    std::vector<ExpectCaughtErrors*> scopes;
};

// Built on first use, so an error recorded during static initialisation finds it ready.
ProcessErrors& Process() {
    static ProcessErrors errors;
    return errors;
}

}  // namespace

std::string CaughtError::Text() const {
    return "exception in " + where + (what.empty() ? std::string() : ": " + what);
}

bool StrictErrors() {
    return NONOGRAM_STRICT_ERRORS !=
           0;  // defined by the build (src/platform/engine/CMakeLists.txt)
}

void CaughtErrorRecord::Add(CaughtError error) {
    if (!strict_) return;
    if (errors_.size() < kKept) {
        errors_.push_back(std::move(error));
    } else {
        // With 53 errors, 50 are kept and this reaches 3; Take then returns 51 entries, the last
        // saying "3 more, not kept".
        ++notKept_;
    }
}

std::vector<CaughtError> CaughtErrorRecord::Take() {
    std::vector<CaughtError> taken;
    taken.swap(errors_);
    if (notKept_ > 0) {
        taken.push_back({"later frames", std::to_string(notKept_) + " more, not kept"});
        notKept_ = 0;
    }
    return taken;
}

void RecordCaughtError(CaughtError error) {
    ProcessErrors& process = Process();
    std::lock_guard lock(process.mutex);
    if (!process.scopes.empty()) {
        // A scope keeps errors in a build that is not strict too, and without the kKept limit.
        process.scopes.back()->errors_.push_back(std::move(error));
    } else {
        process.record.Add(std::move(error));
    }
}

std::vector<CaughtError> TakeCaughtErrors() {
    ProcessErrors& process = Process();
    std::lock_guard lock(process.mutex);
    return process.record.Take();
}

bool HasCaughtErrors() {
    ProcessErrors& process = Process();
    std::lock_guard lock(process.mutex);
    return !process.record.Empty();
}

ExpectCaughtErrors::ExpectCaughtErrors() {
    ProcessErrors& process = Process();
    std::lock_guard lock(process.mutex);
    process.scopes.push_back(this);
}

ExpectCaughtErrors::~ExpectCaughtErrors() {
    ProcessErrors& process = Process();
    std::lock_guard lock(process.mutex);
    // Removed by address, not popped, so scopes may end in any order.
    std::erase(process.scopes, this);
}

std::vector<CaughtError> ExpectCaughtErrors::Errors() const {
    std::lock_guard lock(Process().mutex);
    // The copy is made before the lock is released, so a thread still recording cannot change the
    // list meanwhile.
    return errors_;
}

size_t ExpectCaughtErrors::Count() const {
    std::lock_guard lock(Process().mutex);
    return errors_.size();
}

bool ExpectCaughtErrors::Contains(std::string_view fragment) const {
    std::lock_guard lock(Process().mutex);
    return std::any_of(errors_.begin(), errors_.end(), [&](const CaughtError& error) {
        // Searches the whole text, so a fragment can match the place as well as the message.
        return error.Text().find(fragment) != std::string::npos;
    });
}

}  // namespace platform
