// The trophy pictures "Data/Trophy": twelve silver and twelve gold sprite paths, index month-1.
#pragma once

#include <string>

namespace daily {

inline constexpr const char* kTrophyAsset = "Data/Trophy";

// The sprite path of the month's trophy; empty, logged, when the asset lacks it.
std::string TrophyPicture(int month, bool golden);

}  // namespace daily
