#pragma once

// How much reasoning a puzzle asks of a player, by the solver: the one grade the generator
// sorts tiers and levels by and the catalogue checks hold it to.

#include "model/solver/Nonogram.h"

namespace levelgen {

struct PuzzleGrade {
    bool unique = false;      // exactly one solution
    bool noGuessing = false;  // line logic, with refutations where needed, finds it
    int linePasses = 0;       // sweeps over rows and columns of the first round of line logic
    int probeRounds = 0;      // rounds of trying open cells both ways; 0 when line logic is enough
    // linePasses + 2 x probeRounds: a round of refutations counts as two sweeps, since every
    // open cell is tried both ways in it.
    double grade = 0;
};

PuzzleGrade GradePuzzle(const model::solver::Puzzle& puzzle);

// The work a puzzle takes: its cells times its grade. Levels are ordered by it.
double Effort(const PuzzleGrade& grade, int side);

}  // namespace levelgen
