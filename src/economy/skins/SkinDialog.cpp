/*
 * Lists the skins and fills the list again whenever it is asked to. Showing the dialog calls
 * RefreshUi, which hands the skin module's records to the list view; each cell is then drawn by
 * its SkinItem. The cells' click handlers call RefreshUi again after a purchase or a change of
 * skin.
 */
#include "economy/skins/SkinDialog.h"

#include "economy/DialogOpening.h"
#include "economy/skins/SkinItem.h"
#include "economy/skins/SkinMod.h"
#include "platform/engine/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/ListView.h"

namespace economy {

void SkinDialog::Show() {
    if (Ins() != nullptr) return;
    OpenOverCurrentScreen("SkinDialog", {kBackground, kScreen});
}

void SkinDialog::DeclareFields(platform::FieldVisitor& f) {
    f.ComponentField("listView", listView);
    f.ComponentField("CloseBtn", closeBtn_);
}

void SkinDialog::Awake() {
    if (closeBtn_) closeBtn_->onClick.AddListener(this, &SkinDialog::OnCloseClick);
}

void SkinDialog::OnDestroy() {
    if (closeBtn_) closeBtn_->onClick.RemoveListener(this, &SkinDialog::OnCloseClick);
}

void SkinDialog::OnCloseClick() {
    CloseTopDialog();
}

void SkinDialog::OnUIShow(const foundation::UIArgs& args) {
    SingleUiBehaviour::OnUIShow(args);
    RefreshUi();
}

void SkinDialog::RefreshUi() {
    SkinMod* skins = SkinMod::Ins();
    if (!listView || skins == nullptr) return;
    listView->SetItems<SkinInfo>(skins->GetAllSkinInfo(),
                                 [](platform::Node* cell, const SkinInfo& info, int) {
                                     // A cell whose node has no SkinItem is left as it is.
                                     if (auto* item = cell->GetComponent<SkinItem>()) {
                                         item->UpdateCell(cell, info);
                                     }
                                 });
}

}  // namespace economy
