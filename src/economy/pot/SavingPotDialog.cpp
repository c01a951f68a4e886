/*
 * Shows the pot and turns watched videos into a higher payout. OnUIShow fills the texts, the bar
 * and the buttons from SavingPotMod; a video watched to the end raises the pot's AdCount and
 * SetAdCount redraws the tiers; a collect click pays the pot times its rate, clears both pot and
 * count, and draws them again. The money and the count live in the module, so they outlast the
 * dialog. Awake must gather the collect buttons before SetAdCount can grey them.
 */
#include "economy/pot/SavingPotDialog.h"

#include <string>

#include "client/services/StatEvent.h"
#include "economy/CommonMod.h"
#include "economy/DialogOpening.h"
#include "economy/MiscConfig.h"
#include "economy/ModAd.h"
#include "economy/pot/SavingPotMod.h"
#include "platform/engine/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"
#include "text/LString.h"
#include "text/LocalizedUtil.h"
#include "widgets/CommonTip.h"

namespace economy {

namespace {

client::EventParameters FromThisDialog() {
    return {{"SavingPotGetCoin", json::JToken("SavingPotDialog")}};
}

void Banner(std::string_view key, const std::vector<std::string>& args = {}) {
    widgets::CommonTip::Show(text::LocalizedUtil::T(key, args));
}

std::string Plus(long long amount) {
    return "+" + std::to_string(amount);
}

// The count is not capped: the four tiers share it, so 3 videos against a limit of 2 read "3/2".
std::string OfCount(int watched, int needed) {
    return std::to_string(watched) + "/" + std::to_string(needed);
}

void SetText(const platform::Ref<platform::Text>& label, const std::string& value) {
    if (label) label->SetText(value);
}

void SetShown(const platform::Ref<platform::Button>& button, bool shown) {
    if (button) button->GetNode()->SetActive(shown);
}

}  // namespace

void SavingPotDialog::Show() {
    if (Ins() != nullptr) return;
    OpenOverCurrentScreen("SavingPotDialog", {kBackground, kScreen});
}

void SavingPotDialog::DeclareFields(platform::FieldVisitor& f) {
    f.ComponentField("moneyText", moneyText);
    f.ComponentField("minMoney", minMoney);
    f.ComponentField("maxMoney", maxMoney);
    f.ComponentField("tip", tip);
    f.ComponentField("countText", countText);
    f.ComponentField("count2Text", count2Text);
    f.NodeListField("count3Text", count3Text);
    f.NodeListField("count5Text", count5Text);
    f.ComponentField("normalCount", normalCount);
    f.ComponentField("adCount2Text", adCount2Text);
    f.ComponentField("adCount3Text", adCount3Text);
    f.ComponentField("adCount5Text", adCount5Text);
    f.ComponentField("progressImg", progressImg);
    f.ComponentField("adBtn", adBtn);
    f.ComponentField("ad2Btn", ad2Btn);
    f.ComponentField("ad3Btn", ad3Btn);
    f.ComponentField("ad5Btn", ad5Btn);
    f.ComponentField("freeBtn", freeBtn);
    f.ComponentField("free2Btn", free2Btn);
    f.ComponentField("free3Btn", free3Btn);
    f.ComponentField("free5Btn", free5Btn);
    f.ComponentField("CloseBtn", closeBtn_);
    f.Field("greyBtnColor", greyBtnColor);
}

void SavingPotDialog::Awake() {
    // The buttons' own colours are taken here, before SetAdCount can paint one grey; read later,
    // the grey could be kept as the usable colour. A button missing from the layout gets no entry.
    for (auto [button, rate] :
         {std::pair{freeBtn, 1}, {free2Btn, 2}, {free3Btn, 3}, {free5Btn, 5}}) {
        if (!button) continue;
        platform::Graphic* look = button->TargetGraphic();
        collect_.push_back({button, rate, look != nullptr ? look->GetColor() : platform::Color{}});
        // The grey is the only sign of an unusable button; the dimmed disabled tint would
        // make it a second, paler grey.
        button->Tints().disabled = button->Tints().normal;
    }
    BindButtons(true);
}

void SavingPotDialog::OnDestroy() {
    BindButtons(false);
}

// One list serves both directions, so that a listener added in Awake is also removed in OnDestroy.
void SavingPotDialog::BindButtons(bool bind) {
    auto wire = [bind, this](const platform::Ref<platform::Button>& button,
                             void (SavingPotDialog::*method)()) {
        if (!button) return;
        if (bind) {
            button->onClick.AddListener(this, method);
        } else {
            button->onClick.RemoveListener(this, method);
        }
    };
    // The video buttons share one handler, as a video counts the same whichever tier it was
    // started from.
    for (const auto* video : {&adBtn, &ad2Btn, &ad3Btn, &ad5Btn}) {
        wire(*video, &SavingPotDialog::OnAdClick);
    }
    wire(freeBtn, &SavingPotDialog::OnFree1Click);
    wire(free2Btn, &SavingPotDialog::OnFree2Click);
    wire(free3Btn, &SavingPotDialog::OnFree3Click);
    wire(free5Btn, &SavingPotDialog::OnFree5Click);
    wire(closeBtn_, &SavingPotDialog::OnCloseClick);
}

void SavingPotDialog::OnCloseClick() {
    CloseTopDialog();
}

void SavingPotDialog::OnUIShow(const foundation::UIArgs& args) {
    SingleUiBehaviour::OnUIShow(args);
    SetText(minMoney, std::to_string(MiscConfig::MinSavingPot()));
    SetText(maxMoney, std::to_string(MiscConfig::MaxSavingPot()));
    SetText(tip, text::LocalizedUtil::T(text::LString::UI_SAVINGPOTDIALOG_ONUISHOW,
                                        {std::to_string(MiscConfig::MinSavingPot())}));
    SetMoney();
    SetAdCount();
    client::StatEvent::SavingPot.Trigger(client::EventParameters{{"OpenCount", json::JToken(1)}});
}

void SavingPotDialog::SetMoney() {
    SavingPotMod* pot = SavingPotMod::Ins();
    if (pot == nullptr) return;
    // Widened so that the products below are worked out in 64 bits: a pot of 500,000,000 times 5
    // is 2,500,000,000, too much for a 32-bit int.
    const long long m = pot->SavedMoney;
    SetText(moneyText, std::to_string(m));
    SetText(countText, Plus(m));
    SetText(count2Text, Plus(2 * m));
    for (const auto& [labels, rate] : {std::pair{&count3Text, 3}, {&count5Text, 5}}) {
        for (const platform::Ref<platform::Node>& label : *labels) {
            if (auto* shown = label ? label->GetComponent<platform::Text>() : nullptr) {
                shown->SetText(Plus(rate * m));
            }
        }
    }
    if (progressImg) {
        const int max = MiscConfig::MaxSavingPot();
        // A maximum of 0 gives an empty bar in place of a division by zero. With a maximum of
        // 1000, a pot of 250 fills 0.25.
        const float fill = max > 0 ? static_cast<float>(m) / static_cast<float>(max) : 0.0f;
        // Real time: the dialog may open over a game whose time stands still.
        platform::DOFillAmount(progressImg.Get(), fill, kProgressSeconds)
            ->SetEase(platform::Ease::OutCubic)
            ->SetRealTime(true);
    }
}

void SavingPotDialog::SetAdCount() {
    SavingPotMod* pot = SavingPotMod::Ins();
    if (pot == nullptr) return;
    const int n = pot->AdCount;
    const int normal = MiscConfig::MaxAdCountNormal();
    const int two = MiscConfig::MaxAdCount2();
    const int three = MiscConfig::MaxAdCount3();
    const int five = MiscConfig::MaxAdCount5();
    SetText(normalCount, OfCount(n, normal));
    SetText(adCount2Text, OfCount(n, two));
    SetText(adCount3Text, OfCount(n, three));
    SetText(adCount5Text, OfCount(n, five));
    // Within a tier just one of the two buttons shows: the video button below its limit, the
    // collect button from the limit on.
    SetShown(adBtn, n < normal);
    SetShown(freeBtn, n >= normal);
    SetShown(ad2Btn, n < two);
    SetShown(free2Btn, n >= two);
    SetShown(ad3Btn, n < three);
    SetShown(free3Btn, n >= three);
    SetShown(ad5Btn, n < five);
    SetShown(free5Btn, n >= five);
    // Each tier's collect button is usable until the next tier's videos are all watched.
    for (const CollectButton& collect : collect_) {
        // If the limits were 1, 2, 3 and 5 and n = 2, x1 and x2 would both be reached: x1 greys
        // because 2 < 2 fails, x2 stays usable because 2 < 3. The x3 and x5 buttons also pass as
        // usable, but SetShown has hidden them. The last tier has none above it.
        switch (collect.rate) {
            case 1:
                SetUsable(collect, n < two);
                break;
            case 2:
                SetUsable(collect, n < three);
                break;
            case 3:
                SetUsable(collect, n < five);
                break;
            default:
                SetUsable(collect, true);
                break;
        }
    }
}

// Works both ways, since a collect sets AdCount back to 0 and a greyed button must then get its
// own colour back.
void SavingPotDialog::SetUsable(const CollectButton& collect, bool usable) {
    if (!collect.button) return;
    collect.button->SetInteractable(usable);
    if (platform::Graphic* look = collect.button->TargetGraphic()) {
        look->SetColor(usable ? collect.usable : greyBtnColor);
        look->SetRaycastTarget(usable);
    }
}

void SavingPotDialog::OnAdClick() {
    ModAd* ads = ModAd::Ins();
    // A missing ad module is answered like a video that is not ready, and no click is logged for
    // either.
    if (ads == nullptr || !ads->IsVideoReady()) {
        Banner(text::LString::AD_NOT_READY);
        return;
    }
    client::StatEvent::Ad_Reward_Any_Click.Trigger(FromThisDialog());
    client::StatEvent::Ad_Reward_PiggyBank_Click.Trigger(
        client::EventParameters{{"Ad_Reward_PiggyBank_Click", json::JToken(1)}});
    // The answer may come after the dialog is gone, so the callback tests `self` before it
    // redraws. The count goes to the module first and is kept either way.
    platform::Ref<SavingPotDialog> self = this;
    ads->ShowVideo("", [self](bool watched) {
        if (!watched) {
            Banner(text::LString::AD_NOT_FINISH);
            return;
        }
        client::StatEvent::Ad_Reward_Any_Finish.Trigger(FromThisDialog());
        client::StatEvent::Ad_Reward_PiggyBank_Finish.Trigger(
            client::EventParameters{{"Ad_Reward_PiggyBank_Finish", json::JToken(1)}});
        SavingPotMod* pot = SavingPotMod::Ins();
        if (pot == nullptr) return;
        pot->AdCount += 1;
        if (self) self->SetAdCount();
    });
}

void SavingPotDialog::OnAdFreeClick(int rate) {
    SavingPotMod* pot = SavingPotMod::Ins();
    if (pot == nullptr) return;
    // Tested on every click, because the look of the collect buttons depends on the videos alone
    // and they can be usable over a pot below the minimum.
    if (!pot->CanCollect()) {
        Banner(text::LString::UI_SAVINGPOTDIALOG_CHECKMONEY,
               {std::to_string(MiscConfig::MinSavingPot())});
        return;
    }
    pot->AdCount = 0;
    // ResetMoney hands over the amount before it clears the pot, so the payout is made inside the
    // callback: 200 coins at rate 3 pay 600.
    pot->ResetMoney([rate](int amount) {
        if (CommonMod* items = CommonMod::Ins()) items->GetCoin(amount * rate, nullptr, kFlyCount);
    });
    // The dialog does not listen to the pot's events, so it draws the emptied pot and the cleared
    // count itself.
    SetMoney();
    SetAdCount();
    client::StatEvent::SavingPot.Trigger(
        client::EventParameters{{"AdReceive", json::JToken(std::to_string(rate))}});
}

}  // namespace economy
