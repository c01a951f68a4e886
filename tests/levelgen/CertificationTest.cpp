// Certifies every shipped puzzle with the solver: its clues have exactly one solution, the
// shipped grid, and it is found without guessing: by line logic alone up to Mid, with cells
// tried both ways and refuted where Hard and Expert need it.
#include <gtest/gtest.h>

#include <algorithm>

#include "PuzzleGrade.h"
#include "ShippedCatalogue.h"
#include "model/solver/LineSolver.h"
#include "model/solver/Solver.h"

namespace levelgen {
namespace {

namespace solver = model::solver;

solver::Puzzle PuzzleOf(const ShippedRecord& record) {
    solver::Puzzle puzzle;
    for (const std::string& clue : record.rowClues) puzzle.rows.push_back(ParseClue(clue));
    for (const std::string& clue : record.columnClues) puzzle.columns.push_back(ParseClue(clue));
    return puzzle;
}

solver::SolveReport Certify(const ShippedRecord& record) {
    solver::SolveOptions options;
    options.maxSolutions = 2;
    options.probing = false;  // a puzzle that needs probing is not good enough to ship
    return solver::Solve(PuzzleOf(record), options);
}

class Certification : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        catalogue_ = new ShippedCatalogue(ReadShippedCatalogue(NONOGRAM_TEST_ASSETS));
    }
    static void TearDownTestSuite() {
        delete catalogue_;
        catalogue_ = nullptr;
    }
    static ShippedCatalogue* catalogue_;
};
ShippedCatalogue* Certification::catalogue_ = nullptr;

// The solution equals the shipped grid cell by cell.
void ExpectSolutionIsTheGrid(const solver::SolveReport& report, const ShippedRecord& record) {
    const int n = TierSide(record.gameType);
    ASSERT_EQ(report.solution.width, n);
    for (int i = 0; i < n * n; ++i)
        ASSERT_EQ(report.solution.cells[i] == solver::Cell::Filled, record.blocks[i] == 1)
            << "the solution differs from blocksData at cell " << i;
}

constexpr int kHard = 3;  // from here on a puzzle may need refutations

TEST_F(Certification, EveryPuzzleUpToMidIsUniqueAndSolvableByLineLogic) {
    const auto all = catalogue_->All();
    ASSERT_EQ(all.size(), 1182u);
    int checked = 0;
    for (const ShippedRecord& record : all) {
        if (record.gameType >= kHard) continue;
        ++checked;
        SCOPED_TRACE(record.file + " entry " + std::to_string(record.index));
        const solver::SolveReport report = Certify(record);
        EXPECT_EQ(report.grade, solver::Grade::LineLogic) << solver::GradeName(report.grade);
        ASSERT_EQ(report.solutions, 1);
        ExpectSolutionIsTheGrid(report, record);
    }
    EXPECT_GT(checked, 0);
}

TEST_F(Certification, EveryHardAndExpertPuzzleIsUniqueAndSolvableWithoutGuessing) {
    int checked = 0;
    for (const ShippedRecord& record : catalogue_->All()) {
        if (record.gameType < kHard) continue;
        ++checked;
        SCOPED_TRACE(record.file + " entry " + std::to_string(record.index));
        const PuzzleGrade grade = GradePuzzle(PuzzleOf(record));
        EXPECT_TRUE(grade.noGuessing);
        EXPECT_TRUE(grade.unique);
        // The full search counts solutions exactly, whatever the deductions said.
        const solver::SolveReport report = solver::Solve(PuzzleOf(record));
        EXPECT_NE(report.grade, solver::Grade::Search) << solver::GradeName(report.grade);
        ASSERT_EQ(report.solutions, 1);
        ExpectSolutionIsTheGrid(report, record);
    }
    EXPECT_GT(checked, 0);
}

// Within a list by the one grade of PuzzleGrade.h; up to Mid that is the line passes.
TEST_F(Certification, PracticeListsRunFromEasiestToHardestAndMidIsHarderThanEasy) {
    auto gradeOf = [](const ShippedRecord& record) { return GradePuzzle(PuzzleOf(record)).grade; };
    for (int tier = 0; tier < 5; ++tier) {
        double previous = 0;
        for (const ShippedRecord& record : catalogue_->tiers[tier]) {
            const double grade = gradeOf(record);
            EXPECT_GE(grade, previous) << record.file << " entry " << record.index;
            previous = grade;
        }
    }
    double hardestEasy = 0;
    for (const ShippedRecord& record : catalogue_->tiers[1])
        hardestEasy = std::max(hardestEasy, gradeOf(record));
    for (const ShippedRecord& record : catalogue_->tiers[2])
        EXPECT_GE(gradeOf(record), hardestEasy) << "Mid entry " << record.index;
}

// The tutorial asks a beginner to finish the rows of Begin entry 2 from the top, one after
// the other; each must follow from its own clue alone, before any column is looked at.
TEST_F(Certification, TheTutorialPuzzleCanBeFinishedRowByRowFromTheTop) {
    const ShippedRecord& tutorial = catalogue_->tiers[0].at(2);
    const solver::Puzzle puzzle = PuzzleOf(tutorial);
    solver::LineSolver lines;
    for (int row = 0; row < 5; ++row) {
        std::vector<solver::Cell> cells(5, solver::Cell::Unknown);
        ASSERT_NE(lines.Solve(puzzle.rows[row], cells), solver::LineResult::Contradiction);
        for (int c = 0; c < 5; ++c) {
            ASSERT_NE(cells[c], solver::Cell::Unknown) << "row " << row << " column " << c;
            EXPECT_EQ(cells[c] == solver::Cell::Filled, tutorial.blocks[row * 5 + c] == 1);
        }
    }
}

}  // namespace
}  // namespace levelgen
