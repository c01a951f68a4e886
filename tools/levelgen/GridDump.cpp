/*
 * Turns the finished catalogue into one text, a header line and a grid for each shipped puzzle,
 * laid out so that a grid can be copied into the edits file. Each puzzle is followed through its
 * picture entry to an emoji, then matched by grid against that emoji's candidates to recover
 * rendering and score. The text is built in memory and written once at the end.
 */
#include <sstream>

#include "Output.h"

namespace levelgen {
namespace {

// The candidate a shipped puzzle was made from, for its rendering and score; none for the
// hand-drawn Begin puzzles.
const Candidate* SourceOf(const ShippedPuzzle& puzzle, int emojiIndex,
                          const std::vector<EmojiCandidates>& candidates) {
    if (emojiIndex < 0) return nullptr;
    // Equal cells are the only link back to a candidate, so a grid that matches none gives null
    // and is listed as hand-drawn with score 0.
    for (const Candidate& c : candidates[emojiIndex].bySide[SideIndex(puzzle.grid.n)])
        if (c.grid == puzzle.grid) return &c;
    return nullptr;
}

}  // namespace

void WriteGridDump(const Catalogue& catalogue, const std::vector<Emoji>& emoji,
                   const std::vector<EmojiCandidates>& candidates, const std::string& path) {
    std::ostringstream out;
    out << "# Every shipped grid: label, emoji, side, name, rendering, score, then the grid.\n"
           "# Copy a block's grid into tools/levelgen/edits.txt as 'grid <UNIFIED> <side>'.\n";
    auto write = [&](const std::string& label, const ShippedPuzzle& p) {
        // textureId counts from 1 within its tier, so id 12 reads entry 11. A negative emoji index
        // means the picture has no emoji, and the tier name stands in for its name.
        const int e = catalogue.pictures[p.tier].at(p.textureId - 1).emoji;
        const Candidate* source = SourceOf(p, e, candidates);
        out << "\n# " << label << ' ' << (e >= 0 ? emoji[e].unified : "-") << ' ' << p.grid.n << ' '
            << (e >= 0 ? emoji[e].nameEn : kTierNames[p.tier]) << " | "
            << (source != nullptr ? VariantName(source->kind) : "hand-drawn") << ' '
            << (source != nullptr ? source->score : 0.0) << '\n';
        WriteGridRows(out, p.grid);
    };
    for (int tier = 0; tier < kTierCount; ++tier)
        for (const ShippedPuzzle& p : catalogue.practice[tier])
            write(kTierNames[tier] + std::to_string(p.textureId), p);
    for (std::size_t i = 0; i < catalogue.levels.size(); ++i)
        write("L" + std::to_string(i + 1), catalogue.levels[i]);
    // Months and days are stored from 0 but labelled from 1: daily[2][13] becomes D3-14.
    for (int month = 0; month < kMonthCount; ++month)
        for (std::size_t d = 0; d < catalogue.daily[month].size(); ++d)
            write("D" + std::to_string(month + 1) + "-" + std::to_string(d + 1),
                  catalogue.daily[month][d]);
    WriteText(path, out.str());
}

}  // namespace levelgen
