#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <stdexcept>

#include "BeginPuzzles.h"
#include "Catalogue.h"

namespace levelgen {
namespace {

enum Tier { kBegin = 0, kEasy, kMid, kHard, kExpert };

// How many numbered levels each tier gives, and where in the run of 400 they sit (as a share
// of the run): easy tiers early, hard ones late, overlapping so the tiers mix.
struct LevelShare {
    int count;
    double from, to;
};
constexpr LevelShare kLevelShares[kTierCount] = {
    {0, 0, 0}, {110, 0.0, 0.6}, {100, 0.2, 0.8}, {100, 0.4, 1.0}, {90, 0.6, 1.0}};

// The daily tier by day of the month, repeating weekly so every week has every tier and
// never two hard days running.
constexpr int kDailyWeek[7] = {kEasy, kMid, kEasy, kHard, kMid, kHard, kExpert};
constexpr std::uint32_t kSeed = 20200101;

struct Pick {
    const Candidate* candidate;
    int textureId;  // 0 until a picture is assigned
};

// Numbered levels pre-mark many X early and none late.
int NumXForLevel(int index) {
    return std::max(0, 8 - index * 9 / 300);
}

template <typename T>
void Shuffle(std::vector<T>& items, std::mt19937& random) {
    // Written out so the order is the same with every standard library.
    for (std::size_t i = items.size(); i > 1; --i) std::swap(items[i - 1], items[random() % i]);
}

class Builder {
  public:
    Builder(const std::vector<Emoji>& emoji, const std::vector<EmojiCandidates>& candidates)
        : emoji_(emoji), candidates_(candidates), random_(kSeed) {}

    Catalogue Build() {
        AddBegin();
        std::vector<const Candidate*> pools[kTierCount];
        SplitPools(pools);
        for (int tier = kEasy; tier <= kExpert; ++tier) {
            BuildPractice(tier, pools[tier]);
            BuildExtras(tier, pools[tier]);
        }
        ScheduleLevels();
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
            usedClues_.insert(ClueKey(puzzle.grid));
            catalogue_.practice[kBegin].push_back(puzzle);
            catalogue_.pictures[kBegin].push_back({-1, static_cast<int>(i)});
        }
    }

    int Needed(int tier) const {
        int days = 0;
        for (int d = 0; d < kDaysPerMonth; ++d) days += kDailyWeek[d % 7] == tier ? 1 : 0;
        return kPracticeCount[tier] + kLevelShares[tier].count + days * kMonthCount;
    }

    // Primary candidates, one per emoji and side, without clue repeats. The two 10 x 10
    // tiers split that side by difficulty, so every Mid puzzle takes more line logic than
    // every Easy one.
    void SplitPools(std::vector<const Candidate*> pools[]) {
        std::vector<const Candidate*> bySide[3];
        std::set<std::string> seen = usedClues_;
        for (const EmojiCandidates& entry : candidates_)
            for (int s = 0; s < 3; ++s)
                if (!entry.bySide[s].empty() && seen.insert(entry.bySide[s][0].clueKey).second)
                    bySide[s].push_back(&entry.bySide[s][0]);
        for (auto& side : bySide)
            std::stable_sort(side.begin(), side.end(), [](const Candidate* a, const Candidate* b) {
                return a->difficulty < b->difficulty;
            });
        const std::size_t easyShare =
            bySide[0].size() * Needed(kEasy) / (Needed(kEasy) + Needed(kMid));
        pools[kEasy].assign(bySide[0].begin(), bySide[0].begin() + easyShare);
        pools[kMid].assign(bySide[0].begin() + easyShare, bySide[0].end());
        pools[kHard] = bySide[1];
        pools[kExpert] = bySide[2];
    }

    // Chooses `count` entries spread evenly over a list sorted by difficulty, skipping
    // subjects in `avoid` while others are left, and never the same subject twice.
    std::vector<const Candidate*> Spread(const std::vector<const Candidate*>& sorted,
                                         std::size_t count, const std::set<std::string>& avoid) {
        std::vector<const Candidate*> fresh, rest;
        std::set<std::string> subjects;
        for (const Candidate* c : sorted) {
            const std::vector<std::string> keys = SubjectsOf(emoji_[c->emoji]);
            const bool seen = std::any_of(keys.begin(), keys.end(), [&](const std::string& key) {
                return avoid.count(key) > 0 || subjects.count(key) > 0;
            });
            if (seen) {
                rest.push_back(c);
                continue;
            }
            subjects.insert(keys.begin(), keys.end());
            fresh.push_back(c);
        }
        std::vector<const Candidate*> out;
        auto take = [&](const std::vector<const Candidate*>& from, std::size_t wanted) {
            for (std::size_t k = 0; k < wanted && k < from.size(); ++k)
                out.push_back(from[(2 * k + 1) * from.size() / (2 * wanted)]);
        };
        if (fresh.size() >= count) {
            take(fresh, count);
        } else {
            out = fresh;
            take(rest, count - fresh.size());
        }
        std::stable_sort(out.begin(), out.end(), [](const Candidate* a, const Candidate* b) {
            return a->difficulty < b->difficulty;
        });
        return out;
    }

    int NewPicture(int tier, int emojiIndex) {
        catalogue_.pictures[tier].push_back({emojiIndex, -1});
        const int id = static_cast<int>(catalogue_.pictures[tier].size());
        pictureOf_[tier][emojiIndex] = id;
        return id;
    }

    void Take(std::vector<const Candidate*>& pool, const std::vector<const Candidate*>& chosen) {
        std::set<const Candidate*> gone(chosen.begin(), chosen.end());
        std::erase_if(pool, [&](const Candidate* c) { return gone.count(c) > 0; });
        for (const Candidate* c : chosen) usedClues_.insert(c->clueKey);
    }

    void BuildPractice(int tier, std::vector<const Candidate*>& pool) {
        const auto chosen = Spread(pool, kPracticeCount[tier], {});
        if (static_cast<int>(chosen.size()) < kPracticeCount[tier])
            throw std::runtime_error(std::string("too few puzzles for ") + kTierNames[tier]);
        Take(pool, chosen);
        for (const Candidate* c : chosen) {
            ShippedPuzzle puzzle{tier, NewPicture(tier, c->emoji), 0, c->grid, c->difficulty};
            catalogue_.practice[tier].push_back(puzzle);
            for (const std::string& key : SubjectsOf(emoji_[c->emoji]))
                practiceSubjects_[tier].insert(key);
        }
    }

    // The tier's puzzles for numbered levels and days: new pictures while the atlas page has
    // room, then other variants of emoji the tier already shows.
    void BuildExtras(int tier, std::vector<const Candidate*>& pool) {
        const int wanted = Needed(tier) - kPracticeCount[tier];
        const int room = kMaxPicturesPerTier - static_cast<int>(catalogue_.pictures[tier].size());
        const auto fresh =
            Spread(pool, std::min<std::size_t>(std::max(0, std::min(wanted, room)), pool.size()),
                   practiceSubjects_[tier]);
        Take(pool, fresh);
        std::vector<Pick> extras;
        for (const Candidate* c : fresh) extras.push_back({c, NewPicture(tier, c->emoji)});
        const int side = SideIndex(kTierSides[tier]);
        for (std::size_t variant = 1; static_cast<int>(extras.size()) < wanted; ++variant) {
            bool any = false;
            for (const auto& [emojiIndex, textureId] : pictureOf_[tier]) {
                if (static_cast<int>(extras.size()) == wanted) break;
                const auto& list = candidates_[emojiIndex].bySide[side];
                if (variant >= list.size()) continue;
                any = true;
                if (!usedClues_.insert(list[variant].clueKey).second) continue;
                extras.push_back({&list[variant], textureId});
            }
            if (!any)
                throw std::runtime_error(
                    std::string("too few puzzles for the levels and days of ") + kTierNames[tier]);
        }
        // Levels take an even spread of the difficulties of the new pictures (a picture shown
        // again is better met on some day of the year than two levels apart); days get the
        // rest in mixed order.
        auto byDifficulty = [](const Pick& a, const Pick& b) {
            return a.candidate->difficulty < b.candidate->difficulty;
        };
        const std::size_t levelCount = kLevelShares[tier].count;
        const std::size_t freshCount = fresh.size() >= levelCount ? fresh.size() : extras.size();
        std::stable_sort(extras.begin(), extras.begin() + freshCount, byDifficulty);
        std::vector<bool> isLevel(extras.size(), false);
        for (std::size_t k = 0; k < levelCount; ++k)
            isLevel[(2 * k + 1) * freshCount / (2 * levelCount)] = true;
        for (std::size_t i = 0; i < extras.size(); ++i)
            (isLevel[i] ? levelPicks_[tier] : dayPicks_[tier]).push_back(extras[i]);
        Shuffle(dayPicks_[tier], random_);
    }

    ShippedPuzzle Ship(int tier, const Pick& pick, int numX) const {
        return {tier, pick.textureId, numX, pick.candidate->grid, pick.candidate->difficulty};
    }

    void ScheduleLevels() {
        struct Slot {
            double at;
            int tier, rank;
        };
        std::vector<Slot> slots;
        for (int tier = kEasy; tier <= kExpert; ++tier) {
            const LevelShare& share = kLevelShares[tier];
            for (int k = 0; k < share.count; ++k)
                slots.push_back(
                    {share.from + (share.to - share.from) * (k + 0.5) / share.count, tier, k});
        }
        std::stable_sort(slots.begin(), slots.end(), [](const Slot& a, const Slot& b) {
            return a.at != b.at ? a.at < b.at : a.tier < b.tier;
        });
        for (std::size_t i = 0; i < slots.size(); ++i)
            catalogue_.levels.push_back(Ship(slots[i].tier,
                                             levelPicks_[slots[i].tier][slots[i].rank],
                                             NumXForLevel(static_cast<int>(i))));
    }

    // A picture shown on two days of one month would stand out on the calendar, so a day takes
    // the next puzzle of its tier whose picture the month has not shown yet.
    void ScheduleDays() {
        std::size_t next[kTierCount] = {0, 0, 0, 0, 0};
        for (int month = 0; month < kMonthCount; ++month) {
            std::set<std::pair<int, int>> shown;  // (tier, textureId)
            for (int day = 0; day < kDaysPerMonth; ++day) {
                const int tier = kDailyWeek[day % 7];
                std::vector<Pick>& picks = dayPicks_[tier];
                std::size_t chosen = next[tier];
                while (chosen < picks.size() && shown.count({tier, picks[chosen].textureId}) > 0)
                    ++chosen;
                if (chosen == picks.size()) chosen = next[tier];
                std::rotate(picks.begin() + next[tier], picks.begin() + chosen,
                            picks.begin() + chosen + 1);
                shown.insert({tier, picks.at(next[tier]).textureId});
                catalogue_.daily[month].push_back(Ship(tier, picks.at(next[tier]++), 0));
            }
        }
    }

    const std::vector<Emoji>& emoji_;
    const std::vector<EmojiCandidates>& candidates_;
    std::mt19937 random_;
    Catalogue catalogue_;
    std::set<std::string> usedClues_;
    std::set<std::string> practiceSubjects_[kTierCount];
    std::map<int, int> pictureOf_[kTierCount];  // emoji index -> textureId
    std::vector<Pick> levelPicks_[kTierCount], dayPicks_[kTierCount];
};

}  // namespace

Catalogue BuildCatalogue(const std::vector<Emoji>& emoji,
                         const std::vector<EmojiCandidates>& candidates) {
    return Builder(emoji, candidates).Build();
}

}  // namespace levelgen
