/*
 * Decides whether clues read from a file can be played on a board, and turns an accepted verdict
 * into a practice game. CheckPuzzle runs its cheap tests first (side, filled-cell totals, the
 * file's goal) and only then the bounded solver search; the first test that fails ends it with a
 * refusal. When the solver finds the clues impossible, line logic is replayed to name the lines to
 * blame. BuildFileGame works from the verdict's answer grid alone, so it needs a verdict that was
 * not refused.
 */
#include "model/puzzlefile/PuzzleCheck.h"

#include "model/GameBuilder.h"
#include "model/LineRuns.h"
#include "model/puzzlefile/TextParts.h"
#include "model/solver/LineSolver.h"
#include "model/solver/Solver.h"

namespace model::puzzlefile {

using detail::LineName;

const char* const kPlayableSides = "5, 10, 15 or 20";

namespace {

// Bounds the search on a puzzle that needs a lot of guessing: a file is checked while the
// player waits, and a board's grids are settled far sooner than this.
constexpr long kMaxSearchNodes = 200000;

std::string JoinNames(const std::vector<std::string>& names) {
    std::string text;
    // At most eight names are spelled out, so a message stays readable: ten names give the first
    // eight and then " and 2 more".
    for (size_t i = 0; i < names.size() && i < 8; ++i) text += (i ? ", " : "") + names[i];
    if (names.size() > 8) text += " and " + std::to_string(names.size() - 8) + " more";
    return text;
}

int FilledCells(const std::vector<solver::Clue>& clues) {
    int total = 0;
    for (const solver::Clue& clue : clues) {
        for (int run : clue) total += run;
    }
    return total;
}

// Line logic alone, one line at a time, until a line has no arrangement left: that line and
// the crossing lines whose deductions fixed its cells are the ones that contradict.
std::string ContradictingLines(const solver::Puzzle& puzzle) {
    const int width = puzzle.Width(), height = puzzle.Height();
    solver::CellGrid grid(width, height);
    // -1 marks a cell that no deduction has set yet; the message below reads only the sign.
    std::vector<int> fixedBy(grid.cells.size(), -1);  // the line index that set each cell
    solver::LineSolver lineSolver;
    std::vector<solver::Cell> line;
    // Each sweep solves the rows and then the columns, so cells fixed by one direction narrow the
    // other in the same sweep. A full sweep in which no line reports a change ends the loop
    // without a contradiction.
    for (bool changed = true; changed;) {
        changed = false;
        for (int pass = 0; pass < 2; ++pass) {
            const bool rows = pass == 0;
            const int lines = rows ? height : width, length = rows ? width : height;
            for (int i = 0; i < lines; ++i) {
                // Maps position k of the current line to its index in the row-by-row grid. With
                // width 5, position 3 of row 2 and position 2 of column 3 are both cell 13.
                const auto cell = [&](int k) -> size_t {
                    return rows ? static_cast<size_t>(i) * width + k
                                : static_cast<size_t>(k) * width + i;
                };
                line.resize(length);
                for (int k = 0; k < length; ++k) line[k] = grid.cells[cell(k)];
                const solver::Clue& clue = rows ? puzzle.rows[i] : puzzle.columns[i];
                // Solve writes its deductions into `line`, a scratch copy. The grid takes them
                // over further down, where the line that fixed each cell can be recorded.
                const solver::LineResult result = lineSolver.Solve(clue, line);
                if (result == solver::LineResult::Contradiction) {
                    // Only the known cells the contradiction needs: each is dropped in turn
                    // and stays dropped while the line still has no arrangement.
                    std::vector<solver::Cell> known(length);
                    for (int k = 0; k < length; ++k) known[k] = grid.cells[cell(k)];
                    for (int k = 0; k < length; ++k) {
                        if (known[k] == solver::Cell::Unknown) continue;
                        // A fresh copy for each attempt, because Solve may write into what it is
                        // given. A cell that had to stay once is still needed after later ones are
                        // dropped, so no single remaining cell can be spared and the message names
                        // no needless line.
                        std::vector<solver::Cell> trial = known;
                        trial[k] = solver::Cell::Unknown;
                        if (lineSolver.Solve(clue, trial) == solver::LineResult::Contradiction) {
                            known[k] = solver::Cell::Unknown;
                        }
                    }
                    std::vector<std::string> crossing;
                    for (int k = 0; k < length; ++k) {
                        if (known[k] != solver::Cell::Unknown && fixedBy[cell(k)] >= 0) {
                            crossing.push_back(LineName(!rows, k));
                        }
                    }
                    std::string text =
                        LineName(rows, i) + " (" + (clue.empty() ? "0" : ClueText(clue)) + ")";
                    if (!crossing.empty()) text += " cannot be placed with " + JoinNames(crossing);
                    return text;
                }
                if (result != solver::LineResult::Changed) continue;
                changed = true;
                for (int k = 0; k < length; ++k) {
                    if (grid.cells[cell(k)] == solver::Cell::Unknown &&
                        line[k] != solver::Cell::Unknown) {
                        grid.cells[cell(k)] = line[k];
                        fixedBy[cell(k)] = i;
                    }
                }
            }
        }
    }
    // Reached when line logic stalls with no line contradicting itself. The impossibility then
    // shows only by trying cells, so there is no single line to name.
    return "no arrangement of the rows fits the columns";
}

// The lines whose runs in `goal` differ from their clues.
std::vector<std::string> LinesOffGoal(const solver::Puzzle& puzzle, const solver::CellGrid& goal) {
    // Turns the goal into clues of its own and compares them line by line. Both clue lists are
    // read with the same index, so the goal must have the puzzle's size; ReadXml refuses an image
    // of any other size.
    const solver::Puzzle ofGoal = solver::PuzzleFromGrid(goal);
    std::vector<std::string> names;
    for (int r = 0; r < puzzle.Height(); ++r) {
        if (ofGoal.rows[r] != puzzle.rows[r]) names.push_back(LineName(true, r));
    }
    for (int c = 0; c < puzzle.Width(); ++c) {
        if (ofGoal.columns[c] != puzzle.columns[c]) names.push_back(LineName(false, c));
    }
    return names;
}

// Leaves `playable` at its default of false, so a refusal needs nothing but its reason.
PuzzleVerdict Refused(std::string problem) {
    PuzzleVerdict verdict;
    verdict.problem = std::move(problem);
    return verdict;
}

}  // namespace

GameType TierOfSide(int side) {
    switch (side) {
        case 5:
            return GameType::Begin;
        case 10:
            return GameType::Easy;
        case 15:
            return GameType::Hard;
        case 20:
            return GameType::Expert;
        // Defaut doubles as "no board has this side", which CheckPuzzle tests for.
        default:
            return GameType::Defaut;
    }
}

PuzzleVerdict CheckPuzzle(const PuzzleText& text) {
    const solver::Puzzle& puzzle = text.puzzle;
    const int width = puzzle.Width(), height = puzzle.Height();
    const GameType tier = width == height ? TierOfSide(width) : GameType::Defaut;
    if (tier == GameType::Defaut) {
        return Refused("the puzzle is " + std::to_string(width) + " x " + std::to_string(height) +
                       "; the boards take square puzzles of side " + kPlayableSides);
    }
    // A filled cell counts once in its row and once in its column, so the totals must agree: rows
    // filling 12 cells and columns filling 11 can never meet. Equal totals prove nothing yet,
    // which is why the solver still runs.
    if (const int rows = FilledCells(puzzle.rows), columns = FilledCells(puzzle.columns);
        rows != columns) {
        return Refused("the clues contradict: the rows fill " + std::to_string(rows) +
                       " cells, the columns " + std::to_string(columns));
    }
    if (text.goal) {
        const std::vector<std::string> off = LinesOffGoal(puzzle, *text.goal);
        if (!off.empty()) {
            return Refused("the file's goal does not match its clues in " + JoinNames(off));
        }
    }
    solver::SolveOptions options;
    options.maxSearchNodes = kMaxSearchNodes;
    const solver::SolveReport report = solver::Solve(puzzle, options);
    // Only a count of exactly 0 is called a contradiction. A negative count means the question
    // stayed open, and it gets a warning further down instead.
    if (report.grade == solver::Grade::NoSolution && report.solutions == 0) {
        return Refused("the clues contradict: " + ContradictingLines(puzzle));
    }
    PuzzleVerdict verdict;
    verdict.tier = tier;
    verdict.answer = text.goal ? *text.goal : report.solution;
    // Empty only when the file has no goal and the solver returned no grid. A goal has already
    // passed its clue comparison, so such a puzzle stays playable even if the search ran out of
    // nodes.
    if (verdict.answer.cells.empty()) {
        return Refused("the clues could not be settled: the search gave up without a solution");
    }
    verdict.playable = true;
    // A verdict carries one warning, so the order decides: several solutions first, then an
    // undecided count, then the need to guess.
    if (report.solutions >= 2) {
        verdict.warning = "This puzzle has more than one solution; the board accepts only " +
                          std::string(text.goal ? "the file's goal." : "one of them.");
    } else if (report.solutions < 0) {
        verdict.warning =
            "This puzzle could not be shown to have one solution; the board "
            "accepts only one.";
    } else if (report.grade == solver::Grade::Search) {
        verdict.warning = "This puzzle cannot be solved by logic alone: it needs guessing.";
    }
    return verdict;
}

GameData BuildFileGame(const PuzzleVerdict& verdict) {
    const int side = verdict.answer.width;
    Grid<bool> answer(side, false);
    for (int r = 0; r < side; ++r) {
        for (int c = 0; c < side; ++c) {
            answer.Set(r, c, verdict.answer.At(r, c) == solver::Cell::Filled);
        }
    }
    GameData data;
    data._size = side;
    data._gameType = verdict.tier;
    data._gameType2 = GameType::Easy;  // a practice game
    data._answer = answer;
    data._answer_our = Grid<bool>(side, false);
    data._blockTypes = SetBlockType(side);
    data._v_num = RowClueTexts(answer);
    data._h_num = ColumnClueTexts(answer);
    return data;
}

}  // namespace model::puzzlefile
