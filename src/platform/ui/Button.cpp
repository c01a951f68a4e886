/*
 * Invokes onClick for a press from code or a click by pointer id 0, but only while active and
 * interactable.
 */
#include "platform/ui/Button.h"

namespace platform {

void Button::Press() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& e) {
    if (e.pointerId != 0) return;
    Press();
}

}  // namespace platform
