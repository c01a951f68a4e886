// Certifies every shipped puzzle with the solver: its clues have exactly one solution, the
// shipped grid, and line logic alone finds it, so no player ever has to guess.
#include <gtest/gtest.h>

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

TEST_F(Certification, EveryShippedPuzzleIsUniqueAndSolvableByLineLogic) {
    const auto all = catalogue_->All();
    ASSERT_EQ(all.size(), 1182u);
    for (const ShippedRecord& record : all) {
        SCOPED_TRACE(record.file + " entry " + std::to_string(record.index));
        const solver::SolveReport report = Certify(record);
        EXPECT_EQ(report.grade, solver::Grade::LineLogic) << solver::GradeName(report.grade);
        ASSERT_EQ(report.solutions, 1);
        const int n = TierSide(record.gameType);
        ASSERT_EQ(report.solution.width, n);
        for (int i = 0; i < n * n; ++i)
            ASSERT_EQ(report.solution.cells[i] == solver::Cell::Filled, record.blocks[i] == 1)
                << "the solution differs from blocksData at cell " << i;
    }
}

TEST_F(Certification, PracticeListsRunFromEasiestToHardestAndMidIsHarderThanEasy) {
    for (int tier = 0; tier < 5; ++tier) {
        int previous = 0;
        for (const ShippedRecord& record : catalogue_->tiers[tier]) {
            const int passes = Certify(record).linePasses;
            EXPECT_GE(passes, previous) << record.file << " entry " << record.index;
            previous = passes;
        }
    }
    int hardestEasy = 0;
    for (const ShippedRecord& record : catalogue_->tiers[1])
        hardestEasy = std::max(hardestEasy, Certify(record).linePasses);
    for (const ShippedRecord& record : catalogue_->tiers[2])
        EXPECT_GE(Certify(record).linePasses, hardestEasy) << "Mid entry " << record.index;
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
