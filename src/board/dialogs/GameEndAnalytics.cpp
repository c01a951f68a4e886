/*
 * Turns the end of a game into one analytics event: the mode picks the event pair and its key, the
 * outcome picks success or failure, and the play time becomes the value under that key.
 */
#include "board/dialogs/GameEndAnalytics.h"

#include "client/services/StatEvent.h"
#include "records/DataController.h"

namespace board {

void ReportGameEnd(const model::GameData& data, const std::string& time, GameEnd end) {
    records::DataController* controller = records::DataController::Ins();
    const bool won = end == GameEnd::Won;
    const client::StatEvent* event = nullptr;
    std::string key;
    if (data._gameType2 == model::GameType::Daily) {
        event = won ? &client::StatEvent::DailyChallenge_Success
                    : &client::StatEvent::DailyChallenge_Failed;
        key = controller->GetDailyModeDate();
    } else if (data._gameType2 == model::GameType::Level) {
        event = won ? &client::StatEvent::Level_Success : &client::StatEvent::Level_Failed;
        // Reads curLevel as it stands, so a win has to be reported before the record moves on to
        // the next level.
        key = "LV" + std::to_string(controller->SetData().curLevel);
    } else {
        return;
    }
    event->Trigger(client::EventParameters{{key, json::JToken(time)}});
}

}  // namespace board
