/*
 * Grades a puzzle by trying stronger means in turn: line logic, then probing, then a counting
 * search. Solve first turns away clues that cannot fit, then drives one SolverRun whose steps
 * share a Propagator and write their counts straight into the report. Line logic has to come
 * first, because probing and search queue only the lines of the cell they set and rely on the rest
 * of the grid being settled already. Each step hands its grid on to the next, and the first one to
 * complete it decides the grade.
 */
#include "model/solver/Solver.h"

#include <limits>

#include "model/solver/Propagator.h"

namespace model::solver {

const char* GradeName(Grade grade) {
    switch (grade) {
        case Grade::LineLogic:
            return "line logic";
        case Grade::Probing:
            return "probing";
        case Grade::Search:
            return "search";
        case Grade::NoSolution:
            return "no solution";
    }
    return "?";
}

bool IsSolution(const Puzzle& puzzle, const CellGrid& grid) {
    // Completeness is checked here because PuzzleFromGrid reads Unknown as empty, so an unfinished
    // grid could otherwise match the clues.
    if (grid.width != puzzle.Width() || grid.height != puzzle.Height() || !grid.IsComplete()) {
        return false;
    }
    const Puzzle clues = PuzzleFromGrid(grid);
    return clues.rows == puzzle.rows && clues.columns == puzzle.columns;
}

namespace {

// The state of one Solve call. It keeps references to the puzzle, options and report, so all three
// must outlive it.
class SolverRun {
  public:
    SolverRun(const Puzzle& puzzle, const SolveOptions& options, SolveReport& report)
        : options_(options), report_(report), propagator_(puzzle) {}

    // Line logic from scratch; false on a contradiction.
    bool LineLogic(CellGrid& grid) {
        propagator_.MarkAllLines();
        return propagator_.Run(grid, &report_.linePasses);
    }

    // Probes open cells until a round brings nothing new; false on a contradiction.
    //
    // Results are reused while the grid stays the same: a value that showed up in a probe's
    // outcome cannot lead to a contradiction by itself (its consequences are a subset of that
    // outcome), so a cell both of whose values have shown up is not probed again until the
    // grid changes.
    bool Probe(CellGrid& grid) {
        propagator_.EnableLineCache();
        seenFilled_.assign(grid.cells.size(), 0);
        seenEmpty_.assign(grid.cells.size(), 0);
        // A mark counts only if it equals the current generation, so raising the number voids all
        // marks at once without clearing the arrays. Starting at 1 keeps the zeroed arrays from
        // looking seen.
        generation_ = 1;
        bool progress = true;
        while (progress && !grid.IsComplete()) {
            progress = false;
            ++report_.probeRounds;
            for (size_t index = 0; index < grid.cells.size(); ++index) {
                if (grid.cells[index] != Cell::Unknown) continue;
                if (seenFilled_[index] == generation_ && seenEmpty_[index] == generation_) {
                    continue;
                }
                ++report_.probes;
                const int row = static_cast<int>(index) / grid.width;
                const int column = static_cast<int>(index) % grid.width;
                filledCase_ = grid;
                const bool filledOk = Assume(filledCase_, row, column, Cell::Filled);
                emptyCase_ = grid;
                const bool emptyOk = Assume(emptyCase_, row, column, Cell::Empty);
                if (!filledOk && !emptyOk) return false;
                if (!filledOk || !emptyOk) {
                    // One value failed, so the other is forced and everything derived from it
                    // holds. That outcome has already been through line logic, so it replaces the
                    // grid without another run.
                    grid = filledOk ? filledCase_ : emptyCase_;
                    ++generation_;
                    progress = true;
                    continue;
                }
                bool agreed = false;
                for (size_t i = 0; i < grid.cells.size(); ++i) {
                    if (grid.cells[i] != Cell::Unknown) continue;
                    const Cell a = filledCase_.cells[i], b = emptyCase_.cells[i];
                    // The cell must be filled or empty, so whatever both cases agree on is true in
                    // every solution.
                    if (a != Cell::Unknown && a == b) {
                        grid.cells[i] = a;
                        propagator_.MarkCell(static_cast<int>(i) / grid.width,
                                             static_cast<int>(i) % grid.width);
                        agreed = true;
                    }
                    for (Cell seen : {a, b}) {
                        if (seen == Cell::Filled) seenFilled_[i] = generation_;
                        if (seen == Cell::Empty) seenEmpty_[i] = generation_;
                    }
                }
                if (agreed) {
                    // Cells taken from both outcomes may let line logic find more. The marks just
                    // written belong to the old generation and lapse with the increment below.
                    if (!propagator_.Run(grid)) return false;
                    ++generation_;
                    progress = true;
                }
            }
        }
        return true;
    }

    // Depth-first search on a grid already closed under line logic.
    void Search(const CellGrid& grid) {
        // Probe may not have run, as when probing is off, so the cache is switched on here too;
        // repeating the call changes nothing.
        propagator_.EnableLineCache();
        ++report_.searchNodes;
        if (grid.IsComplete()) {
            if (report_.solutions++ == 0) report_.solution = grid;
            return;
        }
        const auto [row, column] = BranchCell(grid);
        // The two branches differ in this cell, so no solution is counted twice.
        for (Cell value : {Cell::Filled, Cell::Empty}) {
            CellGrid next = grid;
            // The cheap check comes first: a branch that line logic refutes is never probed. With
            // the default of 256, nodes 1 to 255 skip probing.
            if (Assume(next, row, column, value) &&
                (!options_.probing || report_.searchNodes < options_.probeInSearchAfter ||
                 ProbeQuietly(next))) {
                // The limit is tested only when a viable branch is about to be entered, so a
                // search that finishes exactly on its last allowed node does not count as given
                // up. With a limit of 10, the tenth node is visited but none of its children are.
                if (options_.maxSearchNodes > 0 && report_.searchNodes >= options_.maxSearchNodes) {
                    gaveUp_ = true;
                    return;
                }
                Search(next);
            }
            if (report_.solutions >= options_.maxSolutions || gaveUp_) return;
        }
    }

    bool GaveUp() const { return gaveUp_; }

    // Probing inside the search (see SolveOptions::probeInSearchAfter) is not counted with
    // the probing that grades the puzzle.
    bool ProbeQuietly(CellGrid& grid) {
        // Probe adds to the grading counters, so they are saved and put back, and the difference
        // goes to `searchProbes`. If `probes` goes from 40 to 55, `searchProbes` grows by 15 and
        // `probes` returns to 40.
        const int rounds = report_.probeRounds;
        const long probes = report_.probes;
        const bool ok = Probe(grid);
        report_.searchProbes += report_.probes - probes;
        report_.probeRounds = rounds;
        report_.probes = probes;
        return ok;
    }

    long LineSolves() const { return propagator_.LineSolveCount(); }
    long LineCacheHits() const { return propagator_.CacheHitCount(); }

  private:
    // Expects a grid closed under line logic apart from this cell, since only its row and column
    // are queued. On false the grid is partly updated, so callers pass a copy they can drop.
    bool Assume(CellGrid& grid, int row, int column, Cell value) {
        grid.At(row, column) = value;
        propagator_.MarkCell(row, column);
        return propagator_.Run(grid);
    }

    // An open cell of the line with the fewest open cells: guesses there settle most.
    std::pair<int, int> BranchCell(const CellGrid& grid) const {
        // The strict comparison keeps the first of equally good lines, and rows are looked at
        // before columns. The result stays {-1, -1} only for a complete grid, which Search has
        // already ruled out.
        int best = std::numeric_limits<int>::max();
        std::pair<int, int> cell{-1, -1};
        for (int r = 0; r < grid.height; ++r) {
            int open = 0, first = -1;
            for (int c = 0; c < grid.width; ++c) {
                if (grid.At(r, c) == Cell::Unknown) {
                    if (first < 0) first = c;
                    ++open;
                }
            }
            if (open > 0 && open < best) {
                best = open;
                cell = {r, first};
            }
        }
        for (int c = 0; c < grid.width; ++c) {
            int open = 0, first = -1;
            for (int r = 0; r < grid.height; ++r) {
                if (grid.At(r, c) == Cell::Unknown) {
                    if (first < 0) first = r;
                    ++open;
                }
            }
            if (open > 0 && open < best) {
                best = open;
                cell = {first, c};
            }
        }
        return cell;
    }

    const SolveOptions& options_;
    SolveReport& report_;
    Propagator propagator_;
    CellGrid filledCase_, emptyCase_;
    bool gaveUp_ = false;  // the search stopped at its node limit with branches left
    // Per cell, the grid generation in which a probe's outcome showed it filled (empty).
    std::vector<unsigned> seenFilled_, seenEmpty_;
    unsigned generation_ = 1;
};

// A line needs its run lengths plus one gap between neighbours. Starting at -1 cancels the gap
// counted after the last run: 3, 2 gives -1 + 4 + 3 = 6 cells, and an empty clue always fits. The
// mask solver shifts by run lengths, so they must be positive and no longer than the line.
bool CluesFit(const Puzzle& puzzle) {
    auto fits = [](const Clue& clue, int length) {
        long need = -1;
        for (int run : clue) {
            if (run <= 0) return false;
            need += run + 1;
        }
        return need <= length;
    };
    for (const Clue& clue : puzzle.rows) {
        if (!fits(clue, puzzle.Width())) return false;
    }
    for (const Clue& clue : puzzle.columns) {
        if (!fits(clue, puzzle.Height())) return false;
    }
    return true;
}

}  // namespace

SolveReport Solve(const Puzzle& puzzle, const SolveOptions& options) {
    SolveReport report;
    CellGrid grid(puzzle.Width(), puzzle.Height());
    if (!CluesFit(puzzle)) {
        // The report's defaults already say NoSolution with 0 solutions, and `deduced` is a wholly
        // unknown grid.
        report.deduced = grid;
        return report;
    }
    SolverRun run(puzzle, options, report);
    auto finish = [&](Grade grade, int solutions) {
        report.grade = grade;
        report.solutions = solutions;
        report.lineSolves = run.LineSolves();
        report.lineCacheHits = run.LineCacheHits();
        return report;
    };

    if (!run.LineLogic(grid)) {
        report.deduced = grid;
        return finish(Grade::NoSolution, 0);
    }
    if (grid.IsComplete()) {
        report.deduced = report.solution = grid;
        // Every cell was forced, so the solution is unique without any search.
        return finish(Grade::LineLogic, 1);
    }
    if (options.probing) {
        if (!run.Probe(grid)) {
            report.deduced = grid;
            return finish(Grade::NoSolution, 0);
        }
        if (grid.IsComplete()) {
            report.deduced = report.solution = grid;
            return finish(Grade::Probing, 1);
        }
    }
    // Search works on copies, so this stays the state before any guess.
    report.deduced = grid;
    if (!options.search) return finish(Grade::Search, -1);
    run.Search(grid);
    // Replaces the partial count with -1; a solution found before giving up remains in
    // `report.solution`.
    if (run.GaveUp()) return finish(Grade::Search, -1);
    return finish(report.solutions == 0 ? Grade::NoSolution : Grade::Search, report.solutions);
}

}  // namespace model::solver
