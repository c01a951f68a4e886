#include <algorithm>
#include <cstdio>
#include <sstream>

#include "GridShape.h"
#include "Output.h"

namespace levelgen {
namespace {

void WriteRows(std::ostringstream& out, const Grid& grid) {
    for (int r = 0; r < grid.n; ++r) {
        for (int c = 0; c < grid.n; ++c) out << (grid.At(r, c) == 1 ? '#' : '.');
        out << '\n';
    }
}

}  // namespace

void WritePoolDump(const std::vector<Emoji>& emoji, const std::vector<EmojiCandidates>& candidates,
                   int n, const std::string& path) {
    std::vector<const Candidate*> best;
    for (const EmojiCandidates& entry : candidates)
        if (!entry.bySide[SideIndex(n)].empty()) best.push_back(&entry.bySide[SideIndex(n)][0]);
    std::stable_sort(best.begin(), best.end(),
                     [](const Candidate* a, const Candidate* b) { return a->score > b->score; });
    std::ostringstream out;
    out << "# The best grid of every usable emoji at side " << n
        << ", best score first: UNIFIED, subcategory, name, rendering, score.\n";
    for (const Candidate* c : best) {
        const Emoji& e = emoji[c->emoji];
        out << "\n# " << e.unified << ' ' << e.subcategory << ' ' << e.nameEn << " | "
            << VariantName(c->kind) << ' ' << c->score << '\n';
        WriteRows(out, c->grid);
    }
    WriteText(path, out.str());
}

int CheckGridEdits(const GridEdits& edits) {
    int bad = 0;
    for (const auto& [key, drawn] : edits.grids) {
        const Grid& grid = drawn.grid;
        std::string problem;
        const double fill = grid.FillRatio();
        if (fill < 0.30 || fill > 0.70)
            problem = "filled " + std::to_string(static_cast<int>(fill * 100 + 0.5)) +
                      " %, outside 30-70 %";
        else if (IsSolidConvexBlob(BitsOf(grid.n, grid.cells)))
            problem = "one solid blob (every line a single run)";
        else if (!MeetsSolveRule(Assess(grid), SolveRuleForSide(grid.n)))
            problem = grid.n <= 10 ? "line logic alone does not solve it"
                                   : "not solvable without guessing";
        if (problem.empty()) {
            std::printf("%s %s %d: ok\n", drawn.where.c_str(), key.first.c_str(), key.second);
            continue;
        }
        ++bad;
        std::printf("%s %s %d: %s\n", drawn.where.c_str(), key.first.c_str(), key.second,
                    problem.c_str());
        Grid repaired = grid;
        int flips = 0;
        const bool unsolved =
            problem.rfind("line logic", 0) == 0 || problem.rfind("not solv", 0) == 0;
        if (unsolved && RepairGrid(repaired, grid.n / 5, &flips)) {
            std::ostringstream out;
            WriteRows(out, repaired);
            std::printf("  solvable after %d flip(s):\n%s", flips, out.str().c_str());
        }
    }
    return bad;
}

}  // namespace levelgen
