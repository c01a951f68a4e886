// The statistics page's time texts: whole minutes and the remaining seconds, without leading
// zeros ("1:5" for 65 s). A best time of 61 minutes or more, which includes a tier never won,
// reads "0:0"; an average has no such threshold.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace daily {

inline constexpr int kBestTimeLimit = 3660;

std::string MinutesSeconds(int seconds);
std::string BestTimeText(int bestSeconds);
// The tier index after the first underscore of a tier toggle's name ("Hard_2" -> 2); none when
// no integer follows it.
std::optional<int> TierOfToggleName(std::string_view name);

}  // namespace daily
