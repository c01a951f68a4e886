// The play-state module: the flags the cells read (fill or X mode, the hint switch, the
// tutorial), the converter of pointer positions, the finish dialog once one is open, and the
// replay of a cleared record on `RestartGame`. A process-wide instance (ModLogic::Ins()) loaded
// by the scene's module controller; it hands its flags to every board the play screen sets up.
//
//   board::ModLogic::Ins()->flags._isBlockMode = false;   // X mode
#pragma once

#include "board/grid/PlayFlags.h"
#include "board/play/WorldCamera.h"
#include "foundation/modules/IMod.h"
#include "foundation/modules/Singleton.h"
#include "model/GameData.h"
#include "platform/engine/Ref.h"

namespace board {

class FinishDialog;

class ModLogic : public foundation::Singleton<ModLogic>, public foundation::IMod {
  public:
    // isInTutorial, _isBlockMode and _is_hint_on, in one place the boards read.
    PlayFlags flags;
    WorldCamera _main_camera;
    // Set by the finish dialog when it opens; the play screen's hand-over reaches it here.
    platform::Ref<board::FinishDialog> FinishDialog;

    // Listens for `RestartGame` for the rest of the run.
    void Load() override;
    void Save() override {}

    // Plays the same puzzle again from the start.
    void OnRestartGame(model::GameData arg);

    void OnDestroy() override;

  private:
    bool listening_ = false;
};

}  // namespace board
