// The analytics of a game's end, shared by the finish and revive dialogs: a daily challenge
// reports its date ("2024/3/7") and a numbered level its number ("LV12"), each with the play
// time; practice games report nothing.
#pragma once

#include <string>

#include "model/GameData.h"

namespace board {

enum class GameEnd { Won, Lost };

// DailyChallenge_Success / Level_Success for a win, DailyChallenge_Failed / Level_Failed for a
// loss, with the daily date and the level of the data controller.
void ReportGameEnd(const model::GameData& data, const std::string& time, GameEnd end);

}  // namespace board
