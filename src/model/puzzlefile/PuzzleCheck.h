// Whether a puzzle read from a file can be played on one of the boards, and with what answer:
// the solver settles the clues before the player meets them.
#pragma once

#include <string>

#include "model/GameData.h"
#include "model/puzzlefile/PuzzleText.h"

namespace model::puzzlefile {

struct PuzzleVerdict {
    bool playable = false;
    GameType tier = GameType::Begin;  // the board of the puzzle's side
    std::string problem;              // why it cannot be played (empty when it can)
    std::string warning;              // played, but the player should know (several solutions)
    solver::CellGrid answer;          // what the board checks strokes against
};

// "5, 10, 15 or 20": the sides the boards take.
extern const char* const kPlayableSides;

// The tier whose board has `side`, or Defaut.
GameType TierOfSide(int side);

// Refused when the grid is not square of a board's side, when the clues contradict (naming the
// lines), or when the file's goal is not a solution of its clues. Several solutions or a
// puzzle that only guessing settles is played with a warning; the goal, when there is one, is
// the answer then.
PuzzleVerdict CheckPuzzle(const PuzzleText& text);

// A fresh practice record of a playable verdict: its clues are the runs of the answer.
GameData BuildFileGame(const PuzzleVerdict& verdict);

}  // namespace model::puzzlefile
