// `--play`: a game started at launch, over the main menu, as the menus would start it, for
// scripts, tests and shortcuts.
#pragma once

#include <optional>
#include <string>

#include "model/CatalogueRules.h"
#include "model/GameType.h"

namespace platform {
class Engine;
}

struct PlayOption {
    enum class Kind { Practice, Level, Daily, File };
    Kind kind = Kind::Practice;
    model::GameType tier = model::GameType::Begin;  // practice
    int level = 1;                                  // numbered level, 1..400
    model::CalendarDate date;                       // daily
    std::string path;                               // file: a puzzle file played as practice
};

extern const char* const kPlayForms;

// "practice:TIER" (Begin, Easy, Mid, Hard, Expert in any case, or 0..4), "level:N" (1..400),
// "daily:Y-M-D" (a real date), "file:PATH" (a puzzle file); none, with `error` naming the accepted
// forms, otherwise.
std::optional<PlayOption> ParsePlayOption(const std::string& text, std::string& error);

// Why the game cannot start at launch: a daily challenge of a day not reached yet on the
// engine's clock, a puzzle file that cannot be read or played; empty when it can.
std::string PlayOptionProblem(const PlayOption& option);

// Has the start-up open that game over the main menu once the menu is shown.
void StartGameAtLaunch(const PlayOption& option);
