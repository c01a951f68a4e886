/*
 * Binds five component types to the strings a registry knows them by, so a name given as text can
 * lead to the C++ type.
 */
#include "tutorial/TutorialComponents.h"

#include "platform/engine/ComponentRegistry.h"
#include "tutorial/GameBoardTutorial.h"
#include "tutorial/TutorialBoard.h"
#include "tutorial/TutorialWidgets.h"

namespace tutorial {

void RegisterTutorialComponents(platform::ComponentRegistry& registry) {
    registry.Register<TutorialBoard>("TutorialBoard");
    registry.Register<GameBoardTutorial>("GameBoardTutorial");
    registry.Register<ShowArrow>("ShowArrow");
    registry.Register<ShowTap>("ShowTap");
    registry.Register<RayCastFilter>("RayCastFilter");
}

}  // namespace tutorial
