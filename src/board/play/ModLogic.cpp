/*
 * Ties the replay of a puzzle to the RestartGame event, from Load until OnDestroy.
 */
#include "board/play/ModLogic.h"

#include "board/play/GameBoard.h"
#include "foundation/events/EventCenter.h"
#include "model/GameBuilder.h"

namespace board {

void ModLogic::Load() {
    // A second Load must not register the listener again, or one event would show the board twice.
    if (listening_) return;
    foundation::EventCenter::AddListener(foundation::EventDefine::RestartGame, this,
                                         &ModLogic::OnRestartGame);
    listening_ = true;
}

// The record is cleared of its play before the board receives it.
void ModLogic::OnRestartGame(model::GameData arg) {
    GameBoard::Show(model::ClearGameData(arg));
}

void ModLogic::OnDestroy() {
    if (listening_) {
        foundation::EventCenter::RemoveListener(foundation::EventDefine::RestartGame, this,
                                                &ModLogic::OnRestartGame);
        listening_ = false;
    }
    Singleton<ModLogic>::OnDestroy();
}

}  // namespace board
