// What the dialogs need of the play screen, in one place: opening it with a game, the board
// layout in use (the address of the life change a revive raises), and making the finish
// dialog reachable from the board's finish sequence.
#pragma once

#include "model/GameData.h"

namespace board {

class BlockManager;
class FinishDialog;

// Opens the play screen with the game (GameBoard::Show).
void OpenPlayScreen(const model::GameData& data);
// The layout of the game in progress; null when no play screen is open.
BlockManager* BoardInUse();
// The play-state module's ModLogic.FinishDialog: the dialog the finish sequence hands over to.
void RegisterFinishDialog(FinishDialog* dialog);

}  // namespace board
