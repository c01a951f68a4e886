/*
 * Runs two start widgets that share one pattern: Awake hooks the button, OnEnable repaints through
 * Refresh, and a click starts a game. The daily one takes its date from the clock and opens the
 * game through PlayDay. The level one takes its number from curMaxLevel and must get strength
 * before it builds anything. A click reads the clock or the level again, so it does not depend on
 * what the label last showed.
 */
#include "daily/LobbyChallenges.h"

#include "board/play/GameBoard.h"
#include "client/EventManager.h"
#include "daily/DailyStart.h"
#include "economy/StrengthDialog.h"
#include "economy/StrengthMod.h"
#include "foundation/core/Log.h"
#include "levels/ModData.h"
#include "platform/engine/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "records/DataController.h"
#include "text/LString.h"
#include "text/LocalizedUtil.h"

namespace daily {

using text::LocalizedUtil;
using text::LString;

void DailyChallenge::DeclareFields(platform::FieldVisitor& f) {
    f.ComponentField("date", date);
    f.NodeField("coin", coin);
    f.ComponentField("startBtn", startBtn);
}

void DailyChallenge::Awake() {
    if (startBtn) startBtn->onClick.AddListener(this, &DailyChallenge::StartButtonClick);
}

void DailyChallenge::OnEnable() {
    Refresh();
}

void DailyChallenge::Refresh() {
    const model::CalendarDate today = DateOf(records::DateTime::Now());
    if (date) {
        date->SetText(LocalizedUtil::T(LString::DAILYCHALLENGE_ONENABLE,
                                       {std::to_string(today.month), std::to_string(today.day)}));
    }
    if (coin) {
        const records::dayData& rec =
            records::DataController::Ins()->DailyChallengeData().GetDayData(today.year, today.month,
                                                                            today.day);
        // The badge follows today's record, so it disappears at the first Refresh after the win.
        coin->SetActive(!rec.isComplated);
    }
}

void DailyChallenge::StartButtonClick() {
    // Fires before the game is looked up, so listeners hear of the click even when no game opens.
    client::EventManager::DailyQuick().Trigger();
    // One moment serves both the date played and the report; two clock reads around midnight could
    // disagree and make the report be dropped.
    const records::DateTime now = records::DateTime::Now();
    const model::CalendarDate today = DateOf(now);
    if (PlayDay(today)) ReportDailyStart(today, now);
}

void LevelChallenge::DeclareFields(platform::FieldVisitor& f) {
    f.ComponentField("level", level);
    f.ComponentField("startBtn", startBtn);
}

void LevelChallenge::Awake() {
    if (startBtn) startBtn->onClick.AddListener(this, &LevelChallenge::StartButtonClick);
}

void LevelChallenge::OnEnable() {
    Refresh();
}

void LevelChallenge::Refresh() {
    if (!level) return;
    const int next = records::DataController::Ins()->SetData().curMaxLevel;
    level->SetText(LocalizedUtil::T(LString::LEVELCHALLENGE_ONENABLE, {std::to_string(next)}));
}

void LevelChallenge::StartButtonClick() {
    economy::StrengthMod* strength = economy::StrengthMod::Ins();
    if (strength == nullptr) {
        foundation::Log("LevelChallenge: there is no strength module in the scene");
        return;
    }
    // The start continues in the callback, with the answer on whether there was enough strength.
    // The lambda captures nothing, so it does not rely on this widget still existing.
    strength->UseStrength(
        [](bool enough) {
            if (!enough) {
                economy::StrengthDialog::Show();
                return;
            }
            records::SetData& set = records::DataController::Ins()->SetData();
            levels::ModData* catalogue = levels::ModData::Ins();
            // Read inside the callback, so it is the level current when the answer arrives.
            const int next = set.curMaxLevel;
            // Each step yields none if the one before it did, so the catalogue is used below only
            // when it is non-null.
            std::optional<model::LevelInfo> info =
                catalogue != nullptr ? catalogue->GetLevelInfo(next) : std::nullopt;
            std::optional<model::GameData> game =
                info ? catalogue->BuildSequenceGame(*info) : std::nullopt;
            if (!game) {
                foundation::Log("LevelChallenge: level " + std::to_string(next) +
                                " cannot be built");
                return;
            }
            game->_gameType2 = model::GameType::Level;
            // Set only once the game is built, and before the board opens; a failed build leaves
            // curLevel as it was.
            set.curLevel = next;
            board::GameBoard::Show(*game);
        },
        kStrengthCost);
}

}  // namespace daily
