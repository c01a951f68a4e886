// The settings dialog's play-mode panel: the standard and classic toggles (a single choice),
// kept in GameModeinSet of the settings record (1 standard, 2 classic).
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace platform {
class Button;
class Toggle;
}  // namespace platform

namespace menus {

class ModelChoose : public platform::Component {
  public:
    static constexpr int kStandard = 1;
    static constexpr int kClassic = 2;

    platform::Ref<platform::Toggle> stand;
    platform::Ref<platform::Toggle> classic;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;
    void DeclareFields(platform::FieldVisitor& f) override;

    // A toggle of the panel changed to `on`.
    void OnValueChanged(bool on);

  private:
    void OnCloseClick();

    platform::Ref<platform::Button> closeBtn_;
};

}  // namespace menus
