/*
 * Builds new records and edits them in place. The New functions supply the values a reader falls
 * back on, while the daily-challenge methods find days and months by text keys and add an entry
 * the first time a key is asked for, even by a getter.
 */
#include "records/Records.h"

#include <stdexcept>

namespace records {

SetData SetData::New(const DateTime& now) {
    SetData data;
    data.lastAD = now;
    data.lastADfin = now;
    data.DailyChan = now.AddDays(-1);
    return data;
}

void StatisticsData::Reset(int model) {
    // An unknown tier is ignored silently, whereas SetPro below throws for an unknown level.
    if (model < 0 || model >= MODELS) return;
    games[model] = 0;
    avgt[model] = 0;
    bestt[model] = kNoBestTime;
}

std::string DailyChallengeData::MonthKey(int year, int month) {
    // Numbers are not padded: March 2024 is "2024-3". Stored records use this form, so padding
    // would stop old entries from being found.
    return std::to_string(year) + "-" + std::to_string(month);
}

std::string DailyChallengeData::DayKey(int year, int month, int day) {
    return MonthKey(year, month) + "-" + std::to_string(day);
}

int DailyChallengeData::GetMothData(int year, int month) {
    // try_emplace leaves an existing count alone, so asking about a new month adds it with 0 and
    // the next save includes it.
    return monthData.try_emplace(MonthKey(year, month), 0).first->second;
}

void DailyChallengeData::MonthDataAdd(int year, int month) {
    ++monthData.try_emplace(MonthKey(year, month), 0).first->second;
}

records::dayData& DailyChallengeData::GetDayData(int year, int month, int day) {
    return dayData.try_emplace(DayKey(year, month, day)).first->second;
}

void DailyChallengeData::DayDataProChange(int year, int month, int day, float pro) {
    GetDayData(year, month, day).pro = pro;
}

void DailyChallengeData::DayDatalevelChange(int year, int month, int day, int level) {
    GetDayData(year, month, day).level = level;
}

void DailyChallengeData::DayDataisComplatedChange(int year, int month, int day, bool isComplated) {
    GetDayData(year, month, day).isComplated = isComplated;
}

LevelInfos LevelInfos::New() {
    LevelInfos levels;
    levels.infos.reserve(kLevelCount);
    for (int k = 0; k < kLevelCount; ++k) {
        levels.infos.push_back(LevelInfomation{k + 1, true, 0});
    }
    return levels;
}

void LevelInfos::SetPro(int level, float pro) {
    // Levels count from 1 and the limit is the list's actual length, so an empty list throws for
    // every level.
    if (level < 1 || level > static_cast<int>(infos.size())) {
        throw std::out_of_range("LevelInfos.SetPro: no level " + std::to_string(level));
    }
    infos[static_cast<size_t>(level - 1)].pro = pro;
}

}  // namespace records
