#pragma once

#include "Grid.h"

namespace levelgen {

// What the solver says about the puzzle whose solution is a grid.
struct Assessment {
    bool lineSolvable = false;  // line logic alone completes it (so it is also unique)
    int linePasses = 0;         // sweeps over rows and columns line logic needed
    long lineSolves = 0;        // single-line solves, a finer measure of the same work
    Grid open;                  // 1 where line logic left the cell open
};

Assessment Assess(const Grid& grid);

// Orders puzzles of one side by how much line logic they take: passes first, then solves.
double Difficulty(const Assessment& assessment, int n);

// Makes a grid line-solvable by flipping as few cells as it can, at most `maxFlips`. Each step
// tries every cell line logic left open and keeps the flip that leaves the fewest open cells
// (greedy, so "fewest" is per step). Returns false, leaving `grid` untouched, when no repair
// within the limit works.
bool RepairGrid(Grid& grid, int maxFlips, int* flipsUsed);

}  // namespace levelgen
