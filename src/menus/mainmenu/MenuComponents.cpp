#include "menus/mainmenu/MenuComponents.h"

#include "foundation/FoundationComponents.h"
#include "menus/localization/LocalizationBoard.h"
#include "menus/mainmenu/MainBoard.h"
#include "menus/mainmenu/MenuControls.h"
#include "menus/mainmenu/MenuStart.h"
#include "menus/testboard/TestBoard.h"
#include "platform/engine/ComponentRegistry.h"
#include "text/TextHelper.h"
#include "widgets/WidgetComponents.h"

namespace menus {

void RegisterMenuComponents(platform::ComponentRegistry& registry) {
    foundation::RegisterFoundationComponents(registry);
    text::RegisterTextComponents(registry);
    widgets::RegisterWidgetComponents(registry);
    registry.Register<MenuStart>("MenuStart");
    registry.Register<Main_Board>("Main_Board");
    registry.Register<PannelChange>("PannelChange");
    registry.Register<MenuBackBtn>("MenuBackBtn");
    registry.Register<Version>("Version");
    registry.Register<MainBoard>("MainBoard");
    registry.Register<LocalizationBoard>("LocalizationBoard");
}

}  // namespace menus
