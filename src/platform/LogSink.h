// Where the platform services write their diagnostic lines. The engine hands its own log
// function to each service it creates; a service made without one (a unit test, a tool) writes
// to standard error, so every part stays usable on its own.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <utility>

namespace platform {

using LogSink = std::function<void(const std::string& line)>;

inline void LogToStandardError(const std::string& line) {
    std::fprintf(stderr, "%s\n", line.c_str());
}

// The given sink, or standard error when it is empty.
inline LogSink SinkOrStandardError(LogSink sink) {
    if (sink) return sink;
    return LogToStandardError;
}

}  // namespace platform
