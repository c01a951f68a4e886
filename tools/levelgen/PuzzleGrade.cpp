/*
 * Runs the solver once with line logic alone and, only when that neither finishes the puzzle nor
 * finds a contradiction, a second time with refutations allowed. Search is off in both runs, so a
 * puzzle that would need it stays marked neither unique nor free of guessing.
 */
#include "PuzzleGrade.h"

#include "model/solver/Solver.h"

namespace levelgen {

namespace solver = model::solver;

PuzzleGrade GradePuzzle(const solver::Puzzle& puzzle) {
    PuzzleGrade result;
    solver::SolveOptions lineOnly;
    lineOnly.probing = false;
    lineOnly.search = false;
    const solver::SolveReport lines = solver::Solve(puzzle, lineOnly);
    result.linePasses = lines.linePasses;
    if (lines.grade == solver::Grade::LineLogic) {
        result.unique = result.noGuessing = true;
    } else if (lines.grade != solver::Grade::NoSolution) {
        solver::SolveOptions refuting;
        refuting.search = false;
        const solver::SolveReport probed = solver::Solve(puzzle, refuting);
        result.noGuessing = probed.grade == solver::Grade::Probing;
        result.unique = result.noGuessing;  // a grid fully deduced is the only solution
        result.probeRounds = probed.probeRounds;
    }
    // The sweeps come from the first run even when a second one was made: 4 sweeps and 3 rounds
    // give 4 + 2 x 3 = 10.
    result.grade = result.linePasses + 2.0 * result.probeRounds;
    return result;
}

double Effort(const PuzzleGrade& grade, int side) {
    return static_cast<double>(side) * side * grade.grade;
}

}  // namespace levelgen
