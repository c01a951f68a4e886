// Time to certify every shipped puzzle (unique, solved by line logic alone) on one core, the
// way tests/levelgen does it. Goal: the whole catalogue in under 2 s.
//
//   taskset -c 0 build/bin/certification_bench --benchmark_min_time=3
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "ShippedCatalogue.h"
#include "model/solver/Solver.h"

namespace {

namespace solver = model::solver;

// Turns each record's clue texts into parsed clues, keeping rows and columns in catalogue order.
// The result owns its data, so the catalogue can go once this returns.
std::vector<solver::Puzzle> LoadPuzzles() {
    std::vector<solver::Puzzle> puzzles;
    for (const levelgen::ShippedRecord& record :
         levelgen::ReadShippedCatalogue(NONOGRAM_SOURCE_DIR "/assets").All()) {
        solver::Puzzle puzzle;
        for (const std::string& clue : record.rowClues)
            puzzle.rows.push_back(levelgen::ParseClue(clue));
        for (const std::string& clue : record.columnClues)
            puzzle.columns.push_back(levelgen::ParseClue(clue));
        puzzles.push_back(std::move(puzzle));
    }
    return puzzles;
}

void CertifyCatalogue(benchmark::State& state) {
    const std::vector<solver::Puzzle> puzzles = LoadPuzzles();
    solver::SolveOptions options;
    // Two solutions are enough to disprove uniqueness, so a count of 1 under this limit means the
    // search did not find a second.
    options.maxSolutions = 2;
    options.probing = false;
    long certified = 0;
    for (auto _ : state) {
        // Reset on each pass, so the final count covers one pass and can be compared with the
        // number of puzzles.
        certified = 0;
        for (const solver::Puzzle& puzzle : puzzles) {
            const solver::SolveReport report = solver::Solve(puzzle, options);
            // Adds 1 only when both conditions hold, otherwise 0.
            certified += report.grade == solver::Grade::LineLogic && report.solutions == 1;
        }
        benchmark::DoNotOptimize(certified);
    }
    if (certified != static_cast<long>(puzzles.size()))
        state.SkipWithError("a shipped puzzle failed certification");
    state.counters["puzzles"] = static_cast<double>(puzzles.size());
    // Inverting the rate gives seconds per puzzle: 1000 puzzles over 10 passes in 5 s is 2000 per
    // second, or 0.0005 s, which the console prints as 500u.
    state.counters["per_puzzle_us"] =
        benchmark::Counter(static_cast<double>(puzzles.size()) * state.iterations(),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(CertifyCatalogue)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
