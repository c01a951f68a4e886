// The menu's saving-pot button: shows what the pot holds and wobbles while it can be emptied
// (from MinSavingPot on). A click opens the saving-pot dialog.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Tween.h"

namespace platform {
class Text;
}

namespace economy {

class SavingPotBtn : public platform::Component {
  public:
    static constexpr float kWobbleDegrees = 10;

    platform::Ref<platform::Text> moneyText;
    // The wobble; none while the pot cannot be emptied.
    platform::TweenPtr animator;

    bool Wobbling() const { return animator != nullptr && animator->IsActive(); }
    void OnClick();

    void DeclareFields(platform::FieldVisitor& f) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void OnMoneyChange();
    void OnStateChange(bool canCollect);
    void StartWobble();
    void StopWobble();

    bool listening_ = false;
};

}  // namespace economy
