#pragma once

#include <array>
#include <string>
#include <vector>

#include "Conversion.h"
#include "Curation.h"
#include "Grid.h"
#include "GridEdits.h"
#include "PuzzleCheck.h"
#include "Sources.h"

namespace levelgen {

constexpr int kTierCount = 5;
constexpr const char* kTierNames[kTierCount] = {"Begin", "Easy", "Mid", "Hard", "Expert"};
constexpr int kTierSides[kTierCount] = {5, 10, 10, 15, 20};
constexpr int kPracticeCount[kTierCount] = {10, 100, 100, 100, 100};
constexpr int kLevelCount = 400;
constexpr int kMonthCount = 12;
constexpr int kDaysPerMonth = 31;
// One atlas page per tier of 16 pictures a row, each 256 px (the finish dialog's picture on a
// 540 px wide window, so it is never scaled up there), with room for a picture of its own for
// every puzzle of the tier. The game cuts the pictures it shows out of a page this large
// instead of loading it as one texture, and takes each picture's size from the atlas index.
constexpr int kMaxPicturesPerTier = 400;
constexpr int kPictureSize = 256;

// One way to make a puzzle from one emoji at one side.
struct Candidate {
    int emoji = -1;
    VariantKind kind = VariantKind::Filled;
    Grid grid;
    int flips = 0;
    Assessment assessment;
    double difficulty = 0;
    std::string clueKey;
    double score = 0;  // ReadabilityScore: how well the grid draws its picture
};

// Every emoji's usable candidates at one side (unique, solvable without guessing, 30-70 %
// filled), best score first.
struct EmojiCandidates {
    std::vector<Candidate> bySide[3];  // sides 10, 15, 20
};

// Where a tier's picture comes from: an emoji, or a hand-drawn Begin puzzle.
struct PictureSource {
    int emoji = -1;
    int handDrawn = -1;
};

struct ShippedPuzzle {
    int tier = 0;
    int textureId = 0;
    int numX = 0;
    Grid grid;
    double difficulty = 0;
    int probeRounds = 0;
    double grade = 0;  // PuzzleGrade's grade
};

struct Catalogue {
    std::array<std::vector<ShippedPuzzle>, kTierCount> practice;
    std::vector<ShippedPuzzle> levels;
    std::array<std::vector<ShippedPuzzle>, kMonthCount> daily;
    // pictures[tier][textureId - 1]
    std::array<std::vector<PictureSource>, kTierCount> pictures;
};

struct ConversionStats {
    int emojiTried = 0;
    int rejectedByCuration = 0;
    int candidates[3] = {0, 0, 0};
    int repaired[3] = {0, 0, 0};
    int failed[3] = {0, 0, 0};
    int listed[3] = {0, 0, 0};  // candidates over all emoji
};

// Converts every emoji the curation keeps at sides 10, 15 and 20 (in parallel; the result
// does not depend on the thread count).
// Hand edits replace or drop an emoji's candidates at a side; an edited grid that is no fair
// puzzle throws, naming the edit.
std::vector<EmojiCandidates> ConvertAll(const std::vector<Emoji>& emoji, const Curation& curation,
                                        const GridEdits& edits, const std::string& cacheDir,
                                        ConversionStats& stats);

// Picks and orders every shipped puzzle. Deterministic for the same inputs.
Catalogue BuildCatalogue(const std::vector<Emoji>& emoji,
                         const std::vector<EmojiCandidates>& candidates);

int SideIndex(int n);

}  // namespace levelgen
