/*
 * Small forwarding functions that tie the dialogs to the play screen and its logic module; the
 * last two tolerate a scene where the singleton is absent.
 */
#include "board/dialogs/PlayScreenLink.h"

#include "board/dialogs/FinishDialog.h"
#include "board/play/GameBoard.h"
#include "board/play/ModLogic.h"

namespace board {

void OpenPlayScreen(const model::GameData& data) {
    GameBoard::Show(data);
}

BlockManager* BoardInUse() {
    GameBoard* screen = GameBoard::Ins();
    return screen != nullptr ? screen->CurrentBlockManager() : nullptr;
}

void RegisterFinishDialog(FinishDialog* dialog) {
    if (ModLogic* logic = ModLogic::Ins()) logic->FinishDialog = dialog;
}

}  // namespace board
