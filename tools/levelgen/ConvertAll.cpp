#include <algorithm>
#include <atomic>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "Catalogue.h"
#include "Readability.h"

namespace levelgen {
namespace {

constexpr int kSides[3] = {10, 15, 20};
constexpr int kRenderSize = 512;
// A grid that nearly fills its bounding box is a plain block: a poor picture and a trivial
// puzzle.
constexpr double kMaxBoxFill = 0.88;
constexpr double kFlipPenalty = 0.02;

// Pieces of filled cells touching by side or corner, each with what it encloses, so the eyes
// inside a face's outline belong to the face. A picture that falls apart into many pieces at
// this size is noise, not a subject.
int PieceCount(const Grid& drawn) {
    Grid grid = drawn;
    const std::vector<char> outside = OutsideCells(drawn);
    for (std::size_t i = 0; i < grid.cells.size(); ++i)
        if (!outside[i]) grid.cells[i] = 1;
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
    if (fill < kMinPictureFill || fill > kMaxPictureFill) return false;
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

Candidate MakeCandidate(int emoji, VariantKind kind, const Grid& grid, int flips,
                        const CellMeasures& picture) {
    Candidate candidate;
    candidate.emoji = emoji;
    candidate.kind = kind;
    candidate.grid = grid;
    candidate.flips = flips;
    candidate.assessment = Assess(grid);
    candidate.difficulty = Difficulty(candidate.assessment, grid.n);
    candidate.clueKey = ClueKey(grid);
    // Each repair flip is a cell the picture did not ask for.
    candidate.score = ReadabilityScore(grid, picture) - kFlipPenalty * flips;
    return candidate;
}

// The usable grids of one picture at one side, best score first: every distinct rendering
// that is line-solvable as it is or once a small repair makes it so.
std::vector<Candidate> CandidatesAt(int emojiIndex, const CellMeasures& picture,
                                    const VariantKind* forced, int& repaired) {
    const int n = picture.n;
    std::vector<Candidate> out;
    for (const Variant& variant : Renderings(picture)) {
        if (forced != nullptr && variant.kind != *forced) continue;
        if (!UsableAsPicture(variant.grid)) continue;
        Grid grid = variant.grid;
        int flips = 0;
        if (!MeetsSolveRule(Assess(grid), SolveRuleForSide(n)) &&
            !(RepairGrid(grid, n / 5, &flips) && UsableAsPicture(grid)))
            continue;
        const bool seen =
            std::any_of(out.begin(), out.end(), [&](const Candidate& c) { return c.grid == grid; });
        if (seen) continue;
        repaired += flips > 0;
        out.push_back(MakeCandidate(emojiIndex, variant.kind, grid, flips, picture));
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const Candidate& a, const Candidate& b) { return a.score > b.score; });
    return out;
}

constexpr double kHandCheckedBonus = 1.0;

// A hand-drawn grid replaces the picture's renderings, but only if it still makes a fair
// puzzle; otherwise the run fails naming the edit, since shipping a broken edit silently would
// hide the mistake.
Candidate EditedCandidate(int emojiIndex, const GridEdits::Drawn& edit,
                          const CellMeasures& picture) {
    Candidate candidate = MakeCandidate(emojiIndex, VariantKind::Edited, edit.grid, 0, picture);
    // A grid looked at by hand outranks every rendering: its readability was judged by eye.
    candidate.score += kHandCheckedBonus;
    if (const std::string problem = HandDrawnGridProblem(edit.grid, candidate.assessment);
        !problem.empty())
        throw std::runtime_error(edit.where + ": the edited grid is " + problem);
    return candidate;
}

}  // namespace

int SideIndex(int n) {
    return n == 10 ? 0 : n == 15 ? 1 : 2;
}

std::vector<EmojiCandidates> ConvertAll(const std::vector<Emoji>& emoji, const Curation& curation,
                                        const GridEdits& edits, const std::string& cacheDir,
                                        ConversionStats& stats) {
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
                for (int s = 0; s < 3; ++s) {
                    const int n = kSides[s];
                    if (edits.Drops(e.unified, n)) continue;
                    const CellMeasures measures = MeasureCells(picture, n);
                    const int index = static_cast<int>(i);
                    if (const GridEdits::Drawn* edit = edits.GridFor(e.unified, n))
                        result[i].bySide[s] = {EditedCandidate(index, *edit, measures)};
                    else
                        result[i].bySide[s] = CandidatesAt(
                            index, measures, curation.ForcedVariant(e.unified, n), repaired[s]);
                }
                std::lock_guard lock(statsLock);
                ++stats.emojiTried;
                for (int s = 0; s < 3; ++s) {
                    stats.repaired[s] += repaired[s];
                    stats.listed[s] += static_cast<int>(result[i].bySide[s].size());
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
