#include "model/solver/Solver.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace model::solver {
namespace {

Puzzle PuzzleOf(const std::vector<const char*>& rows) {
    return PuzzleFromGrid(GridFromText(rows));
}

struct HandMade {
    const char* name;
    std::vector<const char*> picture;
    Grade grade;
    int solutions;
};

void PrintTo(const HandMade& c, std::ostream* out) {
    *out << c.name;
}

class HandMadePuzzles : public testing::TestWithParam<HandMade> {};

TEST_P(HandMadePuzzles, GradeAndSolutionCount) {
    const HandMade& c = GetParam();
    const Puzzle puzzle = PuzzleOf(c.picture);
    const SolveReport report = Solve(puzzle);
    EXPECT_EQ(report.grade, c.grade) << GradeName(report.grade);
    EXPECT_EQ(report.solutions, c.solutions);
    EXPECT_TRUE(IsSolution(puzzle, report.solution));
    if (c.solutions == 1) {
        EXPECT_EQ(report.solution, GridFromText(c.picture));
    }
    EXPECT_GE(report.linePasses, 1);
    // Deductions are sound: whatever they fixed agrees with the solution.
    for (size_t i = 0; i < report.deduced.cells.size(); ++i) {
        if (report.deduced.cells[i] != Cell::Unknown) {
            EXPECT_EQ(report.deduced.cells[i], report.solution.cells[i]) << "cell " << i;
        }
    }
    if (c.grade == Grade::Search) {
        EXPECT_GT(report.searchNodes, 0);
    }
    if (c.grade == Grade::Probing) {
        EXPECT_GT(report.probes, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, HandMadePuzzles,
    testing::Values(
        HandMade{"Cross", {"..#..", "..#..", "#####", "..#..", "..#.."}, Grade::LineLogic, 1},
        HandMade{"Blank", {"...", "...", "..."}, Grade::LineLogic, 1},
        HandMade{"Diagonals", {"#.", ".#"}, Grade::Search, 2},
        // Line logic stalls on both; trying a cell both ways finishes them.
        HandMade{"Probe5", {".###.", ".####", "#...#", "..#..", "..##."}, Grade::Probing, 1},
        HandMade{"Probe8",
                 {"..#####.", "..##..#.", ".#.##.##", "....##..", "###.#.#.", "##...#..",
                  "##......", "##......"},
                 Grade::Probing,
                 1},
        // Unique, but neither line logic nor probing settles it.
        HandMade{"Search11",
                 {".##.......#", ".#...#.#..#", "##...#..#..", "..####..#..", "......##.#.",
                  "..#..##.#..", ".....###.##", ".##.#....##", "...##.###.#", "#.....#...#",
                  "##..#..##.."},
                 Grade::Search,
                 1}),
    [](const testing::TestParamInfo<HandMade>& info) { return std::string(info.param.name); });

TEST(Solver, ContradictoryCluesHaveNoSolution) {
    Puzzle unequalTotals{{{1}, {}}, {{}, {}}};
    EXPECT_EQ(Solve(unequalTotals).grade, Grade::NoSolution);
    EXPECT_EQ(Solve(unequalTotals).solutions, 0);

    Puzzle tooLong{{{3}, {}}, {{1}, {1}}};
    EXPECT_EQ(Solve(tooLong).solutions, 0);

    Puzzle zeroRun{{{0}}, {{}}};
    EXPECT_EQ(Solve(zeroRun).solutions, 0);
}

TEST(Solver, OptionsLimitTheWork) {
    const Puzzle diagonals = PuzzleOf({"#.", ".#"});
    EXPECT_EQ(Solve(diagonals, {.maxSolutions = 1}).solutions, 1);

    SolveOptions noSearch;
    noSearch.search = false;
    const SolveReport open = Solve(diagonals, noSearch);
    EXPECT_EQ(open.solutions, -1);
    EXPECT_EQ(open.grade, Grade::Search);
    EXPECT_EQ(open.deduced.UnknownCount(), 4);
    EXPECT_TRUE(open.solution.cells.empty());

    SolveOptions noProbing;
    noProbing.probing = false;
    const Puzzle probe = PuzzleOf({".###.", ".####", "#...#", "..#..", "..##."});
    const SolveReport searched = Solve(probe, noProbing);
    EXPECT_EQ(searched.grade, Grade::Search);
    EXPECT_EQ(searched.solutions, 1);
    EXPECT_EQ(searched.probes, 0);
}

TEST(Solver, RectangularPuzzle) {
    const std::vector<const char*> picture{"##..#.", "#.###.", "....##"};
    const SolveReport report = Solve(PuzzleOf(picture));
    EXPECT_EQ(report.solutions, 1);
    EXPECT_EQ(report.solution, GridFromText(picture));

    // Lines longer than one mask word go through the table form.
    std::string full(70, '#'), alternating;
    for (int c = 0; c < 70; ++c) alternating += c % 2 ? '.' : '#';
    const std::vector<const char*> wide{full.c_str(), alternating.c_str()};
    const SolveReport wideReport = Solve(PuzzleOf(wide));
    EXPECT_EQ(wideReport.grade, Grade::LineLogic);
    EXPECT_EQ(wideReport.solution, GridFromText(wide));
}

// Every 4 x 4 grid: the solver's count (capped at two) must equal the number of grids that
// share the clues, and a grade short of search may only be given to unique puzzles.
TEST(Solver, CountsEveryFourByFourPuzzleExactly) {
    auto key = [](const Puzzle& p) {
        std::string text;
        for (const auto* lines : {&p.rows, &p.columns}) {
            for (const Clue& clue : *lines) {
                for (int run : clue) text += static_cast<char>('0' + run);
                text += '/';
            }
        }
        return text;
    };
    std::map<std::string, int> gridsPerPuzzle;
    std::map<std::string, Puzzle> puzzles;
    for (unsigned bits = 0; bits < (1u << 16); ++bits) {
        CellGrid grid(4, 4);
        for (int i = 0; i < 16; ++i) grid.cells[i] = (bits >> i & 1) ? Cell::Filled : Cell::Empty;
        const Puzzle puzzle = PuzzleFromGrid(grid);
        const std::string k = key(puzzle);
        if (gridsPerPuzzle[k]++ == 0) puzzles.emplace(k, puzzle);
    }
    std::map<Grade, int> grades;
    for (const auto& [k, puzzle] : puzzles) {
        const SolveReport report = Solve(puzzle);
        const int expected = std::min(gridsPerPuzzle[k], 2);
        ASSERT_EQ(report.solutions, expected) << k;
        ASSERT_TRUE(IsSolution(puzzle, report.solution)) << k;
        if (report.grade != Grade::Search) {
            ASSERT_EQ(expected, 1) << k;
        }
        ++grades[report.grade];
    }
    // The table exercises every path that applies to uniquely solvable small grids.
    EXPECT_GT(grades[Grade::LineLogic], 0);
    EXPECT_GT(grades[Grade::Search], 0);
    EXPECT_EQ(grades[Grade::NoSolution], 0);
}

}  // namespace
}  // namespace model::solver
