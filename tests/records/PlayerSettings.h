// A settings record of a player well into the game: every member differs from a new record's,
// so a test can tell each one that came back as stored from one that was defaulted.
#pragma once

#include "records/Records.h"

namespace records::test_support {

inline SetData PlayerSettings() {
    SetData data;
    data.curLevel = 37;
    data.curMaxLevel = 38;
    data.isPassAllLevels = true;
    data.timer = true;
    data.difficultyModel = 2;
    data.GameMode = 3;
    data.GameModeinSet = 2;
    data.shouldPractise = false;
    data.firstTip = false;
    data.lastAD = DateTime{1709800245, 19800};  // India: half-hour offset
    data.lastADfin = DateTime{-86399, -18000};  // before 1970
    data.DailyChan = DateTime{4102444799, 50400};
    data.isFirstDay = false;
    return data;
}

}  // namespace records::test_support
