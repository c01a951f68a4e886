#include "model/solver/Solver.h"

#include <gtest/gtest.h>

#include <cstdint>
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

    // A search that gives up leaves the count open, keeping any solution it found.
    const Puzzle search11 = PuzzleOf({".##.......#", ".#...#.#..#", "##...#..#..", "..####..#..",
                                      "......##.#.", "..#..##.#..", ".....###.##", ".##.#....##",
                                      "...##.###.#", "#.....#...#", "##..#..##.."});
    const SolveReport full = Solve(search11);
    ASSERT_GT(full.searchNodes, 2);
    const SolveReport cut = Solve(search11, {.maxSearchNodes = 2});
    EXPECT_EQ(cut.solutions, -1);
    EXPECT_EQ(cut.grade, Grade::Search);
    EXPECT_LE(cut.searchNodes, 2);
    EXPECT_EQ(Solve(search11, {.maxSearchNodes = full.searchNodes}).solutions, 1);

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
// share the clues, and a grade short of search may only be given to unique puzzles. All 65536
// grids are counted; a fixed share of the 58196 puzzles they make is solved (every third
// ambiguous one, every sixteenth unique one), which keeps the sanitizer run short.
TEST(Solver, CountsFourByFourPuzzlesExactly) {
    // A 4-cell line's clue is decided by its pattern; number the distinct clues.
    std::map<Clue, int> clueIds;
    int patternClue[16];
    for (int pattern = 0; pattern < 16; ++pattern) {
        Cell line[4];
        for (int i = 0; i < 4; ++i) line[i] = (pattern >> i & 1) ? Cell::Filled : Cell::Empty;
        patternClue[pattern] =
            clueIds.emplace(RunsOf(line, 4), static_cast<int>(clueIds.size())).first->second;
    }
    struct Seen {
        int grids = 0;
        unsigned first = 0;
    };
    std::map<std::uint32_t, Seen> puzzles;
    for (unsigned bits = 0; bits < (1u << 16); ++bits) {
        std::uint32_t key = 0;
        for (int r = 0; r < 4; ++r) key = key * 16 + patternClue[bits >> (4 * r) & 15];
        for (int c = 0; c < 4; ++c) {
            int column = 0;
            for (int r = 0; r < 4; ++r) column |= (bits >> (4 * r + c) & 1) << r;
            key = key * 16 + patternClue[column];
        }
        Seen& seen = puzzles[key];
        if (seen.grids++ == 0) seen.first = bits;
    }
    ASSERT_EQ(puzzles.size(), 58196u);

    std::map<Grade, int> grades;
    int ambiguousSeen = 0, uniqueSeen = 0;
    long searchProbes = 0;
    for (const auto& [key, seen] : puzzles) {
        const bool ambiguous = seen.grids > 1;
        if (ambiguous ? ambiguousSeen++ % 3 : uniqueSeen++ % 16) continue;
        CellGrid grid(4, 4);
        for (int i = 0; i < 16; ++i) {
            grid.cells[i] = (seen.first >> i & 1) ? Cell::Filled : Cell::Empty;
        }
        const Puzzle puzzle = PuzzleFromGrid(grid);
        // Every other puzzle probes at each search node as well, which has to count the same.
        const bool probeAtNodes = (ambiguousSeen + uniqueSeen) % 2 == 0;
        const SolveReport report = Solve(puzzle, {.probeInSearchAfter = probeAtNodes ? 0 : 256});
        ASSERT_EQ(report.solutions, ambiguous ? 2 : 1) << "grid " << seen.first;
        ASSERT_TRUE(IsSolution(puzzle, report.solution)) << "grid " << seen.first;
        if (report.grade != Grade::Search) {
            ASSERT_FALSE(ambiguous) << "grid " << seen.first;
        }
        ++grades[report.grade];
        searchProbes += report.searchProbes;
    }
    EXPECT_EQ(ambiguousSeen, 5834);
    EXPECT_GT(searchProbes, 0);
    // The table exercises the paths that apply to small grids.
    EXPECT_GT(grades[Grade::LineLogic], 0);
    EXPECT_GT(grades[Grade::Search], 0);
    EXPECT_EQ(grades[Grade::NoSolution], 0);
}

}  // namespace
}  // namespace model::solver
