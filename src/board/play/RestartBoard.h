// The dialog the play screen's back button opens ("UI/BlackBg" + "UI/RestartBoard"): play the
// same puzzle again from the start, or leave (a numbered level back to the level choice, any
// other game back to the main menu). The game is already saved when it opens.
//
//   board::RestartBoard::Show(game);
#pragma once

#include "foundation/ui/UIBehaviour.h"
#include "model/GameData.h"
#include "platform/engine/Ref.h"

namespace platform {
class Button;
}

namespace board {

class RestartBoard : public foundation::TypedUIBehaviour<RestartBoard> {
  public:
    static constexpr const char* kBackground = "UI/BlackBg";
    static constexpr const char* kScreen = "UI/RestartBoard";

    static void Show(const model::GameData& game);

    void OnUIShowArgs(model::GameData game) { game_ = std::move(game); }
    // Closes the dialog and the play screen, then replays the record from the start.
    void OnRestartBtnClick();
    void OnExitBtnClick();
    void OnCloseBtnClick();

    void DeclareFields(platform::FieldVisitor& f) override;
    void Awake() override;
    // The back key closes the dialog, back to the game.
    void Update() override;

  private:
    model::GameData game_;
    platform::Ref<platform::Button> restartBtn_;
    platform::Ref<platform::Button> exitBtn_;
    platform::Ref<platform::Button> closeBtn_;
};

}  // namespace board
