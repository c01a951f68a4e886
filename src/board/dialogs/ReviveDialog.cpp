/*
 * Offers a lost game a second chance. Show overlays the dimmer and the dialog and reports the
 * loss; OnUIShow keeps the game it was given, which both buttons rely on later. The video route
 * goes through a callback to Revived, which broadcasts the life and then closes the dialog, while
 * restart closes the screens first and then broadcasts the kept game.
 */
#include "board/dialogs/ReviveDialog.h"

#include "board/dialogs/DialogScreens.h"
#include "board/dialogs/GameEndAnalytics.h"
#include "board/dialogs/PlayScreenLink.h"
#include "client/services/StatEvent.h"
#include "economy/ModAd.h"
#include "foundation/core/Log.h"
#include "foundation/events/EventCenter.h"
#include "foundation/ui/UIMod.h"
#include "platform/ui/Button.h"
#include "text/LString.h"
#include "text/LocalizedUtil.h"
#include "widgets/CommonTip.h"

namespace board {

namespace {

client::EventParameters FromThisDialog() {
    return {{"Revive", json::JToken("ReviveDialog")}};
}

}  // namespace

void ReviveDialog::Show(const model::GameData& data, const std::string& time) {
    foundation::ModMenu* screens = foundation::ModMenu::Ins();
    if (screens == nullptr) {
        foundation::Log("ReviveDialog: there is no screen module in the scene");
        // With no screen module nothing opens, and the loss goes unreported as well.
        return;
    }
    screens->Overlay({kBackground, kScreen}, {data});
    SetCheckPoint(data, time);
}

void ReviveDialog::SetCheckPoint(const model::GameData& data, const std::string& time) {
    ReportGameEnd(data, time, GameEnd::Lost);
}

void ReviveDialog::DeclareFields(platform::FieldVisitor& f) {
    f.ComponentField("reviveBtn", reviveBtn_);
    f.ComponentField("restartBtn", restartBtn_);
}

void ReviveDialog::Awake() {
    if (reviveBtn_) reviveBtn_->onClick.AddListener(this, &ReviveDialog::OnReviveBtnClick);
    if (restartBtn_) restartBtn_->onClick.AddListener(this, &ReviveDialog::OnReStartBtnClick);
}

void ReviveDialog::OnDestroy() {
    if (reviveBtn_) reviveBtn_->onClick.RemoveListener(this, &ReviveDialog::OnReviveBtnClick);
    if (restartBtn_) restartBtn_->onClick.RemoveListener(this, &ReviveDialog::OnReStartBtnClick);
}

void ReviveDialog::OnUIShow(const foundation::UIArgs& args) {
    UIBehaviour::OnUIShow(args);
    // Index 0 has to match the argument list built in Show.
    _data = ShowArg<model::GameData>(args, 0, kScreen);
    client::StatEvent::LoseTime.Trigger(client::EventParameters{{"总数", json::JToken("失败")}});
}

void ReviveDialog::OnReviveBtnClick() {
    economy::ModAd* ads = economy::ModAd::Ins();
    // Tested before the click events, so a press with no video ready shows the tip and is not
    // counted as a click.
    if (ads == nullptr || !ads->IsVideoReady()) {
        widgets::CommonTip::Show(text::LocalizedUtil::T(text::LString::AD_NOT_READY));
        return;
    }
    client::StatEvent::Ad_Reward_Any_Click.Trigger(FromThisDialog());
    client::StatEvent::Ad_Reward_Revival_Click.Trigger(
        client::EventParameters{{"Ad_Reward_Revival_Click", json::JToken(1)}});
    // The video may end after the dialog is gone, so the callback tests a Ref instead of relying
    // on the raw pointer.
    platform::Ref<ReviveDialog> self = this;
    ads->ShowVideo(kVideoPlacement, [self](bool watched) {
        // A video left early gives nothing and says nothing: the dialog simply stays.
        if (watched && self) self->Revived();
    });
}

void ReviveDialog::Revived() {
    client::StatEvent::Ad_Reward_Any_Finish.Trigger(FromThisDialog());
    client::StatEvent::Ad_Reward_Revival_Finish.Trigger(
        client::EventParameters{{"Ad_Reward_Revival_Finish", json::JToken(1)}});
    BlockManager* board = BoardInUse();
    if (board == nullptr) foundation::Log("ReviveDialog: no board is in play to give a life to");
    // The same event carries -1 from Block for a wrong cell, so the sign tells a life gained from
    // a life lost. It is sent even when the board is null.
    foundation::EventCenter::Broadcast<BlockManager*, int>(foundation::EventDefine::TouchWrong,
                                                           board, kLivesGiven);
    if (_data._gameType2 == model::GameType::Level) {
        client::StatEvent::Revive.Trigger(
            client::EventParameters{{model::GameTypeName(_data._gameType), json::JToken("复活")},
                                    {"总数", json::JToken("复活")}});
    }
    if (foundation::ModMenu* screens = foundation::ModMenu::Ins()) screens->Back(true);
}

void ReviveDialog::OnReStartBtnClick() {
    foundation::ModMenu* screens = foundation::ModMenu::Ins();
    if (screens != nullptr) {
        // Revived needs a single Back to return to play; the second one here goes a screen
        // further, so the game is not resumed but left.
        screens->Back(true);
        screens->Back(true);
    }
    // Sent after the closing calls, and also when there is no screen module, with the game kept by
    // OnUIShow.
    foundation::EventCenter::Broadcast<model::GameData>(foundation::EventDefine::RestartGame,
                                                        _data);
}

}  // namespace board
