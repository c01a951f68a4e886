#pragma once

#include "Grid.h"

namespace levelgen {

// What the solver says about the puzzle whose solution is a grid.
struct Assessment {
    bool lineSolvable = false;  // line logic alone completes it (so it is also unique)
    int linePasses = 0;         // sweeps over rows and columns line logic needed
    long lineSolves = 0;        // single-line solves, a finer measure of the same work
    Grid open;                  // 1 where line logic left the cell open
    // By GradePuzzle: refutations (a cell tried both ways) may finish what line logic leaves.
    bool unique = false;
    bool noGuessing = false;
    int probeRounds = 0;
    double grade = 0;  // linePasses + 2 x probeRounds, the grade tiers and levels go by
};

Assessment Assess(const Grid& grid);

// What a puzzle of side n must be to ship: a 10 x 10 (or smaller) grid falls to line logic
// alone, since those tiers teach it; a larger one may need refutations, never a guess.
enum class SolveRule { LineLogic, NoGuessing };
SolveRule SolveRuleForSide(int n);
bool MeetsSolveRule(const Assessment& assessment, SolveRule rule);

// Orders puzzles of one side by how much reasoning they take: grade first, then line solves.
double Difficulty(const Assessment& assessment, int n);

// Makes a grid meet `rule` by flipping as few cells as it can, at most `maxFlips`. Each step
// tries every cell line logic left open and keeps the flip that leaves the fewest open cells
// (greedy, so "fewest" is per step). Returns false, leaving `grid` untouched, when no repair
// within the limit works.
bool RepairGrid(Grid& grid, int maxFlips, int* flipsUsed, SolveRule rule);
// The same, held to the rule of the grid's side.
bool RepairGrid(Grid& grid, int maxFlips, int* flipsUsed);

}  // namespace levelgen
