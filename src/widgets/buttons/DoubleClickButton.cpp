/*
 * Times a press on the engine's clock and sorts its outcome into click, double click or long
 * press. Pointer 0 going down starts the watch, Update ends it by firing the long press, and
 * release, exit or disabling cancels it. longPressed_ outlives the release so that the click that
 * follows can be dropped.
 */
#include "widgets/buttons/DoubleClickButton.h"

#include "platform/engine/Engine.h"

namespace widgets {

void DoubleClickButton::Update() {
    Button::Update();
    if (!watching_) return;
    if (GetEngine().GetTime().time - pressTime_ > kLongPressSeconds) {
        watching_ = false;
        longPressed_ = true;
        OnLongPress.Invoke();
    }
}

void DoubleClickButton::OnDisable() {
    Button::OnDisable();
    watching_ = false;
}

void DoubleClickButton::OnPointerDown(platform::PointerEventData& e) {
    Button::OnPointerDown(e);
    if (e.pointerId != 0) return;
    pressTime_ = GetEngine().GetTime().time;
    watching_ = IsInteractable();
    longPressed_ = false;
}

void DoubleClickButton::OnPointerUp(platform::PointerEventData& e) {
    Button::OnPointerUp(e);
    if (e.pointerId != 0) return;
    watching_ = false;
    OnLongPressOver.Invoke();
}

void DoubleClickButton::OnPointerExit(platform::PointerEventData& e) {
    Button::OnPointerExit(e);
    watching_ = false;
}

// The base handler is not called here, because this method invokes onClick itself. A click count
// of 3 or more fires nothing.
void DoubleClickButton::OnPointerClick(platform::PointerEventData& e) {
    if (e.pointerId != 0 || longPressed_) return;
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    if (e.clickCount == 2) {
        OnDoubleClick.Invoke();
    } else if (e.clickCount == 1) {
        onClick.Invoke();
    }
}

}  // namespace widgets
