// Which parts of the output differ between the frame on screen and the next one, found by
// comparing their draw lists: a pixel that no added, removed or changed command covers is
// put down by the same commands in the same order both times, so it stays as it is.
#pragma once

#include <optional>
#include <vector>

#include "platform/render/DrawFootprint.h"

namespace platform::raster {

// The rectangles to redraw (possibly none), or nothing when the lists differ too much to
// compare cheaply (redraw everything).
std::optional<std::vector<PixelRect>> FindChangedRegions(const DrawList& shown,
                                                         const std::vector<Footprint>& shownPrints,
                                                         const DrawList& next,
                                                         const std::vector<Footprint>& nextPrints,
                                                         const TextureChanges& textures);

// Joins rectangles that overlap or lie so close that one rectangle costs little more than
// two, then the cheapest pairs until at most `mostCount` are left.
void MergeRegions(std::vector<PixelRect>& regions, size_t mostCount);

}  // namespace platform::raster
