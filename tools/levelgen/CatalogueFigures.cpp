/*
 * Turns a catalogue into summary figures and prints them. MeasureCatalogue first gathers pointers
 * to the practice, level and daily puzzles, then walks that list once to count per tier, collect
 * names and shapes, and group the larger grids by side. Only after that walk are counts turned
 * into shares and medians, since the divisors are not known before. The pairwise twin search and
 * the rank correlation of the levels follow, and PrintFigures writes the finished struct to
 * standard output.
 */
#include "CatalogueFigures.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>

#include "BeginPuzzles.h"
#include "GridShape.h"
#include "PuzzleGrade.h"

namespace levelgen {
namespace {

// Sorts indices rather than values, so each rank can be written back to its value's own position.
// A run of equal values from i up to j shares the mean of its places: {5, 3, 5} sorts to places 0,
// 1, 2 and gives ranks {1.5, 0, 1.5}. Ranks start at 0, which does not matter to Spearman because
// it subtracts the mean.
std::vector<double> Ranks(const std::vector<double>& values) {
    std::vector<std::size_t> order(values.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return values[a] < values[b]; });
    std::vector<double> ranks(values.size());
    for (std::size_t i = 0; i < order.size();) {
        std::size_t j = i;
        while (j < order.size() && values[order[j]] == values[order[i]]) ++j;
        for (std::size_t k = i; k < j; ++k) ranks[order[k]] = (i + j - 1) / 2.0;
        i = j;
    }
    return ranks;
}

// Takes a copy because it sorts. An even count averages the two middle values, so {1, 2, 3, 10}
// gives 2.5, and a tier without puzzles gives 0.
double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 == 1 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

// textureId starts at 1, hence the - 1. A hand-drawn source wins over an emoji, and at() throws
// for an id without a picture.
std::string NameOf(const ShippedPuzzle& puzzle, const Catalogue& catalogue,
                   const std::vector<Emoji>& emoji) {
    const PictureSource& source = catalogue.pictures[puzzle.tier].at(puzzle.textureId - 1);
    if (source.handDrawn >= 0) return BeginPuzzles().at(source.handDrawn).nameEn;
    return emoji.at(source.emoji).nameEn;
}

}  // namespace

bool IsFace(const Emoji& emoji) {
    if (emoji.subcategory.rfind("face", 0) == 0) return true;
    // Any name with "face" in it, "facepalming" too: a face is what the grid would show.
    std::string name = emoji.nameEn;
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // the bytes of a non-ASCII name can be.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name.find("face") != std::string::npos;
}

// Computes the Pearson correlation of the two rank series. b must be as long as a, since both
// loops run over a's length. Fewer than two values, or a series with zero variance, give 0 instead
// of a division by zero.
double Spearman(const std::vector<double>& a, const std::vector<double>& b) {
    const std::vector<double> ra = Ranks(a), rb = Ranks(b);
    const double n = static_cast<double>(ra.size());
    if (n < 2) return 0;
    double meanA = 0, meanB = 0;
    for (std::size_t i = 0; i < ra.size(); ++i) meanA += ra[i] / n, meanB += rb[i] / n;
    double cov = 0, varA = 0, varB = 0;
    for (std::size_t i = 0; i < ra.size(); ++i) {
        cov += (ra[i] - meanA) * (rb[i] - meanB);
        varA += (ra[i] - meanA) * (ra[i] - meanA);
        varB += (rb[i] - meanB) * (rb[i] - meanB);
    }
    return varA == 0 || varB == 0 ? 0 : cov / std::sqrt(varA * varB);
}

CatalogueFigures MeasureCatalogue(const Catalogue& catalogue, const std::vector<Emoji>& emoji) {
    std::vector<const ShippedPuzzle*> all;
    for (const auto& tier : catalogue.practice)
        for (const ShippedPuzzle& p : tier) all.push_back(&p);
    for (const ShippedPuzzle& p : catalogue.levels) all.push_back(&p);
    for (const auto& month : catalogue.daily)
        for (const ShippedPuzzle& p : month) all.push_back(&p);

    CatalogueFigures figures;
    figures.puzzles = static_cast<int>(all.size());
    std::vector<double> grades[kTierCount];
    int faces = 0, blobs = 0, large = 0;
    std::set<std::string> names, shapes;
    std::vector<RowBits> bySide[3];
    for (const ShippedPuzzle* p : all) {
        grades[p->tier].push_back(p->grade);
        TierFigures& tier = figures.tiers[p->tier];
        ++tier.puzzles;
        // The tier shares hold plain counts until the loop over the tiers divides them. They need
        // not add up to 1: higher grades fall in neither pass share, and refutations are counted
        // separately from the grade.
        tier.onePassShare += p->grade <= 1 ? 1 : 0;
        tier.twoPassShare += p->grade == 2 ? 1 : 0;
        tier.refutedShare += p->probeRounds > 0 ? 1 : 0;
        const PictureSource& source = catalogue.pictures[p->tier].at(p->textureId - 1);
        if (source.emoji >= 0 && IsFace(emoji.at(source.emoji))) ++faces;
        names.insert(NameOf(*p, catalogue, emoji));
        const RowBits bits = BitsOf(p->grid.n, p->grid.cells);
        // The first puzzle with a shape is not counted, so three puzzles of one shape add 2.
        if (!shapes.insert(CanonicalShape(bits)).second) ++figures.duplicates;
        if (p->grid.n >= 10) {
            ++large;
            blobs += IsSolidConvexBlob(bits) ? 1 : 0;
            figures.fillMin = std::min(figures.fillMin, p->grid.FillRatio());
            figures.fillMax = std::max(figures.fillMax, p->grid.FillRatio());
            bySide[SideIndex(p->grid.n)].push_back(bits);
        }
    }
    for (int t = 0; t < kTierCount; ++t) {
        TierFigures& tier = figures.tiers[t];
        tier.medianGrade = Median(grades[t]);
        if (tier.puzzles > 0) {
            tier.onePassShare /= tier.puzzles;
            tier.twoPassShare /= tier.puzzles;
            tier.refutedShare /= tier.puzzles;
        }
    }
    // At least 1, so an empty catalogue yields shares of 0 rather than a division by zero.
    const double total = std::max(1, figures.puzzles);
    figures.faceShare = faces / total;
    figures.distinctNameShare = static_cast<double>(names.size()) / total;
    figures.blobShare = large == 0 ? 0 : static_cast<double>(blobs) / large;
    // Must stay in the order of SideIndex, because s picks both the side's limit and its group in
    // bySide.
    const int sides[3] = {10, 15, 20};
    for (int s = 0; s < 3; ++s) {
        const auto& grids = bySide[s];
        // Marks grids, not pairs: among four grids with a single close pair the share is 2 / 4 =
        // 0.5, and a grid close to several others still counts once. Only grids of the same side
        // are compared, each pair once, so the work grows with the square of the group's size.
        std::vector<bool> twin(grids.size(), false);
        const int limit = NearTwinLimit(sides[s]);
        for (std::size_t i = 0; i < grids.size(); ++i)
            for (std::size_t j = i + 1; j < grids.size(); ++j)
                if (ShapeDistance(grids[i], grids[j], limit) <= limit) twin[i] = twin[j] = true;
        if (!grids.empty())
            figures.nearTwinShare[s] =
                static_cast<double>(std::count(twin.begin(), twin.end(), true)) / grids.size();
    }
    std::vector<double> index, effort;
    for (std::size_t i = 0; i < catalogue.levels.size(); ++i) {
        index.push_back(static_cast<double>(i));
        // Effort takes a PuzzleGrade, so one is made with just its grade set; its other fields
        // keep their defaults.
        PuzzleGrade grade;
        grade.grade = catalogue.levels[i].grade;
        effort.push_back(Effort(grade, catalogue.levels[i].grid.n));
    }
    figures.levelSpearman = Spearman(index, effort);
    return figures;
}

void PrintFigures(const CatalogueFigures& f) {
    for (int t = 0; t < kTierCount; ++t) {
        const TierFigures& tier = f.tiers[t];
        std::printf(
            "%s: %d puzzles, median grade %.1f, one pass %.1f %%, two passes %.1f %%, "
            "with refutations %.1f %%\n",
            kTierNames[t], tier.puzzles, tier.medianGrade, 100 * tier.onePassShare,
            100 * tier.twoPassShare, 100 * tier.refutedShare);
    }
    std::printf("all %d puzzles: faces %.1f %%, distinct names %.1f %%, duplicates %d\n", f.puzzles,
                100 * f.faceShare, 100 * f.distinctNameShare, f.duplicates);
    std::printf("10 x 10 and up: solid convex blobs %.1f %%, fill %.0f-%.0f %%\n",
                100 * f.blobShare, 100 * f.fillMin, 100 * f.fillMax);
    std::printf("near-twins: 10 x 10 %.1f %%, 15 x 15 %.1f %%, 20 x 20 %.1f %%\n",
                100 * f.nearTwinShare[0], 100 * f.nearTwinShare[1], 100 * f.nearTwinShare[2]);
    std::printf("levels: Spearman of level and effort %.3f\n", f.levelSpearman);
}

}  // namespace levelgen
