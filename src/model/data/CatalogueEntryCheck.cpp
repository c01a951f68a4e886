/*
 * Checks a catalogue entry in stages and returns the first fault found as text. The tier is
 * settled first, since the side, the cell count and the clue check all depend on it.
 * PictureRepeats keeps state across entries, so each list needs an object of its own.
 */
#include "model/data/CatalogueEntryCheck.h"

#include "model/LineRuns.h"
#include "model/StaticData.h"

namespace model {

namespace {

std::string TierText(GameType type) {
    const std::string name = GameTypeName(type);
    const std::string value = std::to_string(static_cast<int>(type));
    return name.empty() ? value : name + " (" + value + ")";
}

std::string CheckCells(const std::vector<int>& cells, int side) {
    const size_t expected = static_cast<size_t>(side) * side;
    if (cells.size() != expected) {
        return "blocksData holds " + std::to_string(cells.size()) + " cells, not the " +
               std::to_string(expected) + " of a side " + std::to_string(side);
    }
    // The size is already right here; a side of 5 with 24 cells was reported above, before any
    // value was looked at.
    for (size_t i = 0; i < cells.size(); ++i) {
        if (cells[i] != 0 && cells[i] != 1) {
            return "blocksData cell " + std::to_string(i) + " is " + std::to_string(cells[i]) +
                   ", not 0 or 1";
        }
    }
    return "";
}

}  // namespace

std::string CheckCatalogueEntry(const LevelInfo& info, std::optional<GameType> tier) {
    if (tier && info._gameType != *tier) {
        return "_gameType " + TierText(info._gameType) + " is not the catalogue's tier " +
               TierText(*tier);
    }
    // This also keeps Defaut out of accepted entries, which IsPlaceholder relies on.
    if (!IsTier(info._gameType)) {
        return "_gameType " + TierText(info._gameType) + " is not a tier Begin..Expert";
    }
    const int side = SideLength(info._gameType);
    if (info.levelSize != side) {
        return "levelSize " + std::to_string(info.levelSize) + " is not the side " +
               std::to_string(side) + " of " + GameTypeName(info._gameType);
    }
    if (std::string cells = CheckCells(info.blocksData, side); !cells.empty()) return cells;
    if (info.textureId < 1) {
        return "textureId " + std::to_string(info.textureId) +
               " names no picture (pictures are numbered from 1)";
    }
    return CheckLevelInfo(info, info._gameType);
}

std::string PictureRepeats::Check(const LevelInfo& info, int index) {
    // emplace leaves an existing entry alone, so the earliest index stays: with picture 7 at
    // entries 2, 5 and 9, both later ones are reported as repeating entry 2.
    const auto [first, isNew] = firstEntry_.emplace(info.textureId, index);
    if (isNew) return "";
    return "textureId " + std::to_string(info.textureId) + " repeats entry " +
           std::to_string(first->second);
}

}  // namespace model
