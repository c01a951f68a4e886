#include "board/dialogs/PlayScreenLink.h"

#include "foundation/core/Log.h"

namespace board {

// The play screen is not in the library yet; until it is, a start is logged and nothing opens.
void OpenPlayScreen(const model::GameData& /*data*/) {
    foundation::Log("the screen UI/GameBoard is not there yet");
}

BlockManager* BoardInUse() {
    return nullptr;
}

void RegisterFinishDialog(FinishDialog* /*dialog*/) {}

}  // namespace board
