// The named analytics events the screens raise. Each handle carries the event name sent to
// the shell; Trigger hands it to the current client's analytics module (nothing without one).
#pragma once

#include <string>
#include <vector>

#include "client/native/NativeModule.h"

namespace client {

class StatEvent {
  public:
    explicit StatEvent(std::string id) : _id(std::move(id)) {}
    const std::string _id;

    // No parameters: reported with an empty map.
    void Trigger(const EventParameters* param = nullptr) const;
    void Trigger(const EventParameters& param) const { Trigger(&param); }

    static const StatEvent Start, Win, Tip, Revive, DailyPerson, FinTime, LoseTime, LevelPass,
        SavingPot, Level_Start, Level_Success, Level_Failed, Use_Seek_Rune, DailyChallenge_Start,
        DailyChallenge_Success, DailyChallenge_Failed;
    static const StatEvent Level_Start_1, Level_Start_2, Level_Start_3, Level_Start_4,
        Level_Start_5, Level_Start_6, Level_Start_7, Level_Start_8, Level_Start_9, Level_Start_10,
        Level_Start_11, Level_Start_12, Level_Start_13, Level_Start_14, Level_Start_15,
        Level_Start_16, Level_Start_17, Level_Start_18, Level_Start_19, Level_Start_20,
        Level_Start_30, Level_Start_50, Level_Start_100, Level_Start_200, Level_Start_300;
    static const StatEvent Ad_Reward_Any_Click, Ad_Reward_Any_Finish, Ad_Reward_Revival_Click,
        Ad_Reward_Revival_Finish, Ad_Reward_GetSeek_Click, Ad_Reward_GetSeek_Finish,
        Ad_Reward_PiggyBank_Click, Ad_Reward_PiggyBank_Finish, Ad_Reward_GetPower_Click,
        Ad_Reward_GetPower_Finish, Ad_Reward_GetCoin_Click, Ad_Reward_GetCoin_Finish, Ad_Is_Play,
        Ad_Is_LevelEnd_Play, Ad_Is_LevelStart_Play, Ad_Is_PageStill_Play;

    // All 57 in their order of creation.
    static const std::vector<const StatEvent*>& All();
    // The milestone handle of level `level`, or null when it has none.
    static const StatEvent* LevelStartMilestone(int level);
};

}  // namespace client
