/*
 * Ties the menus' classes to the names by which templates ask for them. The names are strings
 * written out by hand, so renaming a class does not rename its entry, and templates that use the
 * old name keep working.
 */
#include "menus/mainmenu/MenuComponents.h"

#include "menus/levelchoice/LevelChoiceComponents.h"
#include "menus/localization/LocalizationBoard.h"
#include "menus/mainmenu/Main_Board.h"
#include "menus/mainmenu/MenuControls.h"
#include "menus/mainmenu/MenuStart.h"
#include "menus/settings/LanChoose.h"
#include "menus/settings/ModelChoose.h"
#include "menus/settings/SetDialog.h"
#include "menus/testboard/MainBoard.h"
#include "platform/engine/ComponentRegistry.h"

namespace menus {

void RegisterMenuComponents(platform::ComponentRegistry& registry) {
    registry.Register<MenuStart>("MenuStart");
    registry.Register<Main_Board>("Main_Board");
    registry.Register<PannelChange>("PannelChange");
    registry.Register<MenuBackBtn>("MenuBackBtn");
    registry.Register<Version>("Version");
    registry.Register<MainBoard>("MainBoard");
    registry.Register<LocalizationBoard>("LocalizationBoard");
    registry.Register<SetDialog>("SetDialog");
    registry.Register<LanChoose>("LanChoose");
    registry.Register<ModelChoose>("ModelChoose");
    // The level-choice components are listed in a function of their own, so a new one belongs
    // there and not here.
    RegisterLevelChoiceComponents(registry);
}

}  // namespace menus
