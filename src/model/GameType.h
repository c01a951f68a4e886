// The enumerations and the cell coordinate shared by the puzzle record and the board.
#pragma once

#include <cstdint>

namespace model {

// Both the difficulty tier of a puzzle (Begin .. Expert) and the mode of a game (Easy for
// practice, Level, Daily). Saved as its integer value.
enum class GameType : std::int32_t {
    Defaut = -1,  // default of an empty level record
    Begin = 0,    // 5 x 5
    Easy = 1,     // 10 x 10; as a mode: a practice game
    Mid = 2,      // 10 x 10
    Hard = 3,     // 15 x 15
    Expert = 4,   // 20 x 20
    Level = 5,    // mode: numbered level
    Daily = 6,    // mode: daily challenge
};

// The mark shown on one cell. Saved as its integer value.
enum class BlockType : std::int32_t {
    Empty = 0,
    Black = 1,  // filled
    X = 2,      // marked as not filled
};

// A cell: x is the row (0 at the top), y the column (0 at the left).
struct Coords {
    int x = 0;
    int y = 0;
    bool operator==(const Coords&) const = default;
};

// "Begin" .. "Expert", "Level", "Daily", "Defaut"; "" for values outside the enumeration.
const char* GameTypeName(GameType type);

}  // namespace model
