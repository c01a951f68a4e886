// A coin counter: while shown it counts its label to the coins held whenever they change.
// Any number of counters may be shown at once; each stops listening when hidden. A click on a
// counter with a Button on its node opens the coin dialog.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Tween.h"

namespace platform {
class Text;
}

namespace economy {

class CurrentCoin : public platform::Component {
  public:
    static constexpr float kCountSeconds = 0.5f;

    platform::Ref<platform::Text> amountText;

    void DeclareFields(platform::FieldVisitor& f) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void Refresh();
    void OnClick();

    platform::TweenPtr counting_;
};

}  // namespace economy
