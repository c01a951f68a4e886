// A button that also tells a double click and a long press apart from a click:
//
// - held for more than kLongPressSeconds of game time (the scaled clock, so a paused game
//   never fires it): OnLongPress, once per press;
// - every release, long press or not: OnLongPressOver;
// - the pointer leaving the button cancels the press (no long press after that);
// - a click after a long press does nothing; otherwise a second click within the double-click
//   time fires OnDoubleClick, and a single one the ordinary onClick (so a double click's first
//   tap has already clicked).
//
//   auto* cell = node->GetComponent<widgets::DoubleClickButton>();
//   cell->OnLongPress.AddListener([this] { ShowDetails(); });
#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/UiEvent.h"

namespace widgets {

class DoubleClickButton : public platform::Button {
  public:
    static constexpr double kLongPressSeconds = 1.0;

    platform::UiEvent<> OnDoubleClick;
    platform::UiEvent<> OnLongPress;
    platform::UiEvent<> OnLongPressOver;

    // Whether the current (or last) press became a long press.
    bool LongPressed() const { return longPressed_; }

    void Update() override;
    void OnDisable() override;
    void OnPointerDown(platform::PointerEventData& e) override;
    void OnPointerUp(platform::PointerEventData& e) override;
    void OnPointerExit(platform::PointerEventData& e) override;
    void OnPointerClick(platform::PointerEventData& e) override;

  private:
    bool watching_ = false;
    bool longPressed_ = false;
    double pressTime_ = 0;
};

}  // namespace widgets
