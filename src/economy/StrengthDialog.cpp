/*
 * Shows the time to the next strength point and offers a refill for a rewarded video or for coins.
 * OnUIShow fills the labels and subscribes to StrengthMod's OnInRecover, which then keeps the time
 * label current until OnUIClose or OnDestroy unsubscribes. Both offers end in
 * StrengthMod::RecoverStrength and a banner, and the dialog closes itself when the points are
 * full. listening_ tells whether a subscription is held.
 */
#include "economy/StrengthDialog.h"

#include <string>

#include "client/services/StatEvent.h"
#include "economy/CommonMod.h"
#include "economy/DialogOpening.h"
#include "economy/ModAd.h"
#include "economy/StrengthMod.h"
#include "foundation/ui/UIMod.h"
#include "foundation/util/TimeUtil.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "text/LString.h"
#include "text/LocalizedUtil.h"
#include "widgets/CommonTip.h"

namespace economy {

namespace {

using RecoverListener = foundation::Delegate<int, std::int64_t>;

// Shared by the click and the finish event, so that both name the same source.
client::EventParameters FromThisDialog() {
    return {{"GetStrength", json::JToken("StrengthDialog")}};
}

void Banner(std::string_view key) {
    widgets::CommonTip::Show(text::LocalizedUtil::T(key));
}

}  // namespace

void StrengthDialog::Show() {
    OpenOverCurrentScreen("StrengthDialog", {kBackground, kScreen});
}

void StrengthDialog::DeclareFields(platform::FieldVisitor& f) {
    f.ComponentField("timeText", timeText);
    f.ComponentField("costText", costText);
    f.ComponentField("adText", adText);
    f.ComponentField("VideoBtn", videoBtn_);
    f.ComponentField("FullBtn", fullBtn_);
    f.ComponentField("CloseBtn", closeBtn_);
}

void StrengthDialog::Awake() {
    if (videoBtn_) videoBtn_->onClick.AddListener(this, &StrengthDialog::OnVideoClick);
    if (fullBtn_) fullBtn_->onClick.AddListener(this, &StrengthDialog::OnFullClick);
    if (closeBtn_) closeBtn_->onClick.AddListener(this, &StrengthDialog::OnCloseClick);
}

void StrengthDialog::OnDestroy() {
    // Covers a dialog destroyed without being closed first; after OnUIClose it does nothing.
    StopListening();
    if (videoBtn_) videoBtn_->onClick.RemoveListener(this, &StrengthDialog::OnVideoClick);
    if (fullBtn_) fullBtn_->onClick.RemoveListener(this, &StrengthDialog::OnFullClick);
    if (closeBtn_) closeBtn_->onClick.RemoveListener(this, &StrengthDialog::OnCloseClick);
}

void StrengthDialog::OnUIShow(const foundation::UIArgs& args) {
    UIBehaviour::OnUIShow(args);
    if (StrengthMod* strength = StrengthMod::Ins()) {
        // Sets the label at once, as it would otherwise keep its old text until the next refill
        // step.
        OnStrengthRecover(0, strength->PassTime());
        // OnUIShow may run again without a close in between; a second subscription would outlive
        // the single removal in StopListening.
        if (!listening_) {
            strength->OnInRecover += RecoverListener(this, &StrengthDialog::OnStrengthRecover);
            listening_ = true;
        }
    }
    if (costText) costText->SetText(std::to_string(StrengthMod::FullStrengthCost));
    if (adText) {
        adText->SetText(text::LocalizedUtil::T(text::LString::UI_STRENGTHDIALOG_ONUISHOW,
                                               {std::to_string(StrengthMod::VideoStrength)}));
    }
}

void StrengthDialog::OnUIClose() {
    StopListening();
    UIBehaviour::OnUIClose();
}

void StrengthDialog::StopListening() {
    if (!listening_) return;
    listening_ = false;
    if (StrengthMod* strength = StrengthMod::Ins()) {
        // The listener is built anew from the same object and method, which is how the one added
        // in OnUIShow is found.
        strength->OnInRecover -= RecoverListener(this, &StrengthDialog::OnStrengthRecover);
    }
}

// With an interval of 180 s, a passTime of 50 leaves 130 to format. The points themselves are not
// shown here.
void StrengthDialog::OnStrengthRecover(int /*strength*/, std::int64_t passTime) {
    if (timeText) {
        timeText->SetText(
            foundation::TimeUtil::FormatTime(StrengthMod::StrengthInterval - passTime));
    }
}

void StrengthDialog::OnCloseClick() {
    if (foundation::ModMenu* screens = foundation::ModMenu::Ins()) screens->Back(true);
}

void StrengthDialog::OnVideoClick() {
    ModAd* ads = ModAd::Ins();
    // Tested before the click events, so a press with no video ready is not counted as a click.
    if (ads == nullptr || !ads->IsVideoReady()) {
        Banner(text::LString::AD_NOT_READY);
        return;
    }
    client::StatEvent::Ad_Reward_Any_Click.Trigger(FromThisDialog());
    client::StatEvent::Ad_Reward_GetPower_Click.Trigger(
        client::EventParameters{{"Ad_Reward_GetPower_Click", json::JToken(1)}});
    // The dialog may be gone when the video ends. The points are given all the same; `self` is
    // needed only to close the dialog.
    platform::Ref<StrengthDialog> self = this;
    ads->ShowVideo(kVideoPlacement, [self](bool watched) {
        if (!watched) return;
        client::StatEvent::Ad_Reward_Any_Finish.Trigger(FromThisDialog());
        client::StatEvent::Ad_Reward_GetPower_Finish.Trigger(
            client::EventParameters{{"Ad_Reward_GetPower_Finish", json::JToken(1)}});
        StrengthMod* strength = StrengthMod::Ins();
        if (strength == nullptr) return;
        // `full` is the state after adding: from 10 points the 15 make 25, so the dialog stays
        // open; from 20 they are capped at 30 and it closes.
        strength->RecoverStrength(StrengthMod::VideoStrength, [self](bool full) {
            if (full) {
                Banner(text::LString::UI_STRENGTHDIALOG_ONVIDEOCLICK);
                if (self) self->OnCloseClick();
            } else {
                Banner(text::LString::UI_STRENGTHDIALOG_ONVIDEOCLICK_1);
            }
        });
    });
}

void StrengthDialog::OnFullClick() {
    CommonMod* items = CommonMod::Ins();
    StrengthMod* strength = StrengthMod::Ins();
    if (items == nullptr || strength == nullptr) return;
    items->ConsumeCoin(StrengthMod::FullStrengthCost, [this, strength](bool enough) {
        if (!enough) return;
        // Adding the maximum fills up from any level, since the sum is capped: 12 + 30 gives 30.
        strength->RecoverStrength(StrengthMod::MaxStrength);
        Banner(text::LString::UI_STRENGTHDIALOG_ONVIDEOCLICK);
        OnCloseClick();
    });
}

}  // namespace economy
