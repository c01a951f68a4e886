// Fixed tables of tier names, practice list lengths and board sides.
#pragma once

#include <map>
#include <string>

#include "model/GameType.h"

namespace model {

struct StaticData {
    // Save key of the practice game in progress.
    static const std::string& _justNow_game_data();
    // Label of a tier, looked up by `_gameType`; Level and Daily have a fixed label too.
    static const std::map<GameType, std::string>& gameMode();
    // Highest index of a tier's practice sequence.
    static const std::map<GameType, int>& gameMode_maxNum();
};

// Board side of a tier: Begin 5, Easy and Mid 10, Hard 15, Expert 20; any other value,
// Defaut, Level and Daily included, 10.
int SideLength(GameType type);

// True for the five tiers Begin .. Expert.
bool IsTier(GameType type);

}  // namespace model
