// Pop-in: each time the element is shown it starts at scale 0 and, after kDelaySeconds, grows to
// full size over kGrowSeconds. Put it on the part that pops (a badge, a dialog's card), not on
// a node whose button feedback remembers its scale.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Tween.h"

namespace widgets {

class X_Effect : public platform::Component {
  public:
    static constexpr double kDelaySeconds = 0.2;
    static constexpr double kGrowSeconds = 0.3;

    void OnEnable() override;
    void OnDisable() override;

  private:
    platform::TweenPtr grow_;
};

}  // namespace widgets
