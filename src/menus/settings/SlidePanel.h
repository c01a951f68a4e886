// The settings dialog's slide-in panels (language, play mode): the dialog activates a panel,
// which then slides to the local position (0, 72) — just below the dialog's title bar, whose
// height the panel leaves free — and its close button ("CloseBtn") slides it off by its own
// width, deactivating it when the slide ends. The dialog's card clips the panel while it moves.
#pragma once

#include <initializer_list>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Toggle.h"

namespace platform {
class Button;
class Node;
}  // namespace platform

namespace menus {

class SlidePanel : public platform::Component {
  public:
    static constexpr float kShownY = 72;
    static constexpr double kSlideSeconds = 0.5;

    // Slides a panel that was just activated in from where it lies (off to the side).
    static void SlideIn(platform::Node& panel);
    // Slides it off to the side, then deactivates it.
    static void SlideOut(platform::Node& panel);
    // Off to the side and inactive at once, as the dialog opens.
    static void Hide(platform::Node& panel);

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void DeclareFields(platform::FieldVisitor& f) override;

  protected:
    // Adds (on) or removes the panel's handler of its choice toggles.
    template <class Panel>
    static void ListenToToggles(Panel* panel,
                                std::initializer_list<platform::Ref<platform::Toggle>*> toggles,
                                void (Panel::*handler)(bool), bool on) {
        for (platform::Ref<platform::Toggle>* toggle : toggles) {
            if (!*toggle) continue;
            if (on) {
                (*toggle)->onValueChanged.AddListener(panel, handler);
            } else {
                (*toggle)->onValueChanged.RemoveListener(panel, handler);
            }
        }
    }

  private:
    void OnCloseClick();

    platform::Ref<platform::Button> closeBtn_;
};

}  // namespace menus
