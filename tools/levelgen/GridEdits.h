#pragma once

#include <map>
#include <string>
#include <utility>

#include "Grid.h"
#include "PuzzleCheck.h"

namespace levelgen {

// Hand corrections of single puzzles, read from a text file ('#' starts a comment):
//   grid <UNIFIED> <side>     then exactly <side> lines of '#' (filled) and '.' (empty): the
//                             emoji's only grid at that side
//   drop <UNIFIED> <side|*>   the picture is not used at that side (or any side)
struct GridEdits {
    struct Drawn {
        Grid grid;
        std::string where;  // "FILE:LINE", for naming the edit when it fails certification
    };
    std::map<std::pair<std::string, int>, Drawn> grids;
    std::map<std::pair<std::string, int>, std::string> drops;  // side 0 = every side

    bool Drops(const std::string& unified, int n) const;
    // The hand-drawn grid for this emoji at side n, or none.
    const Drawn* GridFor(const std::string& unified, int n) const;
};

// What keeps a hand-drawn grid from being a fair puzzle ("" when nothing does): a fill outside
// 30-70 %, or clues its side's solving rule cannot settle without guessing.
std::string HandDrawnGridProblem(const Grid& grid, const Assessment& assessment);

// Throws std::runtime_error naming the file and line of anything it cannot read: an unknown
// rule, a side other than 10, 15 or 20, a grid with the wrong number or length of lines or
// other characters than '#' and '.', or a second edit of the same emoji and side.
GridEdits ReadGridEdits(const std::string& path);

}  // namespace levelgen
