#include "board/dialogs/WinRecording.h"

#include <algorithm>
#include <string>

#include "foundation/core/Log.h"

namespace board {

int RecordLevelWin(records::SetData& set, records::LevelInfos& levels) {
    constexpr int kLast = records::LevelInfos::kLevelCount;
    if (set.curLevel < 1 || set.curLevel > kLast) {
        foundation::Log("FinishDialog: curLevel " + std::to_string(set.curLevel) +
                        " is outside 1.." + std::to_string(kLast) + "; recorded as " +
                        std::to_string(std::clamp(set.curLevel, 1, kLast)));
        set.curLevel = std::clamp(set.curLevel, 1, kLast);
    }
    if (static_cast<int>(levels.infos.size()) < kLast) {
        foundation::Log("FinishDialog: the level records hold " +
                        std::to_string(levels.infos.size()) + " entries; filled up to " +
                        std::to_string(kLast));
        const records::LevelInfos fresh = records::LevelInfos::New();
        levels.infos.insert(levels.infos.end(), fresh.infos.begin() + levels.infos.size(),
                            fresh.infos.end());
    }
    const int won = set.curLevel;
    // Replaying an older level only moves the choice on; the newest (or the one before it,
    // whose win re-marks it) also opens the next.
    if (won + 1 >= set.curMaxLevel) {
        levels.SetPro(won, 1);
        set.curMaxLevel = won + 1;
        if (set.curMaxLevel > kLast) {
            set.curMaxLevel = kLast;
            set.isPassAllLevels = true;
        }
        levels.infos[won - 1].isLocked = false;
    }
    set.curLevel = std::min(won + 1, kLast);
    return won;
}

bool RecordDailyWin(records::DailyChallengeData& daily, int year, int month, int day) {
    records::dayData& rec = daily.GetDayData(year, month, day);
    const bool first = !rec.isComplated;
    if (first) daily.MonthDataAdd(year, month);
    rec.isComplated = true;
    rec.pro = 1;
    return first;
}

bool CountPracticeWin(records::StatisticsData& statistics, const model::GameData& game) {
    if (game._gameType2 == model::GameType::Level || game._gameType2 == model::GameType::Daily) {
        return false;
    }
    const int i = static_cast<int>(game._gameType) - 1;
    if (i < 0 || i >= records::StatisticsData::MODELS) return false;
    float t = game.gameTime;
    // The largest float below INT_MAX: a time beyond it could not be truncated to an int.
    constexpr float kLongest = 2147483520.0f;
    if (!(t >= 0 && t <= kLongest)) {
        foundation::Log("FinishDialog: the game time " + std::to_string(t) +
                        " is not a time; counted as 0");
        t = 0;
    }
    const int n = ++statistics.games[i];
    if (statistics.bestt[i] > static_cast<int>(t)) statistics.bestt[i] = static_cast<int>(t);
    // In single precision, as the statistics have always been computed: the average carries
    // this game's exact time and the earlier, already truncated average.
    const float fn = static_cast<float>(n);
    const float average =
        (static_cast<float>(n - 1) / fn) * static_cast<float>(statistics.avgt[i]) + t / fn;
    statistics.avgt[i] = static_cast<int>(average);
    return true;
}

bool TakeFinishAdvertTurn(int& finTime, records::DateTime& lastADfin, int finADInterval,
                          float cdTime2, const records::DateTime& now) {
    finTime += 1;
    if (finTime <= finADInterval || !(lastADfin < now)) return false;
    finTime = 0;
    lastADfin = now.AddSeconds(cdTime2);
    return true;
}

}  // namespace board
