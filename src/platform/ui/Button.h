// A pressable control: a click (press and release on it) while interactable calls onClick.
//
//   button->onClick.AddListener([this] { OnStartClicked(); });
#pragma once

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace platform {

class Button : public Selectable {
  public:
    UiEvent<> onClick;

    // Calls the listeners as a click would (automation, keyboard shortcuts).
    void Press();

    void OnPointerClick(PointerEventData& e) override;
};

}  // namespace platform
