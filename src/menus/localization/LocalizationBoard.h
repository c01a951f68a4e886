// The developer's look at the texts of the current language: the screen "UI/LocalizationBoard"
// shows a few labels of the game through text::TextHelper and has a back button that goes one step
// back on the screen stack that opened it.
#pragma once

#include "foundation/ui/UIBehaviour.h"
#include "platform/engine/Ref.h"

namespace platform {
class Button;
}

namespace menus {

class LocalizationBoard : public foundation::UIBehaviour {
  public:
    void Awake() override;
    void OnDestroy() override;
    void DeclareFields(platform::FieldVisitor& f) override;

    void OnBackClick();

  private:
    platform::Ref<platform::Button> backButton_;
};

}  // namespace menus
