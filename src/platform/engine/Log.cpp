/*
 * Sends each log line to standard error and to every live LogCapture. Captures add themselves to a
 * shared list on construction and leave it on destruction. One mutex guards both that list and the
 * captured lines.
 */
#include "platform/engine/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace platform {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<LogCapture*> captures;
};

LogState& State() {
    // Made on first use, so logging works even during static initialisation.
    static LogState state;
    return state;
}

}  // namespace

void Log(std::string_view line) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    bool echo = true;
    for (LogCapture* capture : state.captures) {
        capture->lines_.emplace_back(line);
        // A single capture with echo off silences standard error for all.
        echo = echo && capture->echo_;
    }
    if (echo) {
        // A string_view need not end in a null, hence the explicit length.
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    }
}

LogCapture::LogCapture() {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.captures.push_back(this);
}

LogCapture::~LogCapture() {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    std::erase(state.captures, this);
}

std::vector<std::string> LogCapture::Lines() const {
    std::lock_guard lock(State().mutex);
    return lines_;
}

bool LogCapture::Contains(std::string_view fragment) const {
    std::lock_guard lock(State().mutex);
    return std::any_of(lines_.begin(), lines_.end(), [&](const std::string& line) {
        return line.find(fragment) != std::string::npos;
    });
}

void LogCapture::Clear() {
    std::lock_guard lock(State().mutex);
    lines_.clear();
}

}  // namespace platform
