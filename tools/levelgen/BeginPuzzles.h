#pragma once

#include <string>
#include <vector>

#include "Grid.h"
#include "Image.h"

namespace levelgen {

// A 5 x 5 puzzle drawn by hand for the first tier. Each letter of a row is a filled cell in
// that letter's colour, '.' an empty cell.
struct HandDrawnPuzzle {
    std::vector<std::string> rows;
    std::string nameEn, nameZh, nameZht;
};

// The ten Begin puzzles in practice order, easiest first. Entry 2 is the tutorial's: each of
// its rows can be finished from its own clue, top to bottom, as the tutorial asks the player to.
const std::vector<HandDrawnPuzzle>& BeginPuzzles();

Grid GridOf(const HandDrawnPuzzle& puzzle);

// The finished picture: the cells in their colours on a transparent square of side `size`.
Image DrawHandDrawn(const HandDrawnPuzzle& puzzle, int size);

}  // namespace levelgen
