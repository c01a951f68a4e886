// The saving-pot dialog "UI/SavingPotDialog" over the dimmer "UI/BlackBg": the pot, the four
// payout tiers (x1, x2, x3, x5) with the videos each needs, and the collect button of the
// highest tier reached (the lower tiers' buttons greyed). Opened by the saving-pot buttons.
//
//   economy::SavingPotDialog::Show();
#pragma once

#include <vector>

#include "foundation/ui/UIBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/render/DrawList.h"
#include "platform/ui/Palette.h"

namespace platform {
class Button;
class Image;
class Node;
class Text;
}  // namespace platform

namespace economy {

class SavingPotDialog : public foundation::SingleUiBehaviour<SavingPotDialog> {
  public:
    static constexpr const char* kBackground = "UI/BlackBg";
    static constexpr const char* kScreen = "UI/SavingPotDialog";
    static constexpr int kFlyCount = 10;
    static constexpr double kProgressSeconds = 1.0;

    // Opens over the current screen unless it is shown already; logged and nothing without
    // the screen module.
    static void Show();

    platform::Ref<platform::Text> moneyText;
    platform::Ref<platform::Text> minMoney;
    platform::Ref<platform::Text> maxMoney;
    platform::Ref<platform::Text> tip;
    platform::Ref<platform::Text> countText;
    platform::Ref<platform::Text> count2Text;
    std::vector<platform::Ref<platform::Node>> count3Text;
    std::vector<platform::Ref<platform::Node>> count5Text;
    platform::Ref<platform::Text> normalCount;
    platform::Ref<platform::Text> adCount2Text;
    platform::Ref<platform::Text> adCount3Text;
    platform::Ref<platform::Text> adCount5Text;
    platform::Ref<platform::Image> progressImg;
    platform::Ref<platform::Button> adBtn;
    platform::Ref<platform::Button> ad2Btn;
    platform::Ref<platform::Button> ad3Btn;
    platform::Ref<platform::Button> ad5Btn;
    platform::Ref<platform::Button> freeBtn;
    platform::Ref<platform::Button> free2Btn;
    platform::Ref<platform::Button> free3Btn;
    platform::Ref<platform::Button> free5Btn;
    // A collect button below the highest tier reached; a usable one keeps its own colour.
    platform::Color greyBtnColor = platform::palette::kDisabled;

    void OnUIShow(const foundation::UIArgs& args) override;
    void SetMoney();
    void SetAdCount();
    // Every video button: one rewarded video, counted when watched to the end.
    void OnAdClick();
    // The collect button of the tier with that rate (1, 2, 3 or 5).
    void OnAdFreeClick(int rate);

    void DeclareFields(platform::FieldVisitor& f) override;
    void Awake() override;
    void OnDestroy() override;

  private:
    struct CollectButton {
        platform::Ref<platform::Button> button;
        int rate = 1;
        platform::Color usable;
    };

    void OnCloseClick();
    void OnFree1Click() { OnAdFreeClick(1); }
    void OnFree2Click() { OnAdFreeClick(2); }
    void OnFree3Click() { OnAdFreeClick(3); }
    void OnFree5Click() { OnAdFreeClick(5); }
    void SetUsable(const CollectButton& collect, bool usable);
    void BindButtons(bool bind);

    std::vector<CollectButton> collect_;
    platform::Ref<platform::Button> closeBtn_;
};

}  // namespace economy
