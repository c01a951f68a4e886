/*
 * Turns seconds into the page's time texts and toggle names into tier numbers.
 */
#include "daily/StatisticsText.h"

#include <charconv>

namespace daily {

std::string MinutesSeconds(int seconds) {
    return std::to_string(seconds / 60) + ":" + std::to_string(seconds % 60);
}

std::string BestTimeText(int bestSeconds) {
    // The limit itself already reads "0:0", while 3659 s still gives "60:59".
    return bestSeconds >= kBestTimeLimit ? "0:0" : MinutesSeconds(bestSeconds);
}

std::optional<int> TierOfToggleName(std::string_view name) {
    const size_t underscore = name.find('_');
    if (underscore == std::string_view::npos) return std::nullopt;
    const std::string_view rest = name.substr(underscore + 1);
    int tier = 0;
    auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), tier);
    // The digits must run to the end of the name: "Hard_2x" and "Hard_" both give none.
    if (error != std::errc() || end != rest.data() + rest.size()) return std::nullopt;
    return tier;
}

}  // namespace daily
