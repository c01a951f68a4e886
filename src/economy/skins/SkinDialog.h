// The skin dialog "UI/SkinDialog" over the dimmer "UI/BlackBg": every skin of the catalogue in
// a recycling list, each with its buy, use or in-use mark. Opened by the menu's skin button.
//
//   economy::SkinDialog::Show();
#pragma once

#include "foundation/ui/UIBehaviour.h"
#include "platform/engine/Ref.h"

namespace platform {
class Button;
class ListView;
}  // namespace platform

namespace economy {

class SkinDialog : public foundation::SingleUiBehaviour<SkinDialog> {
  public:
    static constexpr const char* kBackground = "UI/BlackBg";
    static constexpr const char* kScreen = "UI/SkinDialog";

    // Opens over the current screen unless it is shown already; logged and nothing without
    // the screen module.
    static void Show();

    platform::Ref<platform::ListView> listView;

    void OnUIShow(const foundation::UIArgs& args) override;
    // Fills the list from the skin module's statuses as they are now.
    void RefreshUi();

    void DeclareFields(platform::FieldVisitor& f) override;
    void Awake() override;
    void OnDestroy() override;

  private:
    void OnCloseClick();

    platform::Ref<platform::Button> closeBtn_;
};

}  // namespace economy
