// Where the game's assets/ folder is when no --assets names one.
#pragma once

#include <string>

// NONOGRAM_ASSETS when set; else the installed tree's, found from the running binary so an
// installed copy runs from any prefix; else the source tree's (a build that was not installed).
std::string DefaultAssetsDir();
