// Driving the web client from a test: poll until a condition holds, within a bounded number of
// short waits.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/web/WebClient.h"

namespace platform::testing {

inline bool PollUntil(WebClient& client, const std::function<bool()>& done, int rounds = 400) {
    for (int i = 0; i < rounds; ++i) {
        client.Poll();
        if (done()) return true;
        client.Wait(0.025);
    }
    return false;
}

struct LogLines {
    std::vector<std::string> lines;
    LogSink Sink() {
        return [this](const std::string& line) { lines.push_back(line); };
    }
    std::string All() const {
        std::string all;
        for (const auto& line : lines) all += line + "\n";
        return all;
    }
};

}  // namespace platform::testing
