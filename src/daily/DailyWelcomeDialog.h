// The welcome dialog "UI/DailyWelcomeDialog" of the daily page: what the challenge is and how a
// trophy turns gold. Its content is all in the template; its button goes back.
#pragma once

#include "foundation/ui/UIBehaviour.h"

namespace daily {

class DailyWelcomeDialog : public foundation::UIBehaviour {
  public:
    static constexpr const char* kBackground = "UI/BlackBg";
    static constexpr const char* kScreen = "UI/DailyWelcomeDialog";

    // Opens over the current screen; false, logged, when there is no screen module to open it.
    static bool Show();

    void OnUIShow(const foundation::UIArgs& args) override { UIBehaviour::OnUIShow(args); }
};

}  // namespace daily
