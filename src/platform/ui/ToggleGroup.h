// Makes its toggles a single choice: turning one on turns the others off. With
// allowSwitchOff the choice may be empty; without it, clicking the toggle that is on keeps it on.
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace platform {

class Toggle;

class ToggleGroup : public Component {
  public:
    bool AllowSwitchOff() const { return allowSwitchOff_; }
    void SetAllowSwitchOff(bool allow) { allowSwitchOff_ = allow; }

    // Toggles register themselves when they join (SetGroup or the template's "group").
    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);
    std::vector<Toggle*> Toggles() const;
    std::vector<Toggle*> ActiveToggles() const;
    bool AnyTogglesOn() const { return !ActiveToggles().empty(); }
    // Every toggle off, each telling its listeners.
    void SetAllTogglesOff();

    // Called by a toggle that turned on: the others go off and tell their listeners.
    void NotifyToggleOn(Toggle* toggle);

    void DeclareFields(FieldVisitor& f) override { f.Field("allowSwitchOff", allowSwitchOff_); }

  private:
    bool allowSwitchOff_ = false;
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace platform
