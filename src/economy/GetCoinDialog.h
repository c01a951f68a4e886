// The coin dialog "UI/GetCoinDialog" over the dimmer "UI/BlackBg": 50 coins for a rewarded
// video watched to the end. The coin counters open it.
//
//   economy::GetCoinDialog::Show();
#pragma once

#include "foundation/ui/UIBehaviour.h"
#include "platform/engine/Ref.h"

namespace platform {
class Button;
class Text;
}  // namespace platform

namespace economy {

class GetCoinDialog : public foundation::UIBehaviour {
  public:
    static constexpr int CoinCount = 50;
    static constexpr const char* kBackground = "UI/BlackBg";
    static constexpr const char* kScreen = "UI/GetCoinDialog";
    // Coin pictures of the reward; with no counter given they do not fly.
    static constexpr int kFlyCount = 10;

    // Opens over the current screen; logged and nothing without the screen module.
    static void Show();

    platform::Ref<platform::Text> coinCountText;

    void OnUIShow(const foundation::UIArgs& args) override;
    // The video button: the advert, then the coins, or the banner saying why not.
    void OnAdClick();

    void DeclareFields(platform::FieldVisitor& f) override;
    void Awake() override;
    void OnDestroy() override;

  private:
    void OnCloseClick();

    platform::Ref<platform::Button> getBtn_;
    platform::Ref<platform::Button> closeBtn_;
};

}  // namespace economy
