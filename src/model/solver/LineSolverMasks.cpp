// The line recurrence on bit masks. Bit i of a "prefix" mask P[j] says that cells [0, i) can
// hold exactly the first j runs; bit i of a cell mask stands for cell i. Suffixes are the same
// recurrence on the mirrored line. Lengths up to 62 keep every mask, including the bit for
// "all n cells", below the top bit, so additions cannot carry out of the word.
#include <array>
#include <cstdint>

#include "model/solver/LineSolver.h"

namespace model::solver {

namespace {

using Mask = std::uint64_t;
constexpr int kMaxRuns = LineSolver::kMaxMaskLength / 2 + 1;

Mask Reverse(Mask x) {
    x = ((x >> 1) & 0x5555555555555555ULL) | ((x & 0x5555555555555555ULL) << 1);
    x = ((x >> 2) & 0x3333333333333333ULL) | ((x & 0x3333333333333333ULL) << 2);
    x = ((x >> 4) & 0x0F0F0F0F0F0F0F0FULL) | ((x & 0x0F0F0F0F0F0F0F0FULL) << 4);
    x = ((x >> 8) & 0x00FF00FF00FF00FFULL) | ((x & 0x00FF00FF00FF00FFULL) << 8);
    x = ((x >> 16) & 0x0000FFFF0000FFFFULL) | ((x & 0x0000FFFF0000FFFFULL) << 16);
    return (x >> 32) | (x << 32);
}

// Bits s such that cells s .. s+length-1 are all in `open`.
Mask RunStarts(Mask open, int length) {
    Mask starts = open;
    for (int have = 1; have < length;) {
        const int step = have < length - have ? have : length - have;
        starts &= starts >> step;
        have += step;
    }
    return starts;
}

// Bits s .. s+length-1 for every bit s of `starts`.
Mask Smear(Mask starts, int length) {
    Mask covered = starts;
    for (int have = 1; have < length;) {
        const int step = have < length - have ? have : length - have;
        covered |= covered << step;
        have += step;
    }
    return covered;
}

// From each prefix end in `ends`, walks on over cells that may stay empty: a seed at s whose
// cells s .. t-1 are in `emptiable` reaches s .. t. The addition carries each seed up through
// its stretch of emptiable cells in one step.
Mask Extend(Mask ends, Mask emptiable) {
    return ends | ((emptiable + (ends & emptiable)) ^ emptiable);
}

// prefix[j] for j = 0 .. k. `fillable`: cells that are not known empty; `emptiable`: cells
// that are not known filled.
void Prefixes(const int* runs, int k, Mask fillable, Mask emptiable, Mask* prefix) {
    prefix[0] = Extend(1, emptiable);
    Mask starts = prefix[0];
    for (int j = 0; j < k; ++j) {
        const int length = runs[j];
        const Mask ends = (starts & RunStarts(fillable, length)) << length;
        prefix[j + 1] = Extend(ends, emptiable);
        starts = (prefix[j + 1] & emptiable) << 1;  // the next run needs one empty cell first
    }
}

}  // namespace

bool SolveLineMasks(std::span<const int> runs, int n, std::uint64_t& fillable,
                    std::uint64_t& emptiable) {
    const int k = static_cast<int>(runs.size());
    if (n == 0) return k == 0;
    if (k > kMaxRuns) return false;  // k runs need 2k-1 cells at least
    std::array<Mask, kMaxRuns + 1> prefix{}, mirroredPrefix{};
    Prefixes(runs.data(), k, fillable, emptiable, prefix.data());
    if (!(prefix[k] >> n & 1)) return false;
    std::array<int, kMaxRuns> mirroredRuns{};
    for (int j = 0; j < k; ++j) mirroredRuns[j] = runs[k - 1 - j];
    const Mask mirroredFillable = Reverse(fillable) >> (64 - n);
    const Mask mirroredEmptiable = Reverse(emptiable) >> (64 - n);
    Prefixes(mirroredRuns.data(), k, mirroredFillable, mirroredEmptiable, mirroredPrefix.data());

    // suffix(j) bit i: cells [i, n) can hold exactly runs j .. k-1.
    auto suffix = [&](int j) { return Reverse(mirroredPrefix[k - j]) >> (63 - n); };

    Mask canBeEmpty = 0, canBeFilled = 0;
    Mask starts = prefix[0];
    for (int j = 0; j <= k; ++j) {
        const Mask suffixJ = suffix(j);
        canBeEmpty |= prefix[j] & (suffixJ >> 1) & emptiable;
        if (j == k) break;
        const int length = runs[j];
        // A run may end before cell e when runs j+1.. fit after e with cell e left empty; the
        // last run may also end where only empty cells follow.
        const Mask endsOk = j == k - 1 ? suffix(k) : (suffix(j + 1) >> 1) & emptiable;
        const Mask placed = starts & RunStarts(fillable, length) & (endsOk >> length);
        canBeFilled |= Smear(placed, length);
        starts = (prefix[j + 1] & emptiable) << 1;
    }
    // Every cell needs one possible value; known cells keep theirs.
    if ((canBeFilled | canBeEmpty) != (fillable | emptiable)) return false;
    fillable = canBeFilled;
    emptiable = canBeEmpty;
    return true;
}

LineResult LineSolver::SolveWithMasks(std::span<const int> runs, std::span<Cell> line) {
    const int n = static_cast<int>(line.size());
    if (n == 0) return runs.empty() ? LineResult::Unchanged : LineResult::Contradiction;
    Mask fillable = 0, emptiable = 0;
    for (int i = 0; i < n; ++i) {
        const Mask bit = Mask{1} << i;
        if (line[i] != Cell::Empty) fillable |= bit;
        if (line[i] != Cell::Filled) emptiable |= bit;
    }
    const Mask unknownBefore = fillable & emptiable;
    if (!SolveLineMasks(runs, n, fillable, emptiable)) return LineResult::Contradiction;
    const Mask nowFilled = unknownBefore & ~emptiable;
    const Mask nowEmpty = unknownBefore & ~fillable;
    if ((nowFilled | nowEmpty) == 0) return LineResult::Unchanged;
    for (int i = 0; i < n; ++i) {
        if (nowFilled >> i & 1) line[i] = Cell::Filled;
        if (nowEmpty >> i & 1) line[i] = Cell::Empty;
    }
    return LineResult::Changed;
}

}  // namespace model::solver
