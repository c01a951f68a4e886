// "UI/DeletePractiseDialog", opened by the small close button on the lobby's practice button:
// removing practice hides that button now (the event deletePractise) and in later runs (the
// settings record's shouldPractise).
//
//   menus::DeletePractiseDialog::Show();
#pragma once

#include "foundation/ui/UIBehaviour.h"
#include "platform/engine/Ref.h"

namespace platform {
class Button;
}  // namespace platform

namespace menus {

class DeletePractiseDialog : public foundation::UIBehaviour {
  public:
    static constexpr const char* kScreen = "UI/DeletePractiseDialog";

    // Opens over the current screen; logged and nothing without the screen module.
    static void Show();

    void DeleteButton();
    // One step back, destroying the dialog.
    void Cancel();

    void Awake() override;
    void OnDestroy() override;
    void DeclareFields(platform::FieldVisitor& f) override;

  private:
    platform::Ref<platform::Button> deleteBtn_;
    platform::Ref<platform::Button> cancelBtn_;
};

}  // namespace menus
