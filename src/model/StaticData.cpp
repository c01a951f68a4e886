/*
 * Maps a GameType to its names, practice limit, board side and tier status. The tables are local
 * statics, built on the first call and returned by const reference, so all callers share one copy.
 * SideLength and IsTier work on the raw number, so they also answer for a value that has no
 * enumerator.
 */
#include "model/StaticData.h"

#include <cstdint>

namespace model {

const char* GameTypeName(GameType type) {
    switch (type) {
        case GameType::Defaut:
            return "Defaut";
        case GameType::Begin:
            return "Begin";
        case GameType::Easy:
            return "Easy";
        case GameType::Mid:
            return "Mid";
        case GameType::Hard:
            return "Hard";
        case GameType::Expert:
            return "Expert";
        case GameType::Level:
            return "Level";
        case GameType::Daily:
            return "Daily";
    }
    // Reached only by a number without an enumerator; TierText tests for this empty name and then
    // shows the bare number.
    return "";
}

const std::string& StaticData::_justNow_game_data() {
    static const std::string key = "_justNow_game_data";
    return key;
}

const std::map<GameType, std::string>& StaticData::gameMode() {
    static const std::map<GameType, std::string> table{
        {GameType::Begin, "Begin"}, {GameType::Easy, "Easy"},     {GameType::Mid, "Mid"},
        {GameType::Hard, "Hard"},   {GameType::Expert, "Expert"}, {GameType::Level, "专家"},
        {GameType::Daily, "专家"},
    };
    return table;
}

// Defaut has no row, so at() throws for it; GetSequenceLevel looks up a limit only after the tier
// check.
const std::map<GameType, int>& StaticData::gameMode_maxNum() {
    static const std::map<GameType, int> table{
        {GameType::Begin, 9},   {GameType::Easy, 99},  {GameType::Mid, 99},   {GameType::Hard, 99},
        {GameType::Expert, 99}, {GameType::Level, 99}, {GameType::Daily, 99},
    };
    return table;
}

int SideLength(GameType type) {
    // Compared as unsigned, so negative values fall through to the default like large ones.
    switch (static_cast<std::uint32_t>(type)) {
        case 0:
            return 5;
        case 1:
        case 2:
            return 10;
        case 3:
            return 15;
        case 4:
            return 20;
        default:
            return 10;
    }
}

bool IsTier(GameType type) {
    // The unsigned cast lets one comparison reject both ends: -1 becomes 4294967295, which is
    // above 4.
    return static_cast<std::uint32_t>(type) <= 4;
}

}  // namespace model
