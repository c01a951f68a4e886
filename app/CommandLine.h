// The desktop program's options.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "PlayOption.h"

struct CommandLine {
    bool headless = false;
    std::string dataDir;             // --data-dir: the player's data folder instead of XDG's
    bool inMemoryStore = false;      // --data-dir :memory: keeps the progress in memory only
    std::string assetsDir;           // --assets: where assets/ is (default: the source tree's)
    uint64_t seed = 0;               // --seed: 0 draws one from the clock
    std::string script;              // --script FILE: scripted play, headless; "-" reads stdin
    std::optional<int64_t> now;      // --now: the wall clock's start, Unix seconds
    std::string screen;              // --screen NAME: open this template directly
    std::optional<PlayOption> play;  // --play: a game opened over the main menu at launch
    bool testBoard = false;          // --test-board: the developer's test panel after start-up
    int exitAfterFrames = -1;        // --exit-after-frames N: orderly quit after N presented frames
    bool help = false;
};

// Parses argv; on a bad option returns none and sets `error`.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args,
                                            std::string& error);

extern const char* const kUsage;

// "Y-M-DTh:m:s" read as a local time of the machine's zone, in Unix seconds; none when it is
// not a real date and time of that form (1970 to 9999).
std::optional<int64_t> ParseLocalDateTime(const std::string& text);

// The --script value that reads commands from standard input and answers each one.
inline constexpr const char* kScriptFromInput = "-";

// The --data-dir value that asks for an in-memory store instead of a folder.
inline constexpr const char* kInMemoryDataDir = ":memory:";
