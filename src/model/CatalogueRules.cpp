/*
 * Pure functions that derive catalogue paths, log text and text keys from their arguments, and
 * advance a practice index without storing it.
 */
#include "model/CatalogueRules.h"

#include "model/StaticData.h"

namespace model {

std::optional<std::string> LevelAssetPath(GameType type) {
    if (!IsTier(type)) return std::nullopt;
    return std::string(GameTypeName(type));
}

std::optional<std::string> LevelAtlasPath(GameType type) {
    if (!IsTier(type)) return std::nullopt;
    return "Atlas/" + std::string(GameTypeName(type));
}

std::string DailyAssetPath(int month) {
    return "Daily/2020-" + std::to_string(month);
}

std::string BadGameTypeMessage(GameType type) {
    return "gameType有误:" + std::to_string(static_cast<int>(type));
}

// With max 2 and stored -1, repeated calls hand out 0, 1, 2, 2, 0. A negative stored value gives
// index 0 whatever max is, so callers must handle an empty catalogue.
SequenceStep NextSequenceStep(int stored, int max) {
    if (stored < 0) return {0, 0};
    if (stored < max) return {stored + 1, stored + 1};
    // The last entry comes twice, then the sequence starts over.
    if (stored == max) return {max, -1};
    return {std::nullopt, stored};
}

std::string LevelNameKey(const LevelInfo& info) {
    return std::string(GameTypeName(info._gameType)) + std::to_string(info.textureId);
}

}  // namespace model
