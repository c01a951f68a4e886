// The player's four persistent records, as plain data with the operations the screens use.
// The controller (DataController) owns one of each for the whole run; screens change them in
// place through it, never through copies. Field names are the saved member names.
#pragma once

#include <array>
#include <climits>
#include <map>
#include <string>
#include <vector>

#include "records/DateTime.h"

namespace records {

// The settings record. Moments are device-local date-times (see DateTime).
struct SetData {
    int curLevel = 1;     // the numbered level being played or chosen, 1..400
    int curMaxLevel = 1;  // the highest level the player may open, 1..400
    bool isPassAllLevels = false;
    bool timer = false;  // show the play time on the play screen
    int difficultyModel = 0;
    int GameMode = 0;
    int GameModeinSet = 1;  // play-mode choice of the settings: 1 standard, 2 classic
    bool shouldPractise = true;
    bool firstTip = true;  // the daily welcome dialog is still to be shown
    DateTime lastAD;       // no start-of-game advert before this moment
    DateTime lastADfin;    // no finish advert before this moment
    DateTime DailyChan;    // the once-a-day daily-challenge report was last sent then
    bool isFirstDay = true;

    // A new record made at `now`: both advert moments are now, the daily report a calendar
    // day earlier (so the first daily challenge of the first day is reported).
    static SetData New(const DateTime& now);
};

// Won games and times per tier; index 0..3 is Easy, Mid, Hard, Expert (the GameType value
// minus 1; Begin is not counted).
struct StatisticsData {
    static constexpr int MODELS = 4;
    // The best time of a tier never won.
    static constexpr int kNoBestTime = INT_MAX;

    std::array<int, MODELS> games{0, 0, 0, 0};
    std::array<int, MODELS> bestt{kNoBestTime, kNoBestTime, kNoBestTime, kNoBestTime};
    std::array<int, MODELS> avgt{0, 0, 0, 0};  // running average, whole seconds

    // Clears one tier; a model outside 0..3 changes nothing.
    void Reset(int model);
};

// One day of the daily challenge.
struct dayData {
    float pro = 0;  // share of the day's puzzle done; 1 once won
    int level = 0;  // kept in the record; no screen uses it
    bool isComplated = false;
};

// The daily challenge's months and days, keyed by their dates without leading zeros:
// "2024-3" for a month, "2024-3-7" for a day. Asking about a month or a day creates its entry.
struct DailyChallengeData {
    std::map<std::string, int> monthData;  // days of the month won at least once
    std::map<std::string, records::dayData> dayData;

    static std::string MonthKey(int year, int month);
    static std::string DayKey(int year, int month, int day);

    int GetMothData(int year, int month);
    void MonthDataAdd(int year, int month);
    // The stored day record itself: changes made through it stay in the record.
    records::dayData& GetDayData(int year, int month, int day);
    void DayDataProChange(int year, int month, int day, float pro);
    void DayDatalevelChange(int year, int month, int day, int level);
    void DayDataisComplatedChange(int year, int month, int day, bool isComplated);
};

struct LevelInfomation {
    int LevelNo = 1;
    bool isLocked = true;  // until the level has been won once
    float pro = 0;         // progress of its unfinished game, or 1 once won
};

// The numbered levels, entry k for level k + 1.
struct LevelInfos {
    static constexpr int kLevelCount = 400;

    std::vector<LevelInfomation> infos;

    // 400 entries, all locked with no progress.
    static LevelInfos New();
    // Raises std::out_of_range for a level without an entry (a caller's mistake).
    void SetPro(int level, float pro);
};

}  // namespace records
