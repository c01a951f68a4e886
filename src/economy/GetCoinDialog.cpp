/*
 * Offers coins for watching a rewarded advert. OnAdClick asks ModAd for a video and hands it a
 * callback; only when that reports the video as watched does the callback close the dialog and pay
 * through CommonMod. An advert that is not ready or not finished leaves the dialog open, shows a
 * banner and pays nothing.
 */
#include "economy/GetCoinDialog.h"

#include <string>

#include "client/services/StatEvent.h"
#include "economy/CommonMod.h"
#include "economy/DialogOpening.h"
#include "economy/ModAd.h"
#include "foundation/ui/UIMod.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "text/LString.h"
#include "text/LocalizedUtil.h"
#include "widgets/CommonTip.h"

namespace economy {

namespace {

// Shared by the click and finish events, so both name the same source.
client::EventParameters FromThisDialog() {
    return {{"GetCoin", json::JToken("GetCoinDialog")}};
}

}  // namespace

void GetCoinDialog::Show() {
    OpenOverCurrentScreen("GetCoinDialog", {kBackground, kScreen});
}

void GetCoinDialog::DeclareFields(platform::FieldVisitor& f) {
    f.ComponentField("coinCountText", coinCountText);
    f.ComponentField("GetBtn", getBtn_);
    f.ComponentField("CloseBtn", closeBtn_);
}

void GetCoinDialog::Awake() {
    if (getBtn_) getBtn_->onClick.AddListener(this, &GetCoinDialog::OnAdClick);
    if (closeBtn_) closeBtn_->onClick.AddListener(this, &GetCoinDialog::OnCloseClick);
}

void GetCoinDialog::OnDestroy() {
    if (getBtn_) getBtn_->onClick.RemoveListener(this, &GetCoinDialog::OnAdClick);
    if (closeBtn_) closeBtn_->onClick.RemoveListener(this, &GetCoinDialog::OnCloseClick);
}

void GetCoinDialog::OnUIShow(const foundation::UIArgs& args) {
    UIBehaviour::OnUIShow(args);
    if (coinCountText) coinCountText->SetText("+" + std::to_string(CoinCount));
}

void GetCoinDialog::OnCloseClick() {
    if (foundation::ModMenu* screens = foundation::ModMenu::Ins()) screens->Back(true);
}

void GetCoinDialog::OnAdClick() {
    ModAd* ads = ModAd::Ins();
    if (ads == nullptr || !ads->IsVideoReady()) {
        widgets::CommonTip::Show(text::LocalizedUtil::T(text::LString::AD_NOT_READY));
        return;
    }
    client::StatEvent::Ad_Reward_Any_Click.Trigger(FromThisDialog());
    client::StatEvent::Ad_Reward_GetCoin_Click.Trigger(
        client::EventParameters{{"Ad_Reward_GetCoin_Click", json::JToken(1)}});
    // The advert outlasts this call, so the callback holds a Ref and tests it before closing the
    // dialog. The payment below does not depend on it: the coins are paid even when the dialog is
    // gone.
    platform::Ref<GetCoinDialog> self = this;
    ads->ShowVideo("", [self](bool watched) {
        if (!watched) {
            widgets::CommonTip::Show(text::LocalizedUtil::T(text::LString::AD_NOT_FINISH));
            return;
        }
        client::StatEvent::Ad_Reward_Any_Finish.Trigger(FromThisDialog());
        client::StatEvent::Ad_Reward_GetCoin_Finish.Trigger(
            client::EventParameters{{"Ad_Reward_GetCoin_Finish", json::JToken(1)}});
        // Closed first, as the player sees it: the coins are counted on the screen beneath.
        if (self) self->OnCloseClick();
        // GetCoin raises the amount by 50 and tells the coin listeners, so a visible CurrentCoin
        // starts counting up from here.
        if (CommonMod* items = CommonMod::Ins()) items->GetCoin(CoinCount, nullptr, kFlyCount);
    });
}

}  // namespace economy
