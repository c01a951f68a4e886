// The dialog "UI/ResetStatisticsdialog" that asks before one tier's statistics are cleared.
// Confirming resets that tier only, tells the page, and returns to the main menu; cancelling
// just returns.
#pragma once

#include "foundation/ui/UIBehaviour.h"
#include "platform/engine/Ref.h"

namespace platform {
class Button;
class Text;
}  // namespace platform

namespace daily {

class ResetStatisticsDialog : public foundation::UIBehaviour {
  public:
    static constexpr const char* kBackground = "UI/BlackBg";
    static constexpr const char* kScreen = "UI/ResetStatisticsdialog";

    static void Show(int model);

    platform::Ref<platform::Text> text;
    int model = 0;

    void Awake() override;
    void DeclareFields(platform::FieldVisitor& f) override;
    void OnUIShow(const foundation::UIArgs& args) override;

    void ResetData();
    void Cancel();

  private:
    platform::Ref<platform::Button> resetBtn;
    platform::Ref<platform::Button> cancelBtn;
};

}  // namespace daily
