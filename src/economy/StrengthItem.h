// A strength counter: while shown, its label follows the points at every refill step. Any
// number may be shown at once; each stops listening when hidden. A click on a counter with a
// Button on its node opens the strength dialog, or says on the banner why there is no need.
#pragma once

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace platform {
class Text;
}

namespace economy {

class StrengthItem : public platform::Component {
  public:
    platform::Ref<platform::Text> countLabel;

    void OnClick();

    void DeclareFields(platform::FieldVisitor& f) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void OnStrengthRecover(int strength, std::int64_t passTime);
    void Show(int strength);
};

}  // namespace economy
