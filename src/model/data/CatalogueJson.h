// Reading the level catalogues: {"LevelAssets": [record, ...]} for a tier's practice list or a
// month of daily puzzles, {"levelData": [record, ...], "sprites": [name, ...]} for the numbered
// levels. Every record is checked field by field against the tier it is played at, and against
// its own solution, before it may be played (CheckCatalogueEntry); a refused one is logged with
// its index and the reason.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/GameType.h"
#include "model/LevelInfo.h"

namespace model {

struct LoadedCatalogue {
    // In catalogue order. A record that cannot be read or does not fit its tier keeps its
    // place as an empty record (see IsPlaceholder), so indices and level numbers still hold.
    std::vector<LevelInfo> entries;
    std::vector<std::string> sprites;   // numbered levels only; one per entry
    std::vector<std::string> problems;  // one line per refused record or other fault
};

// True for the stand-in of a refused record.
bool IsPlaceholder(const LevelInfo& info);

// `tier`: the tier every entry is played at (a practice list); none when each entry is played
// at its own `_gameType` (a month of daily puzzles). None, with the reason, when the text is
// not JSON or has no "LevelAssets" list.
std::optional<LoadedCatalogue> ParseLevelAssetText(std::string_view text,
                                                   std::optional<GameType> tier,
                                                   std::string* problem);
// The numbered levels, each played at its own `_gameType`. Missing sprite names read as "".
std::optional<LoadedCatalogue> ParseLevelDataText(std::string_view text, std::string* problem);

}  // namespace model
