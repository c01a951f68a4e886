// The record of one game: built from a level record, changed cell by cell by the play
// screen, saved whole while unfinished. Field names are those of the saved form.
//
// Invariants while a game runs (kept by the mark rules and the play screen):
// - `_blockTypes` is Black only where `_answer` is true and X only where it is false;
// - `_answer_our` is true exactly where `_blockTypes` is Black;
// - a row index is in `_v_nums` (a column index in `_h_nums`) only when every cell of that
//   line carries a mark, and at most once;
// - `_size` is the side of every grid and the length of `_v_num` and `_h_num`.
#pragma once

#include <string>
#include <vector>

#include "model/GameType.h"
#include "model/Grid.h"

namespace model {

struct GameData {
    int _size = 0;
    int life = 3;
    float gameTime = 0;  // seconds played
    int textureId = 0;
    Grid<bool> _answer;                    // the solution: true = filled
    Grid<bool> _answer_our;                // cells the player has filled
    GameType _gameType = GameType::Begin;  // tier: side, atlas and tier name
    GameType _gameType2 = GameType::Easy;  // mode: Level, Daily, anything else is practice
    Grid<BlockType> _blockTypes;
    std::vector<std::string> _v_num;  // row clue texts
    std::vector<std::string> _h_num;  // column clue texts
    std::vector<int> _v_nums;         // finished rows, in the order they were finished
    std::vector<int> _h_nums;         // finished columns, likewise
    int numX = 0;
    std::string fileName;  // a puzzle file's name without its folder and extension; else empty

    bool operator==(const GameData&) const = default;
};

}  // namespace model
