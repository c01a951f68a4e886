/*
 * Keeps a label in step with the coin amount held by CommonMod. The coin listener lives from
 * OnEnable to OnDisable, while the click listener lives from Awake to OnDestroy. Each change calls
 * Refresh, which replaces the running count with one towards the new amount.
 */
#include "economy/CurrentCoin.h"

#include "economy/CommonMod.h"
#include "economy/GetCoinDialog.h"
#include "foundation/motion/Motion.h"
#include "platform/engine/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace economy {

void CurrentCoin::DeclareFields(platform::FieldVisitor& f) {
    f.ComponentField("amountText", amountText);
}

void CurrentCoin::Awake() {
    if (auto* button = GetNode()->GetComponent<platform::Button>()) {
        button->onClick.AddListener(this, &CurrentCoin::OnClick);
    }
}

void CurrentCoin::OnDestroy() {
    if (auto* button = GetNode()->GetComponent<platform::Button>()) {
        button->onClick.RemoveListener(this, &CurrentCoin::OnClick);
    }
}

void CurrentCoin::OnClick() {
    GetCoinDialog::Show();
}

void CurrentCoin::OnEnable() {
    CommonMod* items = CommonMod::Ins();
    if (items == nullptr) return;
    items->AddItemChange(ItemType::Coin, CommonMod::ItemChange(this, &CurrentCoin::Refresh));
    // Changes made while the counter was hidden were not heard, so the label catches up at once.
    Refresh();
}

void CurrentCoin::OnDisable() {
    if (CommonMod* items = CommonMod::Ins()) {
        items->RemoveItemChange(ItemType::Coin, CommonMod::ItemChange(this, &CurrentCoin::Refresh));
    }
    // A count still running would go on writing to the label after the counter is hidden.
    if (counting_) counting_->Kill();
    counting_ = nullptr;
}

void CurrentCoin::Refresh() {
    CommonMod* items = CommonMod::Ins();
    if (!amountText || items == nullptr) return;
    // Counting on from the number shown now, so a second change mid-count does not jump back.
    if (counting_) counting_->Kill();
    counting_ = foundation::Utils::GradientNumber(
        amountText.Get(), -1, items->GetItemAmount(ItemType::Coin), kCountSeconds);
}

}  // namespace economy
