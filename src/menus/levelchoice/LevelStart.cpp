/*
 * Charges the strength a numbered level costs and produces the record the play screen opens. The
 * two steps do not know of each other: UseLevelStrength answers through its callback and LevelGame
 * returns a record, so the caller joins them and hands the result to ShowPlayScreen. LevelGame
 * tries the saved text first and the catalogue second, so an unreadable save loses its progress
 * but does not block the level.
 */
#include "menus/levelchoice/LevelStart.h"

#include <string>
#include <vector>

#include "board/play/GameBoard.h"
#include "economy/StrengthDialog.h"
#include "economy/StrengthMod.h"
#include "foundation/core/Log.h"
#include "levels/ModData.h"
#include "model/data/RecordJson.h"
#include "platform/engine/Engine.h"
#include "platform/store/PlayerDatabase.h"
#include "records/DataController.h"

namespace menus {

void UseLevelStrength(const std::function<void(bool enough)>& then) {
    economy::StrengthMod* strength = economy::StrengthMod::Ins();
    if (strength == nullptr) {
        // A scene without the strength module (a test panel) does not count strength.
        foundation::Log("no strength module in the scene: the level starts without its cost");
        then(true);
        return;
    }
    // The lambda holds its own copy of `then`, so the callback stays valid even if the answer
    // comes after this function has returned.
    strength->UseStrength(
        [then](bool enough) {
            if (!enough) economy::StrengthDialog::Show();
            then(enough);
        },
        economy::StrengthMod::LevelStrengthCost);
}

void ShowPlayScreen(const model::GameData& data) {
    board::GameBoard::Show(data);
}

std::optional<model::GameData> LevelGame(int levelNo) {
    // The number is appended without padding, so level 12 is looked up under strLevel followed by
    // "12".
    const std::string key = records::DataController::Ins()->strLevel + std::to_string(levelNo);
    levels::ModData* catalogue = levels::ModData::Ins();
    if (catalogue == nullptr) {
        foundation::Log("level " + std::to_string(levelNo) + ": there is no level-data module");
        return std::nullopt;
    }
    std::optional<model::GameData> game;
    platform::PlayerDatabase& store = catalogue->GetEngine().Database();
    if (std::optional<std::string> text = store.Load(key)) {
        std::string problem;
        std::vector<std::string> defaulted;
        game = model::GameDataFromText(*text, &problem, &defaulted);
        if (!game) {
            foundation::Log("the saved game " + key + " cannot be read (" + problem + "); level " +
                            std::to_string(levelNo) + " starts afresh");
        }
        for (const std::string& note : defaulted) foundation::Log(key + ": " + note);
    }
    // Still empty here both when nothing was saved and when the saved text could not be read;
    // either way the level is built from the catalogue.
    if (!game) {
        if (std::optional<model::LevelInfo> info = catalogue->GetLevelInfo(levelNo)) {
            game = catalogue->BuildSequenceGame(*info);
        }
    }
    if (!game) {
        foundation::Log("level " + std::to_string(levelNo) + " cannot be built");
        return std::nullopt;
    }
    // Set on both paths, so a restored record is marked as a level game whatever mode its text
    // carried.
    game->_gameType2 = model::GameType::Level;
    return game;
}

}  // namespace menus
