// Solves the benchmark puzzle set, checks every solution count against the set's README, and
// reports the total, median and worst solving time; then times the whole set with Google
// Benchmark. Usage: solver_bench [--data-dir=DIR] [--verbose] [benchmark flags]
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "NinReader.h"
#include "model/solver/Solver.h"

namespace {

using model::solver::Grade;
using model::solver::Puzzle;

// A parsed puzzle kept after the checking pass, so the timed benchmark solves from memory and
// reads no files.
struct Entry {
    std::string name;
    Puzzle puzzle;
};

// Filled by main before the benchmarks run. The benchmark function receives only its state, so it
// reaches the puzzles through this global.
std::vector<Entry> g_entries;

// A directory given on the command line wins and is returned without a look at its contents.
// Otherwise the first candidate that holds a README.txt is taken, and an empty result makes main
// stop with code 2.
std::string FindDataDir(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // The prefix is 11 characters long, so "--data-dir=/tmp/set" yields "/tmp/set".
        if (arg.rfind("--data-dir=", 0) == 0) return arg.substr(11);
    }
    // The set sits beside the repository, which is either a checkout or a worktree below it.
    for (const char* relative :
         {"/../shared/bench-data/nonograms", "/../../shared/bench-data/nonograms"}) {
        const std::string dir = std::string(NONOGRAM_SOURCE_DIR) + relative;
        if (std::filesystem::exists(dir + "/README.txt")) return dir;
    }
    return {};
}

// The README lists puzzle names under headings; collects the names between two headings.
std::set<std::string> NamesBetween(const std::string& text, const std::string& from,
                                   const std::string& to) {
    std::set<std::string> names;
    const size_t begin = text.find(from);
    // Without the opening heading the set is empty, which main uses to notice a README it cannot
    // read.
    if (begin == std::string::npos) return names;
    const size_t end = text.find(to, begin + from.size());
    // When the closing heading is absent, npos is passed on as the length and the section runs to
    // the end of the text.
    const std::string section = text.substr(begin, end == std::string::npos ? end : end - begin);
    const std::regex name("data[0-9]{3}");
    for (auto it = std::sregex_iterator(section.begin(), section.end(), name);
         it != std::sregex_iterator(); ++it) {
        names.insert(it->str());
    }
    return names;
}

// Keeps the fastest of five runs, the one least disturbed by other work on the machine. The report
// is overwritten by each run, so the caller sees the last one.
double SecondsToSolve(const Puzzle& puzzle, model::solver::SolveReport* report) {
    double best = 1e9;
    for (int run = 0; run < 5; ++run) {
        const auto start = std::chrono::steady_clock::now();
        *report = model::solver::Solve(puzzle);
        const auto stop = std::chrono::steady_clock::now();
        best = std::min(best, std::chrono::duration<double>(stop - start).count());
    }
    return best;
}

// One iteration solves the whole set, so the reported time is per set while the item rate is in
// puzzles. DoNotOptimize keeps the compiler from dropping a solve whose result is unused.
void BM_SolveWholeSet(benchmark::State& state) {
    for (auto _ : state) {
        for (const Entry& entry : g_entries) {
            benchmark::DoNotOptimize(model::solver::Solve(entry.puzzle));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(g_entries.size()));
}

}  // namespace

int main(int argc, char** argv) {
    const std::string dir = FindDataDir(argc, argv);
    if (dir.empty()) {
        std::fprintf(stderr, "benchmark set not found; pass --data-dir=DIR\n");
        return 2;
    }
    const bool verbose = std::any_of(argv + 1, argv + argc,
                                     [](const char* a) { return std::string(a) == "--verbose"; });
    std::ifstream readmeFile(dir + "/README.txt");
    std::stringstream readme;
    readme << readmeFile.rdbuf();
    // The heading that closes the first list opens the second, so both calls must spell it the
    // same way.
    const auto ambiguous =
        NamesBetween(readme.str(), "more than one solution", "unique, but not solvable");
    const auto notLineSolvable =
        NamesBetween(readme.str(), "unique, but not solvable", "unique and line-solvable");
    // Going on with an empty list would expect exactly one solution everywhere and report false
    // errors, so this stops the run instead.
    if (ambiguous.empty()) {
        std::fprintf(stderr, "%s/README.txt: no list of ambiguous puzzles\n", dir.c_str());
        return 2;
    }

    std::vector<std::string> files;
    for (const auto& item : std::filesystem::directory_iterator(dir)) {
        if (item.path().extension() == ".nin") files.push_back(item.path().string());
    }
    // Directory order is unspecified; sorting makes the printed lines and the order of the
    // benchmark's puzzles repeatable.
    std::sort(files.begin(), files.end());

    std::vector<double> times;
    std::map<Grade, int> grades;
    int wrongCounts = 0, wrongSolutions = 0, lineGradeDisagreements = 0;
    double worst = 0;
    std::string worstName;
    for (const std::string& file : files) {
        const std::string name = std::filesystem::path(file).stem().string();
        auto puzzle = bench::ReadNinFile(file);
        if (!puzzle) {
            std::fprintf(stderr, "%s: not a puzzle in NIN form\n", file.c_str());
            return 2;
        }
        model::solver::SolveReport report;
        const double seconds = SecondsToSolve(*puzzle, &report);
        // The README says only "more than one solution", and a count of 2 is what this check takes
        // for that. A puzzle in neither list is expected to have 1 solution and to be
        // line-solvable.
        const int expected = ambiguous.count(name) ? 2 : 1;
        const bool countOk = report.solutions == expected;
        const bool solutionOk = model::solver::IsSolution(*puzzle, report.solution);
        // Our line logic is exact per line, as pbnsolve's is, so the two should agree.
        const bool lineSolvable = report.grade == Grade::LineLogic;
        const bool readmeLineSolvable = !ambiguous.count(name) && !notLineSolvable.count(name);
        if (!countOk) ++wrongCounts;
        if (!solutionOk) ++wrongSolutions;
        // Only counted and printed: a different verdict on line logic does not change the exit
        // code, as a wrong count or solution does.
        if (lineSolvable != readmeLineSolvable) ++lineGradeDisagreements;
        ++grades[report.grade];
        times.push_back(seconds);
        if (seconds > worst) {
            worst = seconds;
            worstName = name;
        }
        if (verbose || !countOk || !solutionOk) {
            std::printf(
                "%s %dx%d solutions %d (expected %d) %s passes %d probes %ld nodes %ld lines %ld "
                "(cached %ld) "
                "%.3f ms%s\n",
                name.c_str(), puzzle->Width(), puzzle->Height(), report.solutions, expected,
                model::solver::GradeName(report.grade), report.linePasses, report.probes,
                report.searchNodes, report.lineSolves, report.lineCacheHits, seconds * 1e3,
                solutionOk ? "" : " WRONG SOLUTION");
        }
        // The puzzle is moved away here, so anything that needs its size or clues must come before
        // this line.
        g_entries.push_back({name, std::move(*puzzle)});
    }

    std::vector<double> sorted = times;
    std::sort(sorted.begin(), sorted.end());
    double total = 0;
    for (double t : times) total += t;
    // The upper middle for an even number of puzzles: of 4 times it takes index 2, the third; of 5
    // it also takes index 2, the exact middle.
    const double median = sorted.empty() ? 0 : sorted[sorted.size() / 2];
    std::printf("puzzles %zu, solution counts wrong %d, solutions wrong %d\n", times.size(),
                wrongCounts, wrongSolutions);
    // Indexing the map creates a 0 for a grade that no puzzle got, so each grade can be printed
    // without a check.
    std::printf(
        "grades: line logic %d, probing %d, search %d, no solution %d; "
        "line-logic verdict differs from README on %d\n",
        grades[Grade::LineLogic], grades[Grade::Probing], grades[Grade::Search],
        grades[Grade::NoSolution], lineGradeDisagreements);
    std::printf("time (best of 5 per puzzle): total %.3f ms, median %.3f ms, worst %.3f ms (%s)\n",
                total * 1e3, median * 1e3, worst * 1e3, worstName.c_str());

    benchmark::RegisterBenchmark("SolveWholeSet", BM_SolveWholeSet)->Unit(benchmark::kMillisecond);
    // This program's own two flags are held back from the library. The program name passes the
    // filter and stays first, where Initialize expects it.
    std::vector<char*> benchmarkArgs;
    for (int i = 0; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--data-dir=", 0) != 0 && arg != "--verbose")
            benchmarkArgs.push_back(argv[i]);
    }
    int benchmarkArgc = static_cast<int>(benchmarkArgs.size());
    benchmark::Initialize(&benchmarkArgc, benchmarkArgs.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return wrongCounts == 0 && wrongSolutions == 0 ? 0 : 1;
}
