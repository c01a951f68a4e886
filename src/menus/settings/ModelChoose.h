// The settings dialog's play-mode panel: the standard and classic toggles (a single choice),
// kept in GameModeinSet of the settings record (1 standard, 2 classic).
#pragma once

#include "menus/settings/SlidePanel.h"
#include "platform/engine/Ref.h"

namespace menus {

class ModelChoose : public SlidePanel {
  public:
    static constexpr int kStandard = 1;
    static constexpr int kClassic = 2;

    platform::Ref<platform::Toggle> stand;
    platform::Ref<platform::Toggle> classic;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void DeclareFields(platform::FieldVisitor& f) override;

    // A toggle of the panel changed to `on`.
    void OnValueChanged(bool on);
};

}  // namespace menus
