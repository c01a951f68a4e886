#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>

#include "Catalogue.h"

namespace levelgen {
namespace {

constexpr int kSides[3] = {10, 15, 20};
constexpr int kRenderSize = 512;
constexpr double kMinFill = 0.25;
constexpr double kMaxFill = 0.80;
// A grid that nearly fills its bounding box is a plain block: a poor picture and a trivial
// puzzle.
constexpr double kMaxBoxFill = 0.88;

// Pieces of filled cells touching by side or corner. A picture that falls apart into many
// pieces at this size is noise, not a subject.
int PieceCount(const Grid& grid) {
    std::vector<char> seen(grid.cells.size(), 0);
    std::vector<int> stack;
    int pieces = 0;
    for (int start = 0; start < grid.n * grid.n; ++start) {
        if (grid.cells[start] != 1 || seen[start]) continue;
        ++pieces;
        seen[start] = 1;
        stack.assign(1, start);
        while (!stack.empty()) {
            const int cell = stack.back();
            stack.pop_back();
            const int r = cell / grid.n, c = cell % grid.n;
            for (int dr = -1; dr <= 1; ++dr)
                for (int dc = -1; dc <= 1; ++dc) {
                    const int rr = r + dr, cc = c + dc;
                    if (rr < 0 || cc < 0 || rr >= grid.n || cc >= grid.n) continue;
                    const int next = rr * grid.n + cc;
                    if (grid.cells[next] == 1 && !seen[next]) {
                        seen[next] = 1;
                        stack.push_back(next);
                    }
                }
        }
    }
    return pieces;
}

}  // namespace

bool UsableAsPicture(const Grid& grid) {
    const double fill = grid.FillRatio();
    if (fill < kMinFill || fill > kMaxFill) return false;
    int top = grid.n, bottom = -1, left = grid.n, right = -1;
    for (int r = 0; r < grid.n; ++r)
        for (int c = 0; c < grid.n; ++c)
            if (grid.At(r, c) == 1) {
                top = std::min(top, r), bottom = std::max(bottom, r);
                left = std::min(left, c), right = std::max(right, c);
            }
    const int height = bottom - top + 1, width = right - left + 1;
    // A strip across a few lines of the grid hardly reads as a picture.
    if (2 * height < grid.n || 2 * width < grid.n) return false;
    if (grid.Filled() > kMaxBoxFill * height * width) return false;
    return PieceCount(grid) <= grid.n / 5 + 1;
}

namespace {

Candidate MakeCandidate(int emoji, VariantKind kind, const Grid& grid, int flips) {
    Candidate candidate;
    candidate.emoji = emoji;
    candidate.kind = kind;
    candidate.grid = grid;
    candidate.flips = flips;
    candidate.assessment = Assess(grid);
    candidate.difficulty = Difficulty(candidate.assessment, grid.n);
    candidate.clueKey = ClueKey(grid);
    return candidate;
}

// The usable grids of one picture at one side: every variant that is line-solvable as it is,
// or else the first one a small repair makes so.
std::vector<Candidate> CandidatesAt(int emojiIndex, const Image& picture, int n,
                                    const VariantKind* forced, int& repaired) {
    std::vector<Variant> variants;
    for (Variant& variant : ConvertPicture(picture, n)) {
        if (forced != nullptr && variant.kind != *forced) continue;
        if (!UsableAsPicture(variant.grid)) continue;
        const bool seen = std::any_of(variants.begin(), variants.end(),
                                      [&](const Variant& v) { return v.grid == variant.grid; });
        if (!seen) variants.push_back(std::move(variant));
    }
    std::vector<Candidate> out;
    for (const Variant& variant : variants) {
        Candidate candidate = MakeCandidate(emojiIndex, variant.kind, variant.grid, 0);
        if (candidate.assessment.lineSolvable) out.push_back(std::move(candidate));
    }
    if (!out.empty()) return out;
    for (const Variant& variant : variants) {
        Grid grid = variant.grid;
        int flips = 0;
        if (RepairGrid(grid, n / 5, &flips) && UsableAsPicture(grid)) {
            ++repaired;
            out.push_back(MakeCandidate(emojiIndex, variant.kind, grid, flips));
            break;
        }
    }
    return out;
}

}  // namespace

int SideIndex(int n) {
    return n == 10 ? 0 : n == 15 ? 1 : 2;
}

std::vector<EmojiCandidates> ConvertAll(const std::vector<Emoji>& emoji, const Curation& curation,
                                        const std::string& cacheDir, ConversionStats& stats) {
    std::vector<EmojiCandidates> result(emoji.size());
    std::atomic<std::size_t> next{0};
    std::mutex statsLock;
    std::exception_ptr failure;
    auto work = [&] {
        for (std::size_t i = next++; i < emoji.size(); i = next++) {
            const Emoji& e = emoji[i];
            if (curation.Rejects(e) || e.nameEn.empty() || e.nameZh.empty() || e.nameZht.empty()) {
                std::lock_guard lock(statsLock);
                ++stats.rejectedByCuration;
                continue;
            }
            try {
                const Image picture = RenderEmoji(e, kRenderSize, cacheDir);
                int repaired[3] = {0, 0, 0};
                for (int s = 0; s < 3; ++s)
                    result[i].bySide[s] =
                        CandidatesAt(static_cast<int>(i), picture, kSides[s],
                                     curation.ForcedVariant(e.unified, kSides[s]), repaired[s]);
                std::lock_guard lock(statsLock);
                ++stats.emojiTried;
                for (int s = 0; s < 3; ++s) {
                    stats.repaired[s] += repaired[s];
                    if (result[i].bySide[s].empty())
                        ++stats.failed[s];
                    else
                        ++stats.candidates[s];
                }
            } catch (...) {
                std::lock_guard lock(statsLock);
                if (!failure) failure = std::current_exception();
            }
        }
    };
    std::vector<std::thread> threads;
    const unsigned count = std::max(1u, std::thread::hardware_concurrency());
    for (unsigned t = 0; t < count; ++t) threads.emplace_back(work);
    for (std::thread& thread : threads) thread.join();
    if (failure) std::rethrow_exception(failure);
    return result;
}

}  // namespace levelgen
