// A click shows `target` (state true) or hides it (state false): the small "open this panel" and
// "close that hint" buttons that need no code of their own.
//
//   {"type": "UIButtonActivate", "target": "Panel/Help", "state": true}
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace widgets {

class UIButtonActivate : public platform::Component {
  public:
    platform::Ref<platform::Node> target;
    bool state = true;

    void OnPointerClick(platform::PointerEventData& e) override;
    void DeclareFields(platform::FieldVisitor& f) override;
};

}  // namespace widgets
