/*
 * Keeps a button in step with the saving pot. Start subscribes to the pot's two events and then
 * pulls the present values once; from then on each money change rewrites the number and passes
 * CanCollect() to OnStateChange, which starts or stops the wobble. The tween handle in `animator`
 * tells whether a wobble runs, and `listening_` whether there are pot listeners to take off in
 * OnDestroy.
 */
#include "economy/pot/SavingPotBtn.h"

#include <string>

#include "economy/pot/SavingPotDialog.h"
#include "economy/pot/SavingPotMod.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace economy {

namespace {

using MoneyListener = foundation::Delegate<>;
using StateListener = foundation::Delegate<bool>;

}  // namespace

void SavingPotBtn::DeclareFields(platform::FieldVisitor& f) {
    f.ComponentField("moneyText", moneyText);
}

void SavingPotBtn::Awake() {
    if (auto* button = GetNode()->GetComponent<platform::Button>()) {
        button->onClick.AddListener(this, &SavingPotBtn::OnClick);
    }
}

void SavingPotBtn::Start() {
    SavingPotMod* pot = SavingPotMod::Ins();
    if (pot == nullptr) return;
    pot->OnMoneyChange += MoneyListener(this, &SavingPotBtn::OnMoneyChange);
    pot->OnStateChange += StateListener(this, &SavingPotBtn::OnStateChange);
    listening_ = true;
    // Events fired before the listeners were added are not repeated, so the first display is asked
    // for here.
    OnMoneyChange();
}

void SavingPotBtn::OnDestroy() {
    if (auto* button = GetNode()->GetComponent<platform::Button>()) {
        button->onClick.RemoveListener(this, &SavingPotBtn::OnClick);
    }
    if (!listening_) return;
    listening_ = false;
    if (SavingPotMod* pot = SavingPotMod::Ins()) {
        pot->OnMoneyChange -= MoneyListener(this, &SavingPotBtn::OnMoneyChange);
        pot->OnStateChange -= StateListener(this, &SavingPotBtn::OnStateChange);
    }
}

void SavingPotBtn::OnClick() {
    SavingPotDialog::Show();
}

void SavingPotBtn::OnMoneyChange() {
    SavingPotMod* pot = SavingPotMod::Ins();
    if (pot == nullptr) return;
    if (moneyText) moneyText->SetText(std::to_string(pot->SavedMoney));
    // The state follows the content too, so a pot loaded (or emptied) while the button was
    // already shown is never shown in the wrong state.
    OnStateChange(pot->CanCollect());
}

void SavingPotBtn::OnStateChange(bool canCollect) {
    if (canCollect) {
        StartWobble();
    } else {
        StopWobble();
    }
}

void SavingPotBtn::StartWobble() {
    // The pot can report the same state many times in a row; a running wobble is left alone,
    // neither restarted nor doubled.
    if (Wobbling()) return;
    platform::Node* node = GetNode();
    // A short shake, then a rest, over and over; on real time so a paused game still shows it.
    auto wobble = GetEngine().Tweens().NewSequence();
    // Swings to 10, -10, 5 and back to 0 degrees in 0.44 s, then rests 1.2 s, so one loop lasts
    // 1.64 s.
    wobble->Append(platform::DORotate(node, kWobbleDegrees, 0.08))
        ->Append(platform::DORotate(node, -kWobbleDegrees, 0.16))
        ->Append(platform::DORotate(node, kWobbleDegrees * 0.5f, 0.12))
        ->Append(platform::DORotate(node, 0, 0.08))
        ->AppendInterval(1.2);
    wobble->SetLoops(-1)->SetRealTime(true)->SetTarget(node);
    animator = wobble;
}

void SavingPotBtn::StopWobble() {
    if (animator) animator->Kill();
    animator = nullptr;
    // Killing the tween can leave the button at a tilt, so it is set upright.
    GetNode()->SetRotation(0);
}

}  // namespace economy
