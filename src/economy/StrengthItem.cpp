/*
 * Keeps a label equal to the player's strength points while the component is enabled. OnEnable
 * shows the points and subscribes to StrengthMod's OnInRecover, OnDisable unsubscribes, and each
 * call in between rewrites the label through Show. The click handler lasts longer, from Awake to
 * OnDestroy.
 */
#include "economy/StrengthItem.h"

#include <string>

#include "economy/StrengthDialog.h"
#include "economy/StrengthMod.h"
#include "platform/engine/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "text/LString.h"
#include "text/LocalizedUtil.h"
#include "widgets/CommonTip.h"

namespace economy {

namespace {

using RecoverListener = foundation::Delegate<int, std::int64_t>;

}  // namespace

void StrengthItem::DeclareFields(platform::FieldVisitor& f) {
    f.ComponentField("countLabel", countLabel);
}

void StrengthItem::Awake() {
    if (auto* button = GetNode()->GetComponent<platform::Button>()) {
        button->onClick.AddListener(this, &StrengthItem::OnClick);
    }
}

void StrengthItem::OnDestroy() {
    if (auto* button = GetNode()->GetComponent<platform::Button>()) {
        button->onClick.RemoveListener(this, &StrengthItem::OnClick);
    }
}

void StrengthItem::OnEnable() {
    StrengthMod* strength = StrengthMod::Ins();
    if (strength == nullptr) return;
    // Steps that passed while the counter was hidden were not heard, so the label is first set
    // from the module.
    Show(strength->Strength());
    strength->OnInRecover += RecoverListener(this, &StrengthItem::OnStrengthRecover);
}

void StrengthItem::OnDisable() {
    if (StrengthMod* strength = StrengthMod::Ins()) {
        strength->OnInRecover -= RecoverListener(this, &StrengthItem::OnStrengthRecover);
    }
}

void StrengthItem::OnStrengthRecover(int strength, std::int64_t /*passTime*/) {
    Show(strength);
}

void StrengthItem::Show(int strength) {
    if (countLabel) countLabel->SetText(std::to_string(strength));
}

void StrengthItem::OnClick() {
    StrengthMod* strength = StrengthMod::Ins();
    if (strength == nullptr) return;
    // Full points are tested before free time, so a player with both is told the points are full.
    // The dialog opens only when neither holds.
    if (strength->IsFull()) {
        widgets::CommonTip::Show(text::LocalizedUtil::T(text::LString::Strength_Full));
    } else if (!strength->InFree()) {
        StrengthDialog::Show();
    } else {
        widgets::CommonTip::Show(text::LocalizedUtil::T(text::LString::Strength_InFree));
    }
}

}  // namespace economy
