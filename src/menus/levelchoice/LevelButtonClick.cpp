/*
 * Turns a tap on a grid item into a level start, taking the level number from the label's text. An
 * accepted number becomes the current level, the grid is refreshed, and only then is strength
 * requested; the callback opens the play screen.
 */
#include "menus/levelchoice/LevelButtonClick.h"

#include <optional>
#include <string>

#include "foundation/core/Log.h"
#include "foundation/util/NumberText.h"
#include "menus/levelchoice/LevelChooseDialog.h"
#include "menus/levelchoice/LevelStart.h"
#include "platform/engine/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "records/DataController.h"

namespace menus {

void LevelButtonClick::DeclareFields(platform::FieldVisitor& f) {
    f.ComponentField("no", no);
    f.NodeField("theLock", theLock);
    f.ComponentField("button", button_);
}

void LevelButtonClick::Awake() {
    // When the layout leaves the field unset, a button on the item's own node is used.
    if (!button_) button_ = GetNode()->GetComponent<platform::Button>();
    if (button_) button_->onClick.AddListener(this, &LevelButtonClick::OnButtonLevelClick);
}

void LevelButtonClick::OnDestroy() {
    if (button_) button_->onClick.RemoveListener(this, &LevelButtonClick::OnButtonLevelClick);
}

void LevelButtonClick::OnButtonLevelClick() {
    if (!no) return;
    const std::optional<int> shown = foundation::NumberText::ParseInt(no->GetText());
    if (!shown) {
        foundation::Log("level cell " + GetNode()->Path() + " shows no level number");
        return;
    }
    const int n = *shown;
    records::SetData& set = records::DataController::Ins()->SetData();
    // The upper bound is inclusive: with curMaxLevel at 12, level 12 goes on and 13 stops here.
    if (n < 1 || n > set.curMaxLevel) return;
    // Before the strength is asked for: a refused start still makes n the current level.
    set.curLevel = n;
    // The cells compare their number with curLevel, so the refresh moves the frame to the tapped
    // level.
    if (auto* dialog = GetNode()->GetComponentInParent<LevelChooseDialog>()) {
        dialog->RefreshLevels();
    }
    // Captures the number by value and not the cell, so the level stays right even if the cell
    // shows another one by then.
    UseLevelStrength([n](bool enough) {
        if (!enough) return;
        if (std::optional<model::GameData> game = LevelGame(n)) ShowPlayScreen(*game);
    });
}

}  // namespace menus
