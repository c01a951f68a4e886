// What the game cannot start without, looked at before the first frame so that a broken install
// ends the run with a reason instead of a blank window: the assets folder, the font text is
// drawn in, the first screen's templates (and the templates they include) and the text tables
// of the language the run starts in.
#pragma once

#include <string>
#include <vector>

namespace platform {
class Engine;
}

// One line per unusable file, naming it (and, for JSON, the line and column of the error);
// empty when the run can start. `screen` and `testBoard` are StartGame's: they decide which
// templates the first screen is made of.
std::vector<std::string> StartupProblems(platform::Engine& engine, const std::string& screen,
                                         bool testBoard);
