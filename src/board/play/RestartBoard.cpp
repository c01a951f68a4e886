#include "board/play/RestartBoard.h"

#include "client/login/ScreenBackKey.h"
#include "foundation/core/Log.h"
#include "foundation/events/EventCenter.h"
#include "foundation/ui/UIMod.h"
#include "platform/engine/Fields.h"
#include "platform/ui/Button.h"

namespace board {

void RestartBoard::Show(const model::GameData& game) {
    foundation::ModMenu* screens = foundation::ModMenu::Ins();
    if (screens == nullptr) {
        foundation::Log("RestartBoard: there is no screen module in the scene");
        return;
    }
    screens->Overlay({kBackground, kScreen}, {game});
}

void RestartBoard::DeclareFields(platform::FieldVisitor& f) {
    f.ComponentField("restartBtn", restartBtn_);
    f.ComponentField("exitBtn", exitBtn_);
    f.ComponentField("closeBtn", closeBtn_);
}

void RestartBoard::Awake() {
    if (restartBtn_) restartBtn_->onClick.AddListener(this, &RestartBoard::OnRestartBtnClick);
    if (exitBtn_) exitBtn_->onClick.AddListener(this, &RestartBoard::OnExitBtnClick);
    if (closeBtn_) closeBtn_->onClick.AddListener(this, &RestartBoard::OnCloseBtnClick);
}

void RestartBoard::Update() {
    if (client::TakeBackKey(*this)) OnCloseBtnClick();
}

void RestartBoard::OnRestartBtnClick() {
    foundation::ModMenu* screens = foundation::ModMenu::Ins();
    if (screens == nullptr) return;
    // This component dies with the dialog: keep the record past the two steps back.
    const model::GameData game = game_;
    screens->Back(true);
    screens->Back(true);
    foundation::EventCenter::Broadcast(foundation::EventDefine::RestartGame, game);
}

void RestartBoard::OnExitBtnClick() {
    foundation::ModMenu* screens = foundation::ModMenu::Ins();
    if (screens == nullptr) return;
    if (game_._gameType2 == model::GameType::Level) {
        screens->Back(true);
        screens->Back(true);
        return;
    }
    // The main menu is the first screen the stack opened and keeps its group for good: the
    // bottom group of the bottom page (board lies below the menus and cannot ask them).
    if (screens->Pages.empty() || screens->Pages.front()->Groups.empty()) {
        foundation::Log("RestartBoard: no screen to return to");
        return;
    }
    screens->BackTo(screens->Pages.front()->Groups.front(), true);
}

void RestartBoard::OnCloseBtnClick() {
    if (foundation::ModMenu* screens = foundation::ModMenu::Ins()) screens->Back(true);
}

}  // namespace board
