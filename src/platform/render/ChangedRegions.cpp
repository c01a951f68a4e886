#include "platform/render/ChangedRegions.h"

namespace platform::raster {
namespace {

// How far ahead the comparison looks for the lists to agree again after a difference
// (commands added, removed or changed in a row); past that everything after is redrawn.
constexpr size_t kLookahead = 48;

// More changed commands than this and the whole frame is redrawn: it is most likely a new
// screen.
constexpr size_t kMostChanged = 1024;

// Two rectangles whose union is at most this many pixels larger than both are drawn as one:
// each rectangle costs a pass over the commands under it.
constexpr int64_t kMergeSlack = 32 * 32;

// Past this many rectangles after merging neighbours, they are drawn as one.
constexpr size_t kMostScattered = 32;

// The commands that can change pixels: those with something inside their clip.
std::vector<const Footprint*> Visible(const std::vector<Footprint>& prints) {
    std::vector<const Footprint*> visible;
    visible.reserve(prints.size());
    for (const Footprint& f : prints) {
        if (!f.bounds.Empty()) visible.push_back(&f);
    }
    return visible;
}

}  // namespace

std::optional<std::vector<PixelRect>> FindChangedRegions(const DrawList& shown,
                                                         const std::vector<Footprint>& shownPrints,
                                                         const DrawList& next,
                                                         const std::vector<Footprint>& nextPrints,
                                                         const TextureChanges& textures) {
    const std::vector<const Footprint*> before = Visible(shownPrints);
    const std::vector<const Footprint*> after = Visible(nextPrints);
    std::vector<bool> resampled(after.size(), false);
    if (!textures.Empty()) {
        for (size_t j = 0; j < after.size(); ++j) {
            resampled[j] = textures.Touches(next.commands[after[j]->command]);
        }
    }
    // Any pairing that keeps the order is sound; this one walks both lists and, where they part,
    // takes the nearest place they agree again.
    auto same = [&](size_t i, size_t j) {
        return !resampled[j] && SameDrawing(shown, *before[i], next, *after[j]);
    };
    std::vector<PixelRect> regions;
    auto changed = [&](const std::vector<const Footprint*>& prints, size_t from, size_t to) {
        for (size_t k = from; k < to; ++k) regions.push_back(prints[k]->bounds);
    };
    size_t i = 0, j = 0;
    while (i < before.size() && j < after.size()) {
        if (same(i, j)) {
            ++i;
            ++j;
            continue;
        }
        bool found = false;
        for (size_t step = 1; step <= kLookahead && !found; ++step) {
            for (size_t skipped = 0; skipped <= step; ++skipped) {
                const size_t a = i + skipped, b = j + step - skipped;
                if (a < before.size() && b < after.size() && same(a, b)) {
                    changed(before, i, a);
                    changed(after, j, b);
                    i = a;
                    j = b;
                    found = true;
                    break;
                }
            }
        }
        if (!found) break;
    }
    changed(before, i, before.size());
    changed(after, j, after.size());
    if (regions.size() > kMostChanged) return std::nullopt;
    return regions;
}

void MergeRegions(std::vector<PixelRect>& regions, size_t mostCount) {
    std::erase_if(regions, [](const PixelRect& r) { return r.Empty(); });
    auto extra = [](const PixelRect& a, const PixelRect& b) {
        return a.Union(b).Area() - a.Area() - b.Area() + a.Intersect(b).Area();
    };
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t a = 0; a < regions.size(); ++a) {
            for (size_t b = a + 1; b < regions.size();) {
                if (extra(regions[a], regions[b]) > kMergeSlack) {
                    ++b;
                    continue;
                }
                regions[a] = regions[a].Union(regions[b]);
                regions[b] = regions.back();
                regions.pop_back();
                merged = true;
                b = a + 1;  // the grown rectangle may reach ones passed over
            }
        }
    }
    // Scattered changes all over (a board's cells flashing): one rectangle round them all, as
    // choosing the best pairs among that many would cost more than the drawing it saves.
    if (regions.size() > kMostScattered) {
        PixelRect all;
        for (const PixelRect& r : regions) all = all.Union(r);
        regions.assign(1, all);
    }
    while (regions.size() > mostCount && regions.size() > 1) {
        size_t bestA = 0, bestB = 1;
        int64_t best = extra(regions[0], regions[1]);
        for (size_t a = 0; a < regions.size(); ++a) {
            for (size_t b = a + 1; b < regions.size(); ++b) {
                if (const int64_t cost = extra(regions[a], regions[b]); cost < best) {
                    best = cost;
                    bestA = a;
                    bestB = b;
                }
            }
        }
        regions[bestA] = regions[bestA].Union(regions[bestB]);
        regions.erase(regions.begin() + static_cast<std::ptrdiff_t>(bestB));
    }
}

}  // namespace platform::raster
