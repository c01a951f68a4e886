// Holds the committed catalogues to the rules that make them worth solving: pictures of their
// own (no grid twice up to symmetry, few near-twins), grids that are drawings rather than blobs
// (the fill range, few solid convex pieces), variety of subjects (few faces, mostly distinct
// names) and difficulty that climbs (tier medians, few shallow upper-tier puzzles, levels in
// rising effort). Every rule names the puzzles that break it; the measured figures are printed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>
#include <numeric>
#include <string>
#include <vector>

#include "GridShape.h"
#include "PuzzleGrade.h"
#include "ShippedCatalogue.h"

namespace levelgen {
namespace {

// Indexed by a record's gameType. The same words begin the keys of the picture name table, so
// changing one also breaks the lookup in EnglishName.
const char* const kTiers[5] = {"Begin", "Easy", "Mid", "Hard", "Expert"};
constexpr int kSides[] = {10, 15, 20};  // the generated sizes; Begin's 5 x 5 is drawn by hand

// One puzzle with everything the rules measure, worked out once. The record pointer is not owned:
// it points into the fixture's records_, which must stay alive and must not be resized while these
// exist.
struct Graded {
    const ShippedRecord* record = nullptr;
    std::string label;  // e.g. "Easy.json entry 12"
    int side = 0;
    RowBits bits;
    int filled = 0;
    PuzzleGrade grade;
};

// Parses the clue strings in their stored order, so rows[i] and columns[i] match row i and column
// i of the grid.
model::solver::Puzzle PuzzleOf(const ShippedRecord& record) {
    model::solver::Puzzle puzzle;
    for (const std::string& clue : record.rowClues) puzzle.rows.push_back(ParseClue(clue));
    for (const std::string& clue : record.columnClues) puzzle.columns.push_back(ParseClue(clue));
    return puzzle;
}

// Starts each label on a new indented line, so the list can follow directly after a failure
// message. An empty list gives an empty string.
std::string Joined(const std::vector<std::string>& labels) {
    std::string text;
    for (const std::string& label : labels) text += "\n  " + label;
    return text;
}

std::string Percent(double share) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f %%", 100.0 * share);
    return text;
}

// "12 of 400 = 3.0 %"
std::string Share(std::size_t count, std::size_t of) {
    // An empty group is reported as 0.0 % instead of dividing by zero.
    return std::to_string(count) + " of " + std::to_string(of) + " = " +
           Percent(of > 0 ? static_cast<double>(count) / of : 0);
}

// Printed so that a run shows how far the catalogues are from each rule, passing or not.
void Figure(const std::string& what, const std::string& value) {
    std::printf("[ figure   ] %s: %s\n", what.c_str(), value.c_str());
}

// Takes its argument by value because it sorts it. An even count gives the mean of the middle two,
// so {4, 1, 3, 2} gives 2.5, and an empty list gives 0.
double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t half = values.size() / 2;
    return values.size() % 2 ? values[half] : (values[half - 1] + values[half]) / 2;
}

// Ranks from 1, tied values sharing the mean of the ranks they span.
std::vector<double> Ranks(const std::vector<double>& values) {
    // Sorts positions instead of values, so that each rank can be written back to the place its
    // value came from.
    std::vector<std::size_t> order(values.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return values[a] < values[b]; });
    std::vector<double> ranks(values.size());
    for (std::size_t i = 0; i < order.size();) {
        std::size_t j = i;
        while (j + 1 < order.size() && values[order[j + 1]] == values[order[i]]) ++j;
        // Positions i to j hold equal values and share one rank. For {10, 30, 20, 30} the two 30s
        // sit at sorted positions 2 and 3, so both get (2 + 3) / 2 + 1 = 3.5.
        for (std::size_t k = i; k <= j; ++k) ranks[order[k]] = (i + j) / 2.0 + 1;
        i = j + 1;
    }
    return ranks;
}

// Computes the ordinary correlation of the ranks instead of the values, so only order counts and
// not distance. Both lists must have the same length, since the loop runs over x and indexes both.
double Spearman(const std::vector<double>& x, const std::vector<double>& y) {
    const std::vector<double> rx = Ranks(x), ry = Ranks(y);
    const double n = static_cast<double>(x.size());
    // Holds with ties too: tied values share the mean of their ranks, which leaves the sum of the
    // ranks unchanged.
    const double mean = (n + 1) / 2;
    double sxy = 0, sxx = 0, syy = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        sxy += (rx[i] - mean) * (ry[i] - mean);
        sxx += (rx[i] - mean) * (rx[i] - mean);
        syy += (ry[i] - mean) * (ry[i] - mean);
    }
    // If all values on one side are equal, its ranks have no spread and the quotient would be 0 /
    // 0; that case counts as no correlation.
    return sxx > 0 && syy > 0 ? sxy / std::sqrt(sxx * syy) : 0;
}

TEST(CatalogueQualityHelpers, RanksAverageTiesAndSpearmanFollowsTheOrder) {
    EXPECT_EQ(Ranks({10, 30, 20, 30}), (std::vector<double>{1, 3.5, 2, 3.5}));
    // The jump to 100 shows that size is ignored: the order agrees, so the result is exactly 1.
    EXPECT_DOUBLE_EQ(Spearman({1, 2, 3, 4}, {5, 7, 9, 100}), 1.0);
    EXPECT_DOUBLE_EQ(Spearman({1, 2, 3, 4}, {4, 3, 2, 1}), -1.0);
    // The ranks differ by 0, 3, 1, 0 and 2, whose squares add up to 14, so the result is 1 - 6 *
    // 14 / (5 * 24) = 0.3.
    EXPECT_LT(Spearman({1, 2, 3, 4, 5}, {1, 5, 2, 4, 3}), 0.9);
    EXPECT_DOUBLE_EQ(Median({4, 1, 3}), 3);
    EXPECT_DOUBLE_EQ(Median({4, 1, 3, 2}), 2.5);
}

// Reads and grades the whole catalogue once per suite and shares the result through static
// members, so tests must treat it as read-only. CatalogueNames inherits the set-up but is a suite
// of its own, so the work is done again for it.
class CatalogueQuality : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        catalogue_ = new ShippedCatalogue(ReadShippedCatalogue(NONOGRAM_TEST_ASSETS));
        // Stored on the heap before the loop because every Graded keeps the address of its record
        // in this vector; pointers into a local copy would dangle once set-up returns.
        records_ = new std::vector<ShippedRecord>(catalogue_->All());
        puzzles_ = new std::vector<Graded>;
        for (const ShippedRecord& record : *records_) {
            Graded g;
            g.record = &record;
            g.label = record.file + " entry " + std::to_string(record.index);
            g.side = TierSide(record.gameType);
            g.bits = BitsOf(g.side, record.blocks);
            // Counts the cells marked 1, which is the value that means filled.
            g.filled = static_cast<int>(std::count(record.blocks.begin(), record.blocks.end(), 1));
            g.grade = GradePuzzle(PuzzleOf(record));
            puzzles_->push_back(std::move(g));
        }
    }
    // Clears the pointers as well as deleting, so that the next suite built on this fixture starts
    // from null. The puzzles go first because they point into the records.
    static void TearDownTestSuite() {
        delete puzzles_;
        delete records_;
        delete catalogue_;
        puzzles_ = nullptr;
        records_ = nullptr;
        catalogue_ = nullptr;
    }

    // The returned pointers refer to elements of puzzles_, so they are good only until the suite
    // is torn down. OfTier and TenAndUp work the same way.
    static std::vector<const Graded*> OfSide(int side) {
        std::vector<const Graded*> out;
        for (const Graded& g : *puzzles_)
            if (g.side == side) out.push_back(&g);
        return out;
    }
    // Leaves out the 5 x 5 grids, which have too few cells for rules about fill and solidity to
    // say much.
    static std::vector<const Graded*> TenAndUp() {
        std::vector<const Graded*> out;
        for (const Graded& g : *puzzles_)
            if (g.side >= 10) out.push_back(&g);
        return out;
    }
    static std::vector<const Graded*> OfTier(int tier) {
        std::vector<const Graded*> out;
        for (const Graded& g : *puzzles_)
            if (g.record->gameType == tier) out.push_back(&g);
        return out;
    }

    static ShippedCatalogue* catalogue_;
    static std::vector<ShippedRecord>* records_;
    static std::vector<Graded>* puzzles_;
};
ShippedCatalogue* CatalogueQuality::catalogue_ = nullptr;
std::vector<ShippedRecord>* CatalogueQuality::records_ = nullptr;
std::vector<Graded>* CatalogueQuality::puzzles_ = nullptr;

TEST_F(CatalogueQuality, NoTwoPuzzlesOfASizeAreTheSameGridMirroredRotatedOrShifted) {
    // Pins the catalogue size, so that a reader that dropped entries could not make the rules pass
    // by checking fewer puzzles. Adding or removing puzzles means changing this number.
    ASSERT_EQ(puzzles_->size(), 1182u);
    std::map<std::pair<int, std::string>, std::string> first;
    std::vector<std::string> repeats;
    for (const Graded& g : *puzzles_) {
        // The side is part of the key, so only grids of one size are compared. emplace keeps the
        // existing entry when the key is taken, so every later copy is reported against the first
        // puzzle that had that shape.
        const auto [at, fresh] = first.emplace(std::pair{g.side, CanonicalShape(g.bits)}, g.label);
        if (!fresh) repeats.push_back(g.label + " is " + at->second + " mirrored, turned or moved");
    }
    Figure("grids repeated up to symmetry", std::to_string(repeats.size()));
    EXPECT_TRUE(repeats.empty()) << Joined(repeats);
}

TEST_F(CatalogueQuality, AtMostTwoPercentOfEachSizeHaveANearTwin) {
    for (int side : kSides) {
        std::vector<const Graded*> list = OfSide(side);
        ASSERT_FALSE(list.empty()) << side;
        // By fill, so that the pairs whose fills already differ by more than the limit end
        // the inner loop: their distance cannot be within it.
        std::stable_sort(list.begin(), list.end(),
                         [](const Graded* a, const Graded* b) { return a->filled < b->filled; });
        const int limit = NearTwinLimit(side);
        std::vector<std::string> twin(list.size());
        for (std::size_t i = 0; i < list.size(); ++i)
            for (std::size_t j = i + 1;
                 j < list.size() && list[j]->filled - list[i]->filled <= limit; ++j) {
                // The limit is passed along, and a result above it is used only to reject the
                // pair.
                const int distance = ShapeDistance(list[i]->bits, list[j]->bits, limit);
                if (distance > limit) continue;
                const std::string note = " (" + std::to_string(distance) + " cells)";
                // Only the first twin found is noted, so a puzzle with several near-twins is still
                // counted once. Both members of a pair are marked: a single pair among 400 puzzles
                // counts as 2 of 400, or 0.5 %.
                if (twin[i].empty()) twin[i] = list[j]->label + note;
                if (twin[j].empty()) twin[j] = list[i]->label + note;
            }
        std::vector<std::string> named;
        for (std::size_t i = 0; i < list.size(); ++i)
            if (!twin[i].empty()) named.push_back(list[i]->label + " near " + twin[i]);
        const double share = static_cast<double>(named.size()) / list.size();
        const std::string size = std::to_string(side) + " x " + std::to_string(side);
        Figure("near-twins at " + size, Share(named.size(), list.size()));
        EXPECT_LE(share, 0.02) << size << ", within " << limit << " cells:" << Joined(named);
    }
}

TEST_F(CatalogueQuality, GridsOfTenAndUpAreThirtyToSeventyPercentFilled) {
    const std::vector<const Graded*> list = TenAndUp();
    std::vector<std::string> outside;
    for (const Graded* g : list) {
        // The multiplication by the double keeps the fraction. Both bounds are allowed: on a 15 x
        // 15 grid 68 filled cells give 30.2 % and pass, while 67 give 29.8 % and are reported.
        const double fill = static_cast<double>(g->filled) / (g->side * g->side);
        if (fill < 0.30 || fill > 0.70) outside.push_back(g->label + " " + Percent(fill));
    }
    Figure("fill outside 30-70 % (10 x 10 and up)", Share(outside.size(), list.size()));
    EXPECT_TRUE(outside.empty()) << Joined(outside);
}

TEST_F(CatalogueQuality, AtMostEightPercentOfTenAndUpAreOneSolidConvexPiece) {
    const std::vector<const Graded*> list = TenAndUp();
    std::vector<std::string> blobs;
    for (const Graded* g : list)
        if (IsSolidConvexBlob(g->bits)) blobs.push_back(g->label);
    Figure("solid convex blobs (10 x 10 and up)", Share(blobs.size(), list.size()));
    // An empty list would give 0 / 0 here, which is not a number and fails the comparison, so the
    // rule cannot pass for want of puzzles.
    EXPECT_LE(static_cast<double>(blobs.size()) / list.size(), 0.08) << Joined(blobs);
}

class CatalogueNames : public CatalogueQuality {
  protected:
    // Looks up a key made of the tier word and the texture id, so tier 1 with id 12 becomes
    // "Easy12". The table is static and read on the first call only. A missing name records a
    // failure and returns an empty string, so the caller can go on to report the rest.
    static std::string EnglishName(const Graded& g) {
        static const std::map<std::string, std::string> table =
            ReadTextTable(std::string(NONOGRAM_TEST_ASSETS) + "/en/PictureText.json");
        const std::string key = kTiers[g.record->gameType] + std::to_string(g.record->textureId);
        const auto found = table.find(key);
        EXPECT_NE(found, table.end()) << g.label << " has no English name " << key;
        return found == table.end() ? std::string() : found->second;
    }
};

TEST_F(CatalogueNames, AtMostSixPercentOfAllPuzzlesAreFaces) {
    std::vector<std::string> faces;
    for (const Graded& g : *puzzles_) {
        std::string name = EnglishName(g);
        // The lambda takes unsigned char because tolower is undefined for negative values, which a
        // plain char can hold for bytes outside ASCII.
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        // Matches the letters anywhere in the lowered name. The name is fetched again for the
        // report so that it appears in its original spelling.
        if (name.find("face") != std::string::npos) faces.push_back(g.label + " " + EnglishName(g));
    }
    const double share = static_cast<double>(faces.size()) / puzzles_->size();
    Figure("faces", Share(faces.size(), puzzles_->size()));
    // With 1182 puzzles, 6 % is 70.92, so 70 faces pass and 71 fail.
    EXPECT_LE(share, 0.06) << Joined(faces);
}

TEST_F(CatalogueNames, AtLeastEightyFivePercentOfThePuzzlesHaveANameOfTheirOwn) {
    // Groups by exact spelling, including case, so two names that differ only in a capital count
    // as distinct.
    std::map<std::string, std::vector<std::string>> byName;
    for (const Graded& g : *puzzles_) byName[EnglishName(g)].push_back(g.label);
    std::vector<std::string> repeated;
    for (const auto& [name, labels] : byName)
        if (labels.size() > 1) {
            std::string line = "\"" + name + "\" " + std::to_string(labels.size()) + " times:";
            for (const std::string& label : labels) line += " " + label + ";";
            repeated.push_back(line);
        }
    // Divides the number of distinct names by the number of puzzles, so a name used three times
    // still adds one. For 1182 puzzles, 85 % is 1004.7, so at least 1005 different names are
    // needed.
    const double share = static_cast<double>(byName.size()) / puzzles_->size();
    Figure("distinct English names", Share(byName.size(), puzzles_->size()));
    EXPECT_GE(share, 0.85) << Joined(repeated);
}

TEST_F(CatalogueQuality, TierMediansOfTheGradeRiseStrictlyFromEasyToExpert) {
    // Lies below zero so that the first tier compared passes even with a median of 0.
    double previous = -1;
    std::string medians;
    // Starts at Easy, leaving the Begin tier out of the comparison.
    for (int tier = 1; tier < 5; ++tier) {
        std::vector<double> grades;
        for (const Graded* g : OfTier(tier)) grades.push_back(g->grade.grade);
        ASSERT_FALSE(grades.empty()) << kTiers[tier];
        const double median = Median(grades);
        char text[48];
        std::snprintf(text, sizeof text, "%s %.1f ", kTiers[tier], median);
        medians += text;
        EXPECT_GT(median, previous)
            << kTiers[tier] << "'s median grade is not above " << kTiers[tier - 1] << "'s";
        // Updated even after a failed comparison, so each tier is measured against its direct
        // neighbour and not against the highest median so far.
        previous = median;
    }
    Figure("tier medians of the grade", medians);
}

TEST_F(CatalogueQuality, FewHardAndExpertPuzzlesFallInTwoLinePassesAndNoneInOne) {
    // The tier and the largest share of its puzzles that may be solved in exactly two line passes;
    // Expert is held to half of what Hard is allowed.
    struct Rule {
        int tier;
        double twoPassShare;
    };
    for (const Rule rule : {Rule{3, 0.10}, Rule{4, 0.05}}) {
        const std::vector<const Graded*> list = OfTier(rule.tier);
        std::vector<std::string> one, two;
        for (const Graded* g : list) {
            // A refutation makes a puzzle deep however few sweeps came before it.
            if (g->grade.probeRounds > 0) continue;
            if (g->grade.linePasses <= 1) one.push_back(g->label);
            if (g->grade.linePasses == 2) two.push_back(g->label);
        }
        // Divides by the whole tier, including the puzzles skipped above for their refutations, so
        // the share describes the tier and not just its line-solvable part.
        const double share = static_cast<double>(two.size()) / list.size();
        Figure(std::string(kTiers[rule.tier]) + " in one / two line passes",
               std::to_string(one.size()) + " / " + std::to_string(two.size()) + " of " +
                   std::to_string(list.size()) + " (two: " + Percent(share) + ")");
        EXPECT_TRUE(one.empty()) << kTiers[rule.tier] << " in one pass:" << Joined(one);
        EXPECT_LE(share, rule.twoPassShare)
            << kTiers[rule.tier] << " in two passes:" << Joined(two);
    }
}

// Guards against a top tier that line logic alone could solve throughout. One puzzle with a probe
// round is enough; the largest number of rounds is only printed.
TEST_F(CatalogueQuality, SomeExpertPuzzleNeedsARefutation) {
    int refuting = 0, most = 0;
    for (const Graded* g : OfTier(4)) {
        if (g->grade.probeRounds > 0) ++refuting;
        most = std::max(most, g->grade.probeRounds);
    }
    Figure("Expert puzzles needing a refutation",
           std::to_string(refuting) + " (most rounds " + std::to_string(most) + ")");
    EXPECT_GT(refuting, 0);
}

TEST_F(CatalogueQuality, LevelsRiseInEffortWithARankCorrelationOfAtLeastNinetyPercent) {
    std::vector<double> index, effort;
    std::vector<const Graded*> levels;
    // Levels are picked by file and not by tier, and keep the order they have in puzzles_. The
    // ranking of misplaced levels below depends on that order.
    for (const Graded& g : *puzzles_)
        if (g.record->file == "Levels/LevelData.json") levels.push_back(&g);
    ASSERT_EQ(levels.size(), 400u);
    for (const Graded* g : levels) {
        index.push_back(g->record->index);
        effort.push_back(Effort(g->grade, g->side));
    }
    // Ranks suit this rule because effort may climb in uneven steps: only levels out of order
    // lower the result, not large jumps between neighbours.
    const double rho = Spearman(index, effort);
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", rho);
    Figure("level order, Spearman of index and effort", text);
    // The levels furthest from where their effort ranks them, to say what to move.
    const std::vector<double> rank = Ranks(effort);
    std::vector<std::size_t> order(levels.size());
    std::iota(order.begin(), order.end(), 0);
    // Puts the largest displacement first. Position a should hold rank a + 1, so the level at
    // position 9 whose effort ranks 25.5 is off by 15.5. The absolute value treats too hard and
    // too easy alike.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return std::abs(rank[a] - (a + 1)) > std::abs(rank[b] - (b + 1));
    });
    std::vector<std::string> misplaced;
    // Caps the report at 20 entries, and the second test covers a shorter list.
    for (std::size_t k = 0; k < 20 && k < order.size(); ++k) {
        const std::size_t i = order[k];
        char line[96];
        // The level number printed is the position in the list counted from 1, which puts it on
        // the same scale as the rank beside it.
        std::snprintf(line, sizeof line, " (level %zu, effort %.0f ranks %.1f)", i + 1, effort[i],
                      rank[i]);
        misplaced.push_back(levels[i]->label + line);
    }
    EXPECT_GE(rho, 0.9) << "the levels furthest out of place:" << Joined(misplaced);
}

}  // namespace
}  // namespace levelgen
