// The back key (Escape on desktop, the phone's back button) clicks this node's button, as a tap
// on it would, while its screen is on top of the menu stack: a dialog's close button with this
// component closes the dialog by its own action (saving, animating, whatever it does on a tap).
// Not while the waiting indicator is up, and not for a button that cannot be used.
//
//   {"type": "BackKeyClick"}   on the node of a dialog's close button
#pragma once

#include "platform/engine/Component.h"

namespace widgets {

class BackKeyClick : public platform::Component {
  public:
    void Update() override;
};

}  // namespace widgets
