/*
 * Holds the one instance of each analytics event as a constant handle and sends an event when a
 * screen triggers its handle. A handle is little more than its id string: Trigger looks up the
 * live client at the moment of the call and passes the id on, so no handle keeps a client or has
 * to be set up. All lists the handles by address, and LevelStartMilestone maps a level number to
 * the handle made for it. A new event needs its declaration, its definition here and its entry in
 * All.
 */
#include "client/services/StatEvent.h"

#include "client/ClientContext.h"
#include "client/services/AnalytcsModule.h"

namespace client {

// Defined in one file in creation order, so their initialisation follows that order.
const StatEvent StatEvent::Start("开局");
// The string is what gets sent, not the C++ name, so renaming a handle changes nothing in the
// reports while editing its text starts a different event.
const StatEvent StatEvent::Win("胜利");
const StatEvent StatEvent::Tip("提示");
const StatEvent StatEvent::Revive("复活");
const StatEvent StatEvent::DailyPerson("每日挑战人数");
const StatEvent StatEvent::FinTime("胜利时间");
// The id reads "total number of failures", so this handle stands for a count of losses and not for
// a time, unlike FinTime, whose id reads "winning time".
const StatEvent StatEvent::LoseTime("失败总数");
const StatEvent StatEvent::LevelPass("关卡通关");
const StatEvent StatEvent::SavingPot("SavingPot");
// The plain handle is separate from the numbered ones below: LevelStartMilestone never returns it,
// so code that wants both events has to trigger both.
const StatEvent StatEvent::Level_Start("Level_Start");
const StatEvent StatEvent::Level_Success("Level_Success");
const StatEvent StatEvent::Level_Failed("Level_Failed");
const StatEvent StatEvent::Use_Seek_Rune("Use_Seek_Rune");
const StatEvent StatEvent::DailyChallenge_Start("DailyChallenge_Start");
const StatEvent StatEvent::DailyChallenge_Success("DailyChallenge_Success");
const StatEvent StatEvent::DailyChallenge_Failed("DailyChallenge_Failed");
// One handle for each level from 1 to 20. The number is part of the id, so these are separate
// events and not one event with a level parameter.
const StatEvent StatEvent::Level_Start_1("Level_Start_1");
const StatEvent StatEvent::Level_Start_2("Level_Start_2");
const StatEvent StatEvent::Level_Start_3("Level_Start_3");
const StatEvent StatEvent::Level_Start_4("Level_Start_4");
const StatEvent StatEvent::Level_Start_5("Level_Start_5");
const StatEvent StatEvent::Level_Start_6("Level_Start_6");
const StatEvent StatEvent::Level_Start_7("Level_Start_7");
const StatEvent StatEvent::Level_Start_8("Level_Start_8");
const StatEvent StatEvent::Level_Start_9("Level_Start_9");
const StatEvent StatEvent::Level_Start_10("Level_Start_10");
const StatEvent StatEvent::Level_Start_11("Level_Start_11");
const StatEvent StatEvent::Level_Start_12("Level_Start_12");
const StatEvent StatEvent::Level_Start_13("Level_Start_13");
const StatEvent StatEvent::Level_Start_14("Level_Start_14");
const StatEvent StatEvent::Level_Start_15("Level_Start_15");
const StatEvent StatEvent::Level_Start_16("Level_Start_16");
const StatEvent StatEvent::Level_Start_17("Level_Start_17");
const StatEvent StatEvent::Level_Start_18("Level_Start_18");
const StatEvent StatEvent::Level_Start_19("Level_Start_19");
const StatEvent StatEvent::Level_Start_20("Level_Start_20");
// From here the levels are sparse: 30, 50, 100, 200 and 300. A handle added here also needs its
// own case in LevelStartMilestone, or no level number will lead to it.
const StatEvent StatEvent::Level_Start_30("Level_Start_30");
const StatEvent StatEvent::Level_Start_50("Level_Start_50");
const StatEvent StatEvent::Level_Start_100("Level_Start_100");
const StatEvent StatEvent::Level_Start_200("Level_Start_200");
const StatEvent StatEvent::Level_Start_300("Level_Start_300");
// The rewarded-advert ids come in pairs, a Click and a Finish for each placement. Nothing here
// ties the two together, so the caller has to trigger each at its own moment.
const StatEvent StatEvent::Ad_Reward_Any_Click("Ad_Reward_Any_Click");
const StatEvent StatEvent::Ad_Reward_Any_Finish("Ad_Reward_Any_Finish");
const StatEvent StatEvent::Ad_Reward_Revival_Click("Ad_Reward_Revival_Click");
const StatEvent StatEvent::Ad_Reward_Revival_Finish("Ad_Reward_Revival_Finish");
const StatEvent StatEvent::Ad_Reward_GetSeek_Click("Ad_Reward_GetSeek_Click");
const StatEvent StatEvent::Ad_Reward_GetSeek_Finish("Ad_Reward_GetSeek_Finish");
const StatEvent StatEvent::Ad_Reward_PiggyBank_Click("Ad_Reward_PiggyBank_Click");
const StatEvent StatEvent::Ad_Reward_PiggyBank_Finish("Ad_Reward_PiggyBank_Finish");
const StatEvent StatEvent::Ad_Reward_GetPower_Click("Ad_Reward_GetPower_Click");
const StatEvent StatEvent::Ad_Reward_GetPower_Finish("Ad_Reward_GetPower_Finish");
const StatEvent StatEvent::Ad_Reward_GetCoin_Click("Ad_Reward_GetCoin_Click");
const StatEvent StatEvent::Ad_Reward_GetCoin_Finish("Ad_Reward_GetCoin_Finish");
// These four have no Click and Finish pair; each is a single event.
const StatEvent StatEvent::Ad_Is_Play("Ad_Is_Play");
const StatEvent StatEvent::Ad_Is_LevelEnd_Play("Ad_Is_LevelEnd_Play");
const StatEvent StatEvent::Ad_Is_LevelStart_Play("Ad_Is_LevelStart_Play");
const StatEvent StatEvent::Ad_Is_PageStill_Play("Ad_Is_PageStill_Play");

// Returns the same list on every call. The pointers refer to the static handles, so they stay
// valid for the life of the program and must not be deleted.
const std::vector<const StatEvent*>& StatEvent::All() {
    // Built on the first call. Only addresses are taken, which are fixed before any constructor
    // runs, so the list comes out right even if it is asked for during static initialisation. The
    // order is kept by hand and has to follow the definitions above.
    static const std::vector<const StatEvent*> all = {
        &Start,
        &Win,
        &Tip,
        &Revive,
        &DailyPerson,
        &FinTime,
        &LoseTime,
        &LevelPass,
        &SavingPot,
        &Level_Start,
        &Level_Success,
        &Level_Failed,
        &Use_Seek_Rune,
        &DailyChallenge_Start,
        &DailyChallenge_Success,
        &DailyChallenge_Failed,
        &Level_Start_1,
        &Level_Start_2,
        &Level_Start_3,
        &Level_Start_4,
        &Level_Start_5,
        &Level_Start_6,
        &Level_Start_7,
        &Level_Start_8,
        &Level_Start_9,
        &Level_Start_10,
        &Level_Start_11,
        &Level_Start_12,
        &Level_Start_13,
        &Level_Start_14,
        &Level_Start_15,
        &Level_Start_16,
        &Level_Start_17,
        &Level_Start_18,
        &Level_Start_19,
        &Level_Start_20,
        &Level_Start_30,
        &Level_Start_50,
        &Level_Start_100,
        &Level_Start_200,
        &Level_Start_300,
        &Ad_Reward_Any_Click,
        &Ad_Reward_Any_Finish,
        &Ad_Reward_Revival_Click,
        &Ad_Reward_Revival_Finish,
        &Ad_Reward_GetSeek_Click,
        &Ad_Reward_GetSeek_Finish,
        &Ad_Reward_PiggyBank_Click,
        &Ad_Reward_PiggyBank_Finish,
        &Ad_Reward_GetPower_Click,
        &Ad_Reward_GetPower_Finish,
        &Ad_Reward_GetCoin_Click,
        &Ad_Reward_GetCoin_Finish,
        &Ad_Is_Play,
        &Ad_Is_LevelEnd_Play,
        &Ad_Is_LevelStart_Play,
        &Ad_Is_PageStill_Play,
    };
    return all;
}

// Gives the handle for an exact level only and never rounds to a near one: level 20 yields
// Level_Start_20, level 21 yields null and level 30 yields Level_Start_30.
const StatEvent* StatEvent::LevelStartMilestone(int level) {
    switch (level) {
        case 1:
            return &Level_Start_1;
        case 2:
            return &Level_Start_2;
        case 3:
            return &Level_Start_3;
        case 4:
            return &Level_Start_4;
        case 5:
            return &Level_Start_5;
        case 6:
            return &Level_Start_6;
        case 7:
            return &Level_Start_7;
        case 8:
            return &Level_Start_8;
        case 9:
            return &Level_Start_9;
        case 10:
            return &Level_Start_10;
        case 11:
            return &Level_Start_11;
        case 12:
            return &Level_Start_12;
        case 13:
            return &Level_Start_13;
        case 14:
            return &Level_Start_14;
        case 15:
            return &Level_Start_15;
        case 16:
            return &Level_Start_16;
        case 17:
            return &Level_Start_17;
        case 18:
            return &Level_Start_18;
        case 19:
            return &Level_Start_19;
        case 20:
            return &Level_Start_20;
        case 30:
            return &Level_Start_30;
        case 50:
            return &Level_Start_50;
        case 100:
            return &Level_Start_100;
        case 200:
            return &Level_Start_200;
        case 300:
            return &Level_Start_300;
        // Also reached by zero and negative levels, so callers must test the result for null
        // before they trigger it.
        default:
            return nullptr;
    }
}

// Looks the client up anew each time, so a handle keeps working after the client has been
// replaced.
void StatEvent::Trigger(const EventParameters* param) const {
    ClientContext* client = ClientContext::Live();
    // Two things can be absent, the client or its analytics module; both end as a null pointer
    // here, and the event is then dropped without being queued for later.
    AnalytcsModule* analytics = client != nullptr ? client->GetAnalytcs() : nullptr;
    if (analytics != nullptr) analytics->Event(_id, "", param);
}

}  // namespace client
