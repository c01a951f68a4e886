/*
 * Writes grids as text for people who choose and draw them: a ranked dump of the best candidate
 * for each emoji at one side, and a check of the hand-drawn edits that suggests a repair where it
 * finds one. Both print their grids through WriteGridRows.
 */
#include <algorithm>
#include <cstdio>
#include <sstream>

#include "GridShape.h"
#include "Output.h"

namespace levelgen {
// GridFromRows reads these rows back to the same filled cells, since it takes '.' as empty and
// anything else as filled.
void WriteGridRows(std::ostream& out, const Grid& grid) {
    for (int r = 0; r < grid.n; ++r) {
        for (int c = 0; c < grid.n; ++c) out << (grid.At(r, c) == 1 ? '#' : '.');
        out << '\n';
    }
}

void WritePoolDump(const std::vector<Emoji>& emoji, const std::vector<EmojiCandidates>& candidates,
                   int n, const std::string& path) {
    // Candidates come sorted by score, so the first is the emoji's best. The pointers lead into
    // `candidates`, which must stay unchanged until the dump is written.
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
        WriteGridRows(out, c->grid);
    }
    WriteText(path, out.str());
}

// Reports on every edit instead of stopping at the first bad one, and returns how many were bad.
// Nothing in `edits` changes.
int CheckGridEdits(const GridEdits& edits) {
    int bad = 0;
    for (const auto& [key, drawn] : edits.grids) {
        const Grid& grid = drawn.grid;
        const Assessment assessment = Assess(grid);
        std::string problem = HandDrawnGridProblem(grid, assessment);
        // Fair, but the catalogue would pass it over.
        if (problem.empty() && IsSolidConvexBlob(BitsOf(grid.n, grid.cells)))
            problem = "one solid blob (every line a single run)";
        if (problem.empty()) {
            std::printf("%s %s %d: ok\n", drawn.where.c_str(), key.first.c_str(), key.second);
            continue;
        }
        ++bad;
        std::printf("%s %s %d: %s\n", drawn.where.c_str(), key.first.c_str(), key.second,
                    problem.c_str());
        // The repair works on a copy and is only printed as a suggestion. It is tried only when
        // the solve rule fails, with the same n / 5 that the conversion passes (3 at side 15); a
        // grid with another problem gets no suggestion.
        Grid repaired = grid;
        int flips = 0;
        const bool unsolved = !MeetsSolveRule(assessment, SolveRuleForSide(grid.n));
        if (unsolved && RepairGrid(repaired, grid.n / 5, &flips)) {
            std::ostringstream out;
            WriteGridRows(out, repaired);
            std::printf("  solvable after %d flip(s):\n%s", flips, out.str().c_str());
        }
    }
    return bad;
}

}  // namespace levelgen
