#include "menus/mainmenu/MenuComponents.h"

#include "foundation/FoundationComponents.h"
#include "menus/localization/TextHelper.h"
#include "menus/mainmenu/MainBoard.h"
#include "menus/mainmenu/MenuControls.h"
#include "menus/mainmenu/MenuStart.h"
#include "platform/engine/ComponentRegistry.h"

namespace menus {

void RegisterMenuComponents(platform::ComponentRegistry& registry) {
    foundation::RegisterFoundationComponents(registry);
    RegisterLocalizationComponents(registry);
    registry.Register<MenuStart>("MenuStart");
    registry.Register<Main_Board>("Main_Board");
    registry.Register<PannelChange>("PannelChange");
    registry.Register<MenuBackBtn>("MenuBackBtn");
    registry.Register<Version>("Version");
}

}  // namespace menus
