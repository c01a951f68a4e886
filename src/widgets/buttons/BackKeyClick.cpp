#include "widgets/buttons/BackKeyClick.h"

#include "foundation/ui/ScreenBackKey.h"
#include "platform/engine/Node.h"
#include "platform/ui/Button.h"
#include "widgets/WaitTip.h"

namespace widgets {

void BackKeyClick::Update() {
    // While the waiting indicator is up the screen waits for an answer, as a tap could not
    // reach the button either.
    if (WaitTip::IsShown()) return;
    auto* button = GetNode()->GetComponent<platform::Button>();
    if (button == nullptr || !button->IsInteractable() || !GetNode()->ActiveInHierarchy()) return;
    if (foundation::TakeBackKey(*this)) button->onClick.Invoke();
}

}  // namespace widgets
