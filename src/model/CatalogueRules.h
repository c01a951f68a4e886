// The fixed parts of finding a puzzle: where each catalogue lives, how a tier's practice
// sequence advances, which daily puzzle belongs to a date, and the text key of a level's name.
#pragma once

#include <optional>
#include <string>

#include "model/GameType.h"
#include "model/LevelInfo.h"

namespace model {

// Save store key of the practice progress (GameType value -> last index handed out, -1 none).
inline constexpr const char* kLevelProDictKey = "LevelProDict";
// Encrypted preference of the hint count, read with the default 3.
inline constexpr const char* kHintNumKey = "HintNum";
inline constexpr int kHintNumDefault = 3;
// Asset path of the numbered levels.
inline constexpr const char* kLevelDataPath = "Levels/LevelData";

// "Begin" .. "Expert" for the five tiers; none for any other value.
std::optional<std::string> LevelAssetPath(GameType type);
// "Atlas/Begin" .. "Atlas/Expert"; none for any other value.
std::optional<std::string> LevelAtlasPath(GameType type);
// "Daily/2020-{month}", month 1..12 without a leading zero: the same twelve lists every year.
std::string DailyAssetPath(int month);

// The log line for a tier value outside Begin .. Expert.
std::string BadGameTypeMessage(GameType type);

struct CalendarDate {
    int year = 2020;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
};

// One step of a tier's practice sequence 0, 1, .., max, max, 0, 1, ..: from the stored
// progress, the catalogue index to hand out and the progress to store. No index (and the
// progress unchanged) when the stored value is above max.
struct SequenceStep {
    std::optional<int> index;
    int stored = -1;
};
SequenceStep NextSequenceStep(int stored, int max);

// The text key of a level's picture name: the tier's name followed by the decimal picture
// number, for example "Easy12".
std::string LevelNameKey(const LevelInfo& info);

}  // namespace model
