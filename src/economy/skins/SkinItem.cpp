/*
 * Draws one skin in a list cell and carries out its two clicks. UpdateCell keeps the skin it was
 * given in `info_`, and the click handlers act on that; they ask SkinMod for the change, and the
 * dialog then refills the list from the module's records.
 */
#include "economy/skins/SkinItem.h"

#include <string>

#include "economy/CommonMod.h"
#include "economy/GetCoinDialog.h"
#include "economy/skins/SkinDialog.h"
#include "economy/skins/SkinMod.h"
#include "platform/engine/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "text/LocalizedUtil.h"

namespace economy {

void SkinItem::DeclareFields(platform::FieldVisitor& f) {
    f.ComponentField("icon", icon);
    f.NodeField("usingBtn", usingBtn);
    f.NodeField("selectFrame", selectFrame);
    f.ComponentField("buyBtn", buyBtn);
    f.ComponentField("useBtn", useBtn);
    f.ComponentField("nameLabel", nameLabel);
    f.ComponentField("costLabel", costLabel);
}

void SkinItem::Awake() {
    if (buyBtn) buyBtn->onClick.AddListener(this, &SkinItem::OnBuyClick);
    if (useBtn) useBtn->onClick.AddListener(this, &SkinItem::OnUseClick);
}

void SkinItem::OnDestroy() {
    if (buyBtn) buyBtn->onClick.RemoveListener(this, &SkinItem::OnBuyClick);
    if (useBtn) useBtn->onClick.RemoveListener(this, &SkinItem::OnUseClick);
}

void SkinItem::UpdateCell(platform::Node* /*holder*/, const SkinInfo& info) {
    info_ = info;
    const bool inUse = info.Status == SkinStatus::Using;
    if (icon) icon->SetSprite(SkinMod::IconPath(info.Id));
    // Each part is switched on or off every time, as the list reuses its cells. Lock shows the buy
    // button, Unlock the use button, Using the mark and the frame.
    if (usingBtn) usingBtn->SetActive(inUse);
    if (selectFrame) selectFrame->SetActive(inUse);
    if (buyBtn) buyBtn->GetNode()->SetActive(info.Status == SkinStatus::Lock);
    if (useBtn) useBtn->GetNode()->SetActive(info.Status == SkinStatus::Unlock);
    if (costLabel) costLabel->SetText(std::to_string(info.Cost));
    if (nameLabel) nameLabel->SetText(text::LocalizedUtil::T(SkinMod::NameKey(info.Id)));
}

void SkinItem::RefreshDialog() {
    if (SkinDialog* dialog = SkinDialog::Ins()) dialog->RefreshUi();
}

void SkinItem::OnUseClick() {
    SkinMod* skins = SkinMod::Ins();
    if (skins == nullptr) return;
    skins->UsingSkin(info_.Id);
    // The whole list is filled again, since the skin that was in use before sits in another cell.
    RefreshDialog();
}

void SkinItem::OnBuyClick() {
    CommonMod* items = CommonMod::Ins();
    SkinMod* skins = SkinMod::Ins();
    if (items == nullptr || skins == nullptr) return;
    // Fixed before the coins are asked for: a later UpdateCell may give this cell another skin,
    // and the one paid for must be unlocked.
    const int skinId = info_.Id;
    items->ConsumeCoin(info_.Cost, [this, skins, skinId](bool enough) {
        if (!enough) {
            GetCoinDialog::Show();
            return;
        }
        skins->UnLockSkin(skinId);
        RefreshDialog();
    });
}

}  // namespace economy
