// Whole-puzzle solving and grading. A puzzle is graded by the weakest means that solves it:
// line logic alone, line logic with probing (try a cell both ways, keep what follows from
// both or what avoids a contradiction), or only a search that guesses. The search counts
// solutions up to a limit, so uniqueness is decided exactly.
#pragma once

#include "model/solver/Nonogram.h"

namespace model::solver {

enum class Grade {
    LineLogic,   // rows and columns alone, one line at a time, solve it
    Probing,     // line logic with probing solves it
    Search,      // only guessing settles it (unique or not: see `solutions`)
    NoSolution,  // the clues contradict each other
};

const char* GradeName(Grade grade);

struct SolveOptions {
    int maxSolutions = 2;  // the search stops once it has found this many
    bool probing = true;   // false grades by line logic and search only
    bool search = true;    // false stops after the deductions; `solutions` is then -1 if open
    // Gives up a search after this many nodes (0: never), leaving `solutions` at -1 unless
    // maxSolutions were found by then. Bounds the time spent on puzzles made at random.
    long maxSearchNodes = 0;
    // With probing on, the search also probes at each node once it has visited this many.
    // That prunes dead branches early but costs more than it saves in the short searches most
    // puzzles need.
    long probeInSearchAfter = 256;
};

struct SolveReport {
    Grade grade = Grade::NoSolution;
    // 0, 1, .. maxSolutions (maxSolutions means "at least that many"); -1 when the search was
    // switched off or gave up and the deductions left the count open.
    int solutions = 0;
    int linePasses = 0;   // sweeps of the first round of line logic
    int probeRounds = 0;  // rounds over the open cells during probing
    long probes = 0;      // cells tried both ways
    long searchNodes = 0;
    long searchProbes = 0;   // cells tried both ways inside the search
    long lineSolves = 0;     // single-line solves in all
    long lineCacheHits = 0;  // of which answered from the cache of line results
    CellGrid deduced;        // what line logic (and probing) established before any guess
    CellGrid solution;       // the first solution found; an empty grid when there is none
};

SolveReport Solve(const Puzzle& puzzle, const SolveOptions& options = {});

// True when `grid` is complete and its runs equal the clues.
bool IsSolution(const Puzzle& puzzle, const CellGrid& grid);

}  // namespace model::solver
