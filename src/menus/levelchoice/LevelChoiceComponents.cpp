/*
 * Registers the six component types of the level choice, from its dialogs down to the grid item
 * and its tap handler. Layouts refer to the strings, not to the classes, so a class can be renamed
 * as long as its string stays.
 */
#include "menus/levelchoice/LevelChoiceComponents.h"

#include "menus/levelchoice/DeletePractiseDialog.h"
#include "menus/levelchoice/LevelButtonClick.h"
#include "menus/levelchoice/LevelCell.h"
#include "menus/levelchoice/LevelChooseDialog.h"
#include "menus/levelchoice/ModelChooseDialog.h"
#include "menus/levelchoice/Snapper.h"
#include "platform/engine/ComponentRegistry.h"

namespace menus {

void RegisterLevelChoiceComponents(platform::ComponentRegistry& registry) {
    registry.Register<ModelChooseDialog>("ModelChooseDialog");
    registry.Register<LevelChooseDialog>("LevelChooseDialog");
    registry.Register<Snapper>("Snapper");
    registry.Register<LevelCell>("LevelCell");
    registry.Register<LevelButtonClick>("LevelButtonClick");
    registry.Register<DeletePractiseDialog>("DeletePractiseDialog");
}

}  // namespace menus
