/*
 * Measures how hard a grid's puzzle is to solve and repairs grids that break their side's rule. An
 * assessment has two stages, line logic first and then the fuller grading, and the rules and the
 * difficulty order read the combined result. Repair uses the line stage alone to compare single
 * flips, then the full assessment on the flip it keeps.
 */
#include "PuzzleCheck.h"

#include "PuzzleGrade.h"
#include "model/solver/Solver.h"

namespace levelgen {
namespace {

namespace solver = model::solver;

// Cells are copied by flat index, so both grids must share one cell order. A value other than 1
// counts as empty.
solver::Puzzle PuzzleOf(const Grid& grid) {
    solver::CellGrid cells(grid.n, grid.n);
    for (std::size_t i = 0; i < grid.cells.size(); ++i)
        cells.cells[i] = grid.cells[i] == 1 ? solver::Cell::Filled : solver::Cell::Empty;
    return solver::PuzzleFromGrid(cells);
}

// Line logic only: cheap enough to run once for every open cell in a repair step.
Assessment AssessLines(const Grid& grid) {
    solver::SolveOptions options;
    options.probing = false;
    options.search = false;
    const solver::SolveReport report = solver::Solve(PuzzleOf(grid), options);
    // unique, noGuessing, probeRounds and grade keep their defaults here; AddGrade fills them in.
    Assessment result;
    result.lineSolvable = report.grade == solver::Grade::LineLogic;
    result.linePasses = report.linePasses;
    result.lineSolves = report.lineSolves;
    result.open = Grid(grid.n);
    // A deduced grid of another size can't be mapped to cells, so an unsolved puzzle then counts
    // as wholly open and a solved one as having no open cell.
    if (report.deduced.width == grid.n && report.deduced.height == grid.n) {
        for (std::size_t i = 0; i < grid.cells.size(); ++i)
            result.open.cells[i] = report.deduced.cells[i] == solver::Cell::Unknown ? 1 : 0;
    } else if (!result.lineSolvable) {
        result.open.cells.assign(grid.cells.size(), 1);
    }
    return result;
}

void AddGrade(Assessment& assessment, const Grid& grid) {
    const PuzzleGrade grade = GradePuzzle(PuzzleOf(grid));
    assessment.unique = grade.unique;
    assessment.noGuessing = grade.noGuessing;
    assessment.probeRounds = grade.probeRounds;
    assessment.grade = grade.grade;
}

}  // namespace

Assessment Assess(const Grid& grid) {
    Assessment result = AssessLines(grid);
    AddGrade(result, grid);
    return result;
}

SolveRule SolveRuleForSide(int n) {
    return n <= 10 ? SolveRule::LineLogic : SolveRule::NoGuessing;
}

// NoGuessing reads a field that AssessLines leaves false, so that rule needs a result from Assess.
bool MeetsSolveRule(const Assessment& assessment, SolveRule rule) {
    return rule == SolveRule::LineLogic ? assessment.lineSolvable : assessment.noGuessing;
}

// With grade 12, 400 line solves and n = 10, this gives 12 + 400 / 10000 = 12.04.
double Difficulty(const Assessment& assessment, int n) {
    // Solves per line, so the fraction stays below one grade step for any ordinary puzzle.
    return assessment.grade + static_cast<double>(assessment.lineSolves) / (100.0 * n * n);
}

bool RepairGrid(Grid& grid, int maxFlips, int* flipsUsed, SolveRule rule) {
    // Flips are made on a copy, so the caller's grid stays as it was on either failure return.
    Grid work = grid;
    Assessment current = Assess(work);
    int flips = 0;
    while (!MeetsSolveRule(current, rule)) {
        // Tested after the rule, so a grid fixed by the last allowed flip still succeeds, and
        // maxFlips 0 accepts only a grid that already meets the rule.
        if (flips == maxFlips) return false;
        int bestCell = -1;
        // Starting from the current count means a flip must strictly lower it. On a tie the first
        // cell found wins.
        int bestOpen = current.open.Filled();
        for (std::size_t i = 0; i < work.cells.size(); ++i) {
            if (current.open.cells[i] == 0) continue;
            work.cells[i] ^= 1;
            const Assessment trial = AssessLines(work);
            const int open = trial.lineSolvable ? 0 : trial.open.Filled();
            // Undoes the trial flip, so each cell is tried against the same grid.
            work.cells[i] ^= 1;
            if (open < bestOpen) {
                bestOpen = open;
                bestCell = static_cast<int>(i);
                if (open == 0) break;
            }
        }
        if (bestCell < 0) return false;
        work.cells[bestCell] ^= 1;
        // The full assessment is needed here, since the loop condition may read noGuessing and the
        // next step needs the new open cells.
        current = Assess(work);
        ++flips;
    }
    grid = work;
    if (flipsUsed != nullptr) *flipsUsed = flips;
    return true;
}

bool RepairGrid(Grid& grid, int maxFlips, int* flipsUsed) {
    return RepairGrid(grid, maxFlips, flipsUsed, SolveRuleForSide(grid.n));
}

}  // namespace levelgen
