/*
 * Handles the two answers to removing practice: one clears the setting, announces the change and
 * closes, the other only closes. Both leave through Cancel, so there is a single way back.
 */
#include "menus/levelchoice/DeletePractiseDialog.h"

#include "client/EventManager.h"
#include "economy/DialogOpening.h"
#include "foundation/ui/UIMod.h"
#include "platform/ui/Button.h"
#include "records/DataController.h"

namespace menus {

void DeletePractiseDialog::Show() {
    economy::OpenOverCurrentScreen("DeletePractiseDialog", {kScreen});
}

void DeletePractiseDialog::DeclareFields(platform::FieldVisitor& f) {
    f.ComponentField("BtnReset", deleteBtn_);
    f.ComponentField("BtnCancel", cancelBtn_);
}

void DeletePractiseDialog::Awake() {
    if (deleteBtn_) deleteBtn_->onClick.AddListener(this, &DeletePractiseDialog::DeleteButton);
    if (cancelBtn_) cancelBtn_->onClick.AddListener(this, &DeletePractiseDialog::Cancel);
}

// Undoes Awake button by button; one that the layout did not wire is skipped in both.
void DeletePractiseDialog::OnDestroy() {
    if (deleteBtn_) deleteBtn_->onClick.RemoveListener(this, &DeletePractiseDialog::DeleteButton);
    if (cancelBtn_) cancelBtn_->onClick.RemoveListener(this, &DeletePractiseDialog::Cancel);
}

void DeletePractiseDialog::DeleteButton() {
    // Cleared before the event goes out, so a listener that reads the setting already finds it
    // false.
    records::DataController::Ins()->SetData().shouldPractise = false;
    client::EventManager::deletePractise().Trigger();
    Cancel();
}

void DeletePractiseDialog::Cancel() {
    if (foundation::ModMenu* screens = foundation::ModMenu::Ins()) screens->Back(true);
}

}  // namespace menus
