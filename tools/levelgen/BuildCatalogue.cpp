#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <stdexcept>

#include "BeginPuzzles.h"
#include "Catalogue.h"
#include "CatalogueFigures.h"
#include "GridShape.h"
#include "PuzzleGrade.h"

namespace levelgen {
namespace {

enum Tier { kBegin = 0, kEasy, kMid, kHard, kExpert };

// How many numbered levels each tier gives.
constexpr int kLevelCounts[kTierCount] = {0, 110, 100, 100, 90};

// The daily tier by day of the month, repeating weekly so every week has every tier and
// never two hard days running.
constexpr int kDailyWeek[7] = {kEasy, kMid, kEasy, kHard, kMid, kHard, kExpert};
constexpr std::uint32_t kSeed = 20200101;

// Faces read alike at grid size (a disc with holes), so few of them.
constexpr double kMaxFaceShare = 0.06;

// What a tier asks of its grades: at least `targetShare` of its puzzles at `target` or more
// (so its median is at least `target`), none below `floor`, and at most `lowShare` at exactly
// `floor` (below the shares the catalogue is held to, so rounding never breaks them).
struct GradeRule {
    double target;
    double targetShare;
    double floor;
    double lowShare;
};
constexpr GradeRule kGradeRules[kTierCount] = {
    {0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}, {6, 0.55, 2, 0.08}, {7, 0.55, 3, 0.04}};

// Levels are ordered by effort, then mixed inside runs of this many so neighbours are not
// always one step apart.
constexpr std::size_t kLevelMixRun = 5;

// Numbered levels pre-mark many X early and none late.
int NumXForLevel(int index) {
    return std::max(0, 8 - index * 9 / 300);
}

template <typename T>
void Shuffle(T first, T last, std::mt19937& random) {
    // Written out so the order is the same with every standard library.
    for (auto i = last - first; i > 1; --i) std::swap(first[i - 1], first[random() % i]);
}

double EffortOf(const Candidate& c) {
    PuzzleGrade grade;
    grade.grade = c.assessment.grade;
    return Effort(grade, c.grid.n);
}

// The whole catalogue's shapes: no grid twice up to mirror, rotation and shift, and no
// near-twin at a side.
class ShapeRegister {
  public:
    bool Admits(const Grid& grid) const {
        const RowBits bits = BitsOf(grid.n, grid.cells);
        if (shapes_.count(CanonicalShape(bits)) > 0) return false;
        if (grid.n < 10) return true;
        const int limit = NearTwinLimit(grid.n);
        for (const RowBits& other : bySide_[SideIndex(grid.n)])
            if (ShapeDistance(bits, other, limit) <= limit) return false;
        return true;
    }
    void Add(const Grid& grid) {
        const RowBits bits = BitsOf(grid.n, grid.cells);
        shapes_.insert(CanonicalShape(bits));
        if (grid.n >= 10) bySide_[SideIndex(grid.n)].push_back(bits);
    }

  private:
    std::set<std::string> shapes_;
    std::vector<RowBits> bySide_[3];
};

class Builder {
  public:
    Builder(const std::vector<Emoji>& emoji, const std::vector<EmojiCandidates>& candidates)
        : emoji_(emoji), candidates_(candidates), random_(kSeed) {}

    Catalogue Build() {
        AddBegin();
        int total = static_cast<int>(catalogue_.practice[kBegin].size());
        for (int tier = kEasy; tier <= kExpert; ++tier) total += Needed(tier);
        faceBudget_ = static_cast<int>(kMaxFaceShare * total);
        std::vector<const Candidate*> pools[kTierCount];
        ChoosePools(pools);
        std::vector<const Candidate*> levels[kTierCount];
        for (int tier = kEasy; tier <= kExpert; ++tier) SplitTier(tier, pools[tier], levels[tier]);
        ScheduleLevels(levels);
        ScheduleDays();
        return std::move(catalogue_);
    }

  private:
    void AddBegin() {
        const auto& puzzles = BeginPuzzles();
        for (std::size_t i = 0; i < puzzles.size(); ++i) {
            ShippedPuzzle puzzle;
            puzzle.tier = kBegin;
            puzzle.textureId = static_cast<int>(i) + 1;
            puzzle.grid = GridOf(puzzles[i]);
            const Assessment assessment = Assess(puzzle.grid);
            if (!assessment.lineSolvable)
                throw std::runtime_error("hand-drawn Begin puzzle " + std::to_string(i + 1) +
                                         " needs more than line logic");
            puzzle.difficulty = Difficulty(assessment, 5);
            puzzle.grade = assessment.grade;
            usedClues_.insert(ClueKey(puzzle.grid));
            shapes_.Add(puzzle.grid);
            catalogue_.practice[kBegin].push_back(puzzle);
            catalogue_.pictures[kBegin].push_back({-1, static_cast<int>(i)});
        }
    }

    int Needed(int tier) const {
        int days = 0;
        for (int d = 0; d < kDaysPerMonth; ++d) days += kDailyWeek[d % 7] == tier ? 1 : 0;
        return kPracticeCount[tier] + kLevelCounts[tier] + days * kMonthCount;
    }

    bool Shippable(const Candidate& c) const {
        const double fill = c.grid.FillRatio();
        return fill >= kMinPictureFill && fill <= kMaxPictureFill &&
               !IsSolidConvexBlob(BitsOf(c.grid.n, c.grid.cells)) &&
               usedClues_.count(c.clueKey) == 0 && shapes_.Admits(c.grid);
    }

    // The emoji ranked by how well their picture holds at 10 x 10, best first; at equal
    // scores those with fewer other sides to go to first, so fewer subjects are left out.
    // Every emoji, best score at `side` first; among equals those with fewer other sides to go
    // to.
    std::vector<int> RankedAt(int side) const {
        std::vector<int> order;
        for (std::size_t e = 0; e < candidates_.size(); ++e) order.push_back(static_cast<int>(e));
        auto scoreAt = [&](int e) {
            const auto& list = candidates_[e].bySide[side];
            return list.empty() ? -1e9 : list.front().score;
        };
        auto otherSides = [&](int e) {
            int others = 0;
            for (int s = 0; s < 3; ++s) others += s != side && !candidates_[e].bySide[s].empty();
            return others;
        };
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            if (scoreAt(a) != scoreAt(b)) return scoreAt(a) > scoreAt(b);
            return otherSides(a) < otherSides(b);
        });
        return order;
    }

    // Adds to one side's pool from `order`: each emoji gives its best-scored shippable
    // candidate within a grade band. The target band goes first, up to its share; then any
    // grade above the floor; then the floor itself, up to its share. With `freshNames` only
    // subjects whose name the catalogue does not show yet are taken.
    void FillPool(int side, int wanted, const GradeRule& rule, const std::vector<int>& order,
                  bool freshNames, std::vector<const Candidate*>& pool) {
        auto countIn = [&](double from, double to) {
            return static_cast<int>(
                std::count_if(pool.begin(), pool.end(), [&](const Candidate* c) {
                    return c->assessment.grade >= from && c->assessment.grade <= to;
                }));
        };
        struct Band {
            double from, to;
            int room;
        };
        const double aboveFloor = rule.floor + (rule.lowShare < 1 ? 1 : 0);
        const int targetCount = static_cast<int>(std::ceil(rule.targetShare * wanted));
        // Room below the target is kept for puzzles at it (a later round may find them).
        int belowTarget = countIn(0, rule.target - 1e-9);
        const Band bands[3] = {
            {rule.target, 1e9, targetCount - countIn(rule.target, 1e9)},
            {aboveFloor, 1e9, wanted},
            {rule.floor, rule.floor,
             static_cast<int>(rule.lowShare * wanted) - countIn(rule.floor, rule.floor)}};
        for (const Band& band : bands) {
            int taken = 0;
            for (int e : order) {
                if (static_cast<int>(pool.size()) == wanted || taken >= band.room) break;
                if (usedEmoji_.count({e, side}) > 0) continue;
                if (freshNames && names_.count(emoji_[e].nameEn) > 0) continue;
                const bool face = IsFace(emoji_[e]);
                if (face && faces_ == faceBudget_) continue;
                for (const Candidate& c : candidates_[e].bySide[side]) {
                    const double grade = c.assessment.grade;
                    if (grade < band.from || grade > band.to || !Shippable(c)) continue;
                    if (grade < rule.target && belowTarget >= wanted - targetCount) continue;
                    belowTarget += grade < rule.target ? 1 : 0;
                    faces_ += face ? 1 : 0;
                    ++taken;
                    Use(c, side);
                    pool.push_back(&c);
                    break;
                }
            }
        }
    }

    void Use(const Candidate& c, int side) {
        usedEmoji_.insert({c.emoji, side});
        names_.insert(emoji_[c.emoji].nameEn);
        usedClues_.insert(c.clueKey);
        shapes_.Add(c.grid);
    }

    // The 10 x 10 tiers take the pictures that hold best at that size (the hand-drawn ones
    // first); of the rest, 20 x 20 (whose grade rule is the hardest to meet, so it chooses
    // first) and 15 x 15 take those that read best at their own size.
    // Easy and Mid split the 10 x 10 pool by difficulty.
    void ChoosePools(std::vector<const Candidate*> pools[]) {
        const std::vector<int> ranked = RankedAt(0);
        const std::vector<int> rankedAt15 = RankedAt(1), rankedAt20 = RankedAt(2);
        std::vector<const Candidate*> ten;
        // Names repeat only once every side has taken all the new names it can.
        for (const bool freshNames : {true, false}) {
            FillPool(0, Needed(kEasy) + Needed(kMid), kGradeRules[kEasy], ranked, freshNames, ten);
            FillPool(2, Needed(kExpert), kGradeRules[kExpert], rankedAt20, freshNames,
                     pools[kExpert]);
            FillPool(1, Needed(kHard), kGradeRules[kHard], rankedAt15, freshNames, pools[kHard]);
        }
        std::stable_sort(ten.begin(), ten.end(), [](const Candidate* a, const Candidate* b) {
            return a->difficulty < b->difficulty;
        });
        const std::size_t easy = std::min<std::size_t>(ten.size(), Needed(kEasy));
        pools[kEasy].assign(ten.begin(), ten.begin() + easy);
        pools[kMid].assign(ten.begin() + easy, ten.end());
        for (int tier = kEasy; tier <= kExpert; ++tier)
            if (static_cast<int>(pools[tier].size()) < Needed(tier))
                throw std::runtime_error(std::string("too few puzzles for ") + kTierNames[tier] +
                                         ": " + std::to_string(pools[tier].size()) + " of " +
                                         std::to_string(Needed(tier)));
    }

    // `count` entries spread evenly over `sorted`, taken out of it.
    static std::vector<const Candidate*> TakeSpread(std::vector<const Candidate*>& sorted,
                                                    std::size_t count) {
        std::vector<const Candidate*> out, rest;
        std::vector<bool> taken(sorted.size(), false);
        for (std::size_t k = 0; k < count; ++k)
            taken[(2 * k + 1) * sorted.size() / (2 * count)] = true;
        for (std::size_t i = 0; i < sorted.size(); ++i)
            (taken[i] ? out : rest).push_back(sorted[i]);
        sorted = std::move(rest);
        return out;
    }

    ShippedPuzzle Ship(int tier, const Candidate& c, int numX) {
        catalogue_.pictures[tier].push_back({c.emoji, -1});
        const int textureId = static_cast<int>(catalogue_.pictures[tier].size());
        return {tier,
                textureId,
                numX,
                c.grid,
                c.difficulty,
                c.assessment.probeRounds,
                c.assessment.grade};
    }

    // Practice takes an even spread of the tier's difficulties, easiest first, from the grids
    // looked at by hand while there are enough of them (the lists a player browses); so do the
    // levels, from what is left; the days get the rest in mixed order.
    void SplitTier(int tier, std::vector<const Candidate*> pool,
                   std::vector<const Candidate*>& levels) {
        auto byDifficulty = [](const Candidate* a, const Candidate* b) {
            return a->difficulty < b->difficulty;
        };
        std::vector<const Candidate*> checked, others;
        for (const Candidate* c : pool)
            (c->kind == VariantKind::Edited ? checked : others).push_back(c);
        std::stable_sort(checked.begin(), checked.end(), byDifficulty);
        std::stable_sort(others.begin(), others.end(), byDifficulty);
        const std::size_t wanted = kPracticeCount[tier];
        std::vector<const Candidate*> practice =
            TakeSpread(checked, std::min(wanted, checked.size()));
        const std::vector<const Candidate*> filled = TakeSpread(others, wanted - practice.size());
        practice.insert(practice.end(), filled.begin(), filled.end());
        std::stable_sort(practice.begin(), practice.end(), byDifficulty);
        for (const Candidate* c : practice) catalogue_.practice[tier].push_back(Ship(tier, *c, 0));
        pool = std::move(checked);
        pool.insert(pool.end(), others.begin(), others.end());
        std::stable_sort(pool.begin(), pool.end(), byDifficulty);
        levels = TakeSpread(pool, kLevelCounts[tier]);
        dayPicks_[tier] = std::move(pool);
        Shuffle(dayPicks_[tier].begin(), dayPicks_[tier].end(), random_);
    }

    // Effort (cells x grade) rises from level to level; inside each short run the order is
    // mixed so the climb is felt as a slope, not a staircase.
    void ScheduleLevels(const std::vector<const Candidate*> levels[]) {
        struct Entry {
            int tier;
            const Candidate* candidate;
        };
        std::vector<Entry> order;
        for (int tier = kEasy; tier <= kExpert; ++tier)
            for (const Candidate* c : levels[tier]) order.push_back({tier, c});
        std::stable_sort(order.begin(), order.end(), [](const Entry& a, const Entry& b) {
            const double ea = EffortOf(*a.candidate), eb = EffortOf(*b.candidate);
            if (ea != eb) return ea < eb;
            return a.tier != b.tier ? a.tier < b.tier
                                    : a.candidate->difficulty < b.candidate->difficulty;
        });
        for (std::size_t start = 0; start < order.size(); start += kLevelMixRun)
            Shuffle(order.begin() + start,
                    order.begin() + std::min(order.size(), start + kLevelMixRun), random_);
        for (std::size_t i = 0; i < order.size(); ++i)
            catalogue_.levels.push_back(
                Ship(order[i].tier, *order[i].candidate, NumXForLevel(static_cast<int>(i))));
    }

    // Every day has a picture of its own, so the weekly pattern is all a month needs.
    void ScheduleDays() {
        std::size_t next[kTierCount] = {0, 0, 0, 0, 0};
        for (int month = 0; month < kMonthCount; ++month)
            for (int day = 0; day < kDaysPerMonth; ++day) {
                const int tier = kDailyWeek[day % 7];
                catalogue_.daily[month].push_back(Ship(tier, *dayPicks_[tier].at(next[tier]++), 0));
            }
    }

    const std::vector<Emoji>& emoji_;
    const std::vector<EmojiCandidates>& candidates_;
    std::mt19937 random_;
    Catalogue catalogue_;
    ShapeRegister shapes_;
    std::set<std::string> usedClues_, names_;
    std::set<std::pair<int, int>> usedEmoji_;  // (emoji, side index)
    int faces_ = 0, faceBudget_ = 0;
    std::vector<const Candidate*> dayPicks_[kTierCount];
};

}  // namespace

Catalogue BuildCatalogue(const std::vector<Emoji>& emoji,
                         const std::vector<EmojiCandidates>& candidates) {
    return Builder(emoji, candidates).Build();
}

}  // namespace levelgen
