// How a won game changes the player's records and when the finish advert is due: the rules the
// finish dialog applies, as plain functions of the records so that each rule can be checked on
// its own. The dialog decides the moment (once, when its zoom ends); these decide the change.
//
//   int next = board::RecordLevelWin(set, levels);          // level 12 of 12 -> 13
//   bool first = board::RecordDailyWin(daily, 2024, 3, 7);  // true the first time only
#pragma once

#include "model/GameData.h"
#include "records/DateTime.h"
#include "records/Records.h"

namespace board {

// The numbered level set.curLevel was won. Its progress, unlock and curMaxLevel advance when it
// was the newest level or the one just before it; curLevel always moves on, never past 400
// (winning 400 sets isPassAllLevels). A curLevel outside 1..400 (a damaged record) is logged
// and brought into range first. Answers the level that was won (the one to show).
int RecordLevelWin(records::SetData& set, records::LevelInfos& levels);

// The day's challenge was won: the day is complete with progress 1, and the month counts it
// when it had not been won before. Answers whether this was its first win.
bool RecordDailyWin(records::DailyChallengeData& daily, int year, int month, int day);

// Counts a won practice game of a tier Easy..Expert in the statistics; Begin and the modes
// Level and Daily change nothing. Answers whether the game was counted.
bool CountPracticeWin(records::StatisticsData& statistics, const model::GameData& game);

// One more finish dialog: true when the finish advert is due now, which starts the count again
// and moves lastADfin cdTime2 seconds past now. The count keeps growing while the advert waits.
bool TakeFinishAdvertTurn(int& finTime, records::DateTime& lastADfin, int finADInterval,
                          float cdTime2, const records::DateTime& now);

}  // namespace board
