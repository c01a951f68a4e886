// The engine's log: plain text lines, one per call, to standard error. Tests and tools can
// capture the lines (LogCapture) to check that bad input was reported.
//
//   platform::Log("template UI/Foo: node Bar/Baz: no component type \"Blinker\"");
//   platform::LogCapture capture;  ...  EXPECT_TRUE(capture.Contains("UI/Foo"));
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

void Log(std::string_view line);

// While alive, log lines are also kept here (nested captures all see them). Not thread-safe
// against its own destruction; lines from other threads are serialised.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> Lines() const;
    bool Contains(std::string_view fragment) const;
    void Clear();
    // Keep lines off standard error while capturing (quiet tests).
    void SetEcho(bool echo) { echo_ = echo; }
    bool Echo() const { return echo_; }

  private:
    friend void Log(std::string_view line);
    std::vector<std::string> lines_;
    bool echo_ = true;
};

}  // namespace platform
