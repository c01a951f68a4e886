// One puzzle of a level catalogue, as authored.
#pragma once

#include <string>
#include <vector>

#include "model/GameType.h"

namespace model {

struct LevelInfo {
    GameType _gameType = GameType::Defaut;  // tier 0..4
    int numX = 0;       // tenths of the solution's empty cells pre-marked X in a numbered level
    int levelSize = 0;  // side as authored; the game takes the side from the tier instead
    int textureId = 0;  // the picture is the atlas entry named by this number in decimal
    std::vector<std::string> v_num_s;  // row clues, top to bottom, e.g. "2,1"; "" for none
    std::vector<std::string> h_num_s;  // column clues, left to right
    std::vector<int> blocksData;       // solution row by row: 1 filled, anything else empty

    bool operator==(const LevelInfo&) const = default;
};

// The level catalogues: a tier's practice list or a month of daily puzzles ...
struct LevelAsset {
    std::vector<LevelInfo> LevelAssets;
};

// ... and the numbered levels, level 1 first, with their preview picture names in the same
// order (sprites[k] belongs to level k + 1).
struct LevelData {
    std::vector<LevelInfo> levelData;
    std::vector<std::string> sprites;
};

}  // namespace model
