/*
 * Keeps the list of toggles in the choice and switches the others off when one turns on. Entries
 * are weak in effect: one whose toggle is gone reads as null, so the walks skip it and registering
 * or unregistering sweeps it out. The loops run over copies of the list, so a listener may join or
 * leave toggles meanwhile.
 */
#include "platform/ui/ToggleGroup.h"

#include <algorithm>

#include "platform/ui/Toggle.h"

namespace platform {

void ToggleGroup::RegisterToggle(Toggle* toggle) {
    if (toggle == nullptr) return;
    std::erase_if(toggles_, [](const Ref<Toggle>& t) { return !t; });
    if (std::find(toggles_.begin(), toggles_.end(), toggle) == toggles_.end()) {
        toggles_.emplace_back(toggle);
    }
    // Joining with a value on while another is on: the group keeps its single choice.
    if (toggle->IsOn()) {
        // The newcomer wins, and the others go off without telling their listeners, unlike in
        // NotifyToggleOn.
        for (Toggle* other : ActiveToggles()) {
            if (other != toggle) other->SetIsOnWithoutNotify(false);
        }
    }
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
    std::erase_if(toggles_, [toggle](const Ref<Toggle>& t) { return !t || t.Get() == toggle; });
}

std::vector<Toggle*> ToggleGroup::Toggles() const {
    std::vector<Toggle*> result;
    for (const auto& toggle : toggles_) {
        if (Toggle* t = toggle.Get()) result.push_back(t);
    }
    return result;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> result;
    for (Toggle* toggle : Toggles()) {
        if (toggle->IsOn()) result.push_back(toggle);
    }
    return result;
}

void ToggleGroup::SetAllTogglesOff() {
    // Raised only for the loop, then put back to the caller's setting.
    bool allow = allowSwitchOff_;
    allowSwitchOff_ = true;
    for (Toggle* toggle : Toggles()) toggle->SetIsOn(false);
    allowSwitchOff_ = allow;
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle) {
    for (Toggle* other : Toggles()) {
        if (other != toggle && other->IsOn()) other->SetIsOn(false);
    }
}

}  // namespace platform
