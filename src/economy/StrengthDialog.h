// The strength dialog "UI/StrengthDialog" over the dimmer "UI/BlackBg": the time to the next
// point, 15 points for a rewarded video watched to the end, or all 30 for 100 coins. Opened by
// the strength counters and by a start refused for lack of strength.
//
//   economy::StrengthDialog::Show();
#pragma once

#include <cstdint>

#include "foundation/ui/UIBehaviour.h"
#include "platform/engine/Ref.h"

namespace platform {
class Button;
class Text;
}  // namespace platform

namespace economy {

class StrengthDialog : public foundation::UIBehaviour {
  public:
    static constexpr const char* kBackground = "UI/BlackBg";
    static constexpr const char* kScreen = "UI/StrengthDialog";
    static constexpr const char* kVideoPlacement = "energy_cover";

    // Opens over the current screen; logged and nothing without the screen module.
    static void Show();

    platform::Ref<platform::Text> timeText;
    platform::Ref<platform::Text> costText;
    platform::Ref<platform::Text> adText;

    void OnUIShow(const foundation::UIArgs& args) override;
    void OnUIClose() override;
    // The time label: 180 s less the time passed, "0s" once the next point is due.
    void OnStrengthRecover(int strength, std::int64_t passTime);
    void OnVideoClick();
    void OnFullClick();

    void DeclareFields(platform::FieldVisitor& f) override;
    void Awake() override;
    void OnDestroy() override;

  private:
    void OnCloseClick();
    void StopListening();

    platform::Ref<platform::Button> videoBtn_;
    platform::Ref<platform::Button> fullBtn_;
    platform::Ref<platform::Button> closeBtn_;
    bool listening_ = false;
};

}  // namespace economy
