#pragma once

// The figures a catalogue is held to (tier grades, variety, level order), measured the same
// way the generator chooses by, and printed at the end of a run.

#include <string>
#include <vector>

#include "Catalogue.h"

namespace levelgen {

// A face: an emoji whose subcategory starts with "face" or whose English name holds "face".
bool IsFace(const Emoji& emoji);

// Spearman rank correlation of two equally long series (ties share their mean rank).
double Spearman(const std::vector<double>& a, const std::vector<double>& b);

struct TierFigures {
    int puzzles = 0;
    double medianGrade = 0;
    double onePassShare = 0;  // grade 1: one sweep of line logic
    double twoPassShare = 0;  // grade 2
    double refutedShare = 0;  // needs at least one round of refutations
};

struct CatalogueFigures {
    TierFigures tiers[kTierCount];
    int puzzles = 0;
    double faceShare = 0;
    double distinctNameShare = 0;
    double blobShare = 0;                 // of the puzzles of 10 x 10 and up
    double fillMin = 1, fillMax = 0;      // of the puzzles of 10 x 10 and up
    double nearTwinShare[3] = {0, 0, 0};  // by side 10, 15, 20
    int duplicates = 0;                   // puzzles whose shape an earlier one already has
    double levelSpearman = 0;             // level index against effort
};

CatalogueFigures MeasureCatalogue(const Catalogue& catalogue, const std::vector<Emoji>& emoji);
void PrintFigures(const CatalogueFigures& figures);

}  // namespace levelgen
