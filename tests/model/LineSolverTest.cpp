#include "model/solver/LineSolver.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace model::solver {
namespace {

// '#' filled, '.' empty, '?' unknown.
std::vector<Cell> Line(const std::string& text) {
    std::vector<Cell> line;
    for (char ch : text) {
        line.push_back(ch == '#' ? Cell::Filled : ch == '.' ? Cell::Empty : Cell::Unknown);
    }
    return line;
}

std::string Text(const std::vector<Cell>& line) {
    std::string text;
    for (Cell c : line) text += c == Cell::Filled ? '#' : c == Cell::Empty ? '.' : '?';
    return text;
}

struct LineCase {
    Clue clue;
    std::string before;
    std::string after;  // "" for a contradiction
};

void PrintTo(const LineCase& c, std::ostream* out) {
    *out << "clue";
    for (int run : c.clue) *out << ' ' << run;
    *out << " on " << c.before;
}

class LineCases : public testing::TestWithParam<LineCase> {};

TEST_P(LineCases, BothFormsDeduceExactlyTheForcedCells) {
    const LineCase& c = GetParam();
    for (bool masks : {false, true}) {
        std::vector<Cell> line = Line(c.before);
        LineSolver solver;
        const LineResult result =
            masks ? LineSolver::SolveWithMasks(c.clue, line) : solver.SolveWithTables(c.clue, line);
        SCOPED_TRACE(masks ? "masks" : "tables");
        if (c.after.empty()) {
            EXPECT_EQ(result, LineResult::Contradiction);
        } else {
            EXPECT_EQ(Text(line), c.after);
            EXPECT_EQ(result, c.after == c.before ? LineResult::Unchanged : LineResult::Changed);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, LineCases,
    testing::Values(LineCase{{}, "?????", "....."},           // empty clue
                    LineCase{{5}, "?????", "#####"},          // full line
                    LineCase{{3}, "?????", "??#??"},          // overlap of the extremes
                    LineCase{{2, 2}, "?????", "##.##"},       // exact fit with a gap
                    LineCase{{1, 1}, "?????", "?????"},       // nothing forced
                    LineCase{{1}, "?#???", ".#..."},          // the known cell is the run
                    LineCase{{2}, "???#?", "..?#?"},          // the run must reach it
                    LineCase{{3, 1}, "???.??", "###.??"},     // only the first stretch holds the 3
                    LineCase{{3}, "??.??", ""},               // no stretch long enough
                    LineCase{{1}, "#.#", ""},                 // two filled, one run
                    LineCase{{}, "..#", ""},                  // filled cell in an empty line
                    LineCase{{2, 1}, "#####", ""},            // all known, wrong runs
                    LineCase{{2, 1}, "##.#.", "##.#."},       // all known, right runs
                    LineCase{{1, 1, 1}, "?????", "#.#.#"},    // exact fit of singles
                    LineCase{{4}, "?#??#????", ".####...."},  // spans the two known cells
                    LineCase{{4}, "?#?????#?", ""},           // too far apart for one run
                    LineCase{{2, 3}, "??????#?", "?????##?"}));  // the 3 must hold the known cell

// Every arrangement of the clue that agrees with the known cells, intersected: the exact
// answer the solver must give.
bool BruteForce(const Clue& clue, std::vector<Cell>& line) {
    const int n = static_cast<int>(line.size());
    std::vector<int> filledCount(n, 0);
    int arrangements = 0;
    std::vector<Cell> candidate(n);
    for (unsigned bits = 0; bits < (1u << n); ++bits) {
        bool agrees = true;
        for (int i = 0; i < n && agrees; ++i) {
            candidate[i] = (bits >> i & 1) ? Cell::Filled : Cell::Empty;
            agrees = line[i] == Cell::Unknown || line[i] == candidate[i];
        }
        if (!agrees || RunsOf(candidate.data(), n) != clue) continue;
        ++arrangements;
        for (int i = 0; i < n; ++i) filledCount[i] += candidate[i] == Cell::Filled;
    }
    if (arrangements == 0) return false;
    for (int i = 0; i < n; ++i) {
        if (filledCount[i] == arrangements) line[i] = Cell::Filled;
        if (filledCount[i] == 0) line[i] = Cell::Empty;
    }
    return true;
}

TEST(LineSolver, AgreesWithBruteForceOnRandomLines) {
    std::mt19937 random(12345);
    LineSolver solver;
    for (int trial = 0; trial < 3000; ++trial) {
        const int n = 1 + static_cast<int>(random() % 12);
        std::vector<Cell> truth(n);
        for (Cell& c : truth) c = random() % 2 ? Cell::Filled : Cell::Empty;
        // Half the trials use the clue of another line, so contradictions occur too.
        Clue clue = RunsOf(truth.data(), n);
        if (trial % 2) {
            std::vector<Cell> other(n);
            for (Cell& c : other) c = random() % 3 ? Cell::Empty : Cell::Filled;
            clue = RunsOf(other.data(), n);
        }
        std::vector<Cell> line(n, Cell::Unknown);
        for (int i = 0; i < n; ++i) {
            if (random() % 3 == 0) line[i] = truth[i];
        }
        std::vector<Cell> expected = line, byTables = line, byMasks = line;
        const bool feasible = BruteForce(clue, expected);
        const LineResult tables = solver.SolveWithTables(clue, byTables);
        const LineResult masks = LineSolver::SolveWithMasks(clue, byMasks);
        SCOPED_TRACE(Text(line));
        ASSERT_EQ(tables != LineResult::Contradiction, feasible);
        ASSERT_EQ(masks != LineResult::Contradiction, feasible);
        if (feasible) {
            ASSERT_EQ(Text(byTables), Text(expected));
            ASSERT_EQ(Text(byMasks), Text(expected));
        }
    }
}

TEST(LineSolver, MaskAndTableFormsAgreeUpToTheLongestMaskLine) {
    std::mt19937 random(777);
    LineSolver solver;
    for (int trial = 0; trial < 2000; ++trial) {
        const int n = 30 + static_cast<int>(random() % (LineSolver::kMaxMaskLength - 29));
        std::vector<Cell> truth(n);
        for (Cell& c : truth) c = random() % 2 ? Cell::Filled : Cell::Empty;
        const Clue clue = RunsOf(truth.data(), n);
        std::vector<Cell> line(n, Cell::Unknown);
        for (int i = 0; i < n; ++i) {
            const unsigned pick = random() % 6;
            if (pick == 0) line[i] = truth[i];
            if (pick == 1) line[i] = random() % 2 ? Cell::Filled : Cell::Empty;  // may clash
        }
        std::vector<Cell> byTables = line, byMasks = line;
        ASSERT_EQ(solver.SolveWithTables(clue, byTables),
                  LineSolver::SolveWithMasks(clue, byMasks));
        ASSERT_EQ(Text(byTables), Text(byMasks));
    }
}

TEST(LineSolver, LongLinesUseTheTableForm) {
    LineSolver solver;
    std::vector<Cell> line(100, Cell::Unknown);
    const Clue clue{60, 30};
    ASSERT_EQ(solver.Solve(clue, line), LineResult::Changed);
    // 60 + 1 + 30 = 91 of 100 cells: the first run covers 9..59, the second 70..90.
    EXPECT_EQ(line[8], Cell::Unknown);
    EXPECT_EQ(line[9], Cell::Filled);
    EXPECT_EQ(line[59], Cell::Filled);
    EXPECT_EQ(line[60], Cell::Unknown);
    EXPECT_EQ(line[70], Cell::Filled);
    EXPECT_EQ(line[91], Cell::Unknown);
}

}  // namespace
}  // namespace model::solver
