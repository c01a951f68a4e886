/*
 * Routes opening and closing of the economy's dialogs through the scene's ModMenu, so that a scene
 * without one gets no dialog, and closing there does nothing.
 */
#include "economy/DialogOpening.h"

#include "foundation/core/Log.h"
#include "foundation/ui/UIMod.h"

namespace economy {

void OpenOverCurrentScreen(std::string_view dialog, const std::vector<std::string>& screens) {
    foundation::ModMenu* menu = foundation::ModMenu::Ins();
    if (menu == nullptr) {
        foundation::Log(std::string(dialog) + ": there is no screen module in the scene");
        return;
    }
    menu->Overlay(screens);
}

void CloseTopDialog() {
    if (foundation::ModMenu* screens = foundation::ModMenu::Ins()) screens->Back(true);
}

}  // namespace economy
