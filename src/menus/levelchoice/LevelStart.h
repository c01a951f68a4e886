// Starting a game from the level choice and the tier choice: the strength a numbered level
// costs and the opening of the play screen, each behind one function so the screens that
// start games share them.
#pragma once

#include <functional>
#include <optional>

#include "model/GameData.h"

namespace menus {

// Asks for the strength a numbered level costs; `then` hears whether there was enough. A
// refusal has already opened the strength dialog when `then` hears false.
void UseLevelStrength(const std::function<void(bool enough)>& then);

// Opens the play screen with the record.
void ShowPlayScreen(const model::GameData& data);

// Numbered level n (1..400) with its unfinished game if one is saved under "level_n", else
// built fresh; mode Level. None (logged) when the catalogue has no such level or the saved
// game cannot be read and no fresh one can be built.
std::optional<model::GameData> LevelGame(int levelNo);

}  // namespace menus
