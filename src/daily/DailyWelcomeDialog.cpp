/*
 * Opens the dialog's background and screen as one overlay, and counts it as opened only when
 * Overlay returns something non-null.
 */
#include "daily/DailyWelcomeDialog.h"

#include "foundation/core/Log.h"
#include "foundation/ui/UIMod.h"

namespace daily {

bool DailyWelcomeDialog::Show() {
    foundation::ModMenu* menu = foundation::ModMenu::Ins();
    if (menu == nullptr) {
        foundation::Log("DailyWelcomeDialog: there is no screen module in the scene");
        return false;
    }
    return menu->Overlay({kBackground, kScreen}) != nullptr;
}

}  // namespace daily
