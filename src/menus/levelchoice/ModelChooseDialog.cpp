/*
 * Runs the tier choice, where each button leads to a different way of starting a game. Tier
 * buttons build a practice record from the catalogue and open the play screen at once, the level
 * button opens the level choice, and the path field passes its text to OpenPuzzleFile.
 * DeclareFields ties the template's components to the members, Awake attaches the listeners and
 * OnDestroy detaches them, with each step skipping a component the template lacks.
 */
#include "menus/levelchoice/ModelChooseDialog.h"

#include <string>

#include "economy/DialogOpening.h"
#include "foundation/core/Log.h"
#include "foundation/ui/UIMod.h"
#include "levels/ModData.h"
#include "menus/levelchoice/LevelChooseDialog.h"
#include "menus/levelchoice/LevelStart.h"
#include "menus/levelchoice/PuzzleFileStart.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "records/DataController.h"

namespace menus {

namespace {
// Field names of the tier buttons, in the order of ModelChooseDialog::kTiers.
constexpr std::array<const char*, ModelChooseDialog::kTiers.size()> kTierButtonFields{
    "BeginBtn", "EasyBtn", "MidBtn", "HardBtn", "ExpertBtn"};
}  // namespace

void ModelChooseDialog::Show() {
    economy::OpenOverCurrentScreen("ModelChooseDialog", {kBackground, kScreen});
}

void ModelChooseDialog::DeclareFields(platform::FieldVisitor& f) {
    // Names, buttons, tiers and listener numbers are matched by index alone: index 2 joins
    // "MidBtn" to GameType::Mid. Reordering one array without the other would make a button start
    // the wrong tier.
    for (size_t i = 0; i < kTiers.size(); ++i)
        f.ComponentField(kTierButtonFields[i], tierButtons_[i]);
    f.ComponentField("LevelBtn", levelBtn_);
    f.ComponentField("CloseBtn", closeBtn_);
    f.ComponentField("FilePath", filePath_);
    f.ComponentField("OpenFileBtn", openFileBtn_);
}

void ModelChooseDialog::Awake() {
    for (size_t i = 0; i < kTiers.size(); ++i) {
        if (!tierButtons_[i]) continue;
        const model::GameType tier = kTiers[i];
        // A lambda cannot be named again for removal, so the number AddListener returns is kept
        // for OnDestroy. The tier is captured by value because it is a local of this loop pass.
        tierListeners_[i] =
            tierButtons_[i]->onClick.AddListener([this, tier] { OnDiffChooseBtnClick(tier); });
    }
    if (levelBtn_) levelBtn_->onClick.AddListener(this, &ModelChooseDialog::OnLevelButtonClick);
    if (closeBtn_) closeBtn_->onClick.AddListener(this, &ModelChooseDialog::OnCloseClick);
    if (openFileBtn_) {
        openFileBtn_->onClick.AddListener(this, &ModelChooseDialog::OnOpenFileClick);
    }
    if (filePath_) {
        filePathListener_ = filePath_->onEndEdit.AddListener([this](const std::string& path) {
            // Ending the edit by a tap elsewhere (on the open button, say) is not a request.
            const platform::Input& input = GetEngine().GetInput();
            // Return in an empty field does nothing here, whereas the open button would put the
            // focus back into the field.
            if (!path.empty() &&
                (input.KeyDownThisFrame("Return") || input.KeyDownThisFrame("KP Enter"))) {
                OnOpenFileClick();
            }
        });
    }
}

void ModelChooseDialog::OnDestroy() {
    for (size_t i = 0; i < kTiers.size(); ++i) {
        // The same test as in Awake: a missing button never got a listener, and its stored number
        // is still the initial 0.
        if (tierButtons_[i]) tierButtons_[i]->onClick.RemoveListener(tierListeners_[i]);
    }
    if (levelBtn_) levelBtn_->onClick.RemoveListener(this, &ModelChooseDialog::OnLevelButtonClick);
    if (closeBtn_) closeBtn_->onClick.RemoveListener(this, &ModelChooseDialog::OnCloseClick);
    if (openFileBtn_) {
        openFileBtn_->onClick.RemoveListener(this, &ModelChooseDialog::OnOpenFileClick);
    }
    if (filePath_) filePath_->onEndEdit.RemoveListener(filePathListener_);
}

void ModelChooseDialog::OnUIShow(const foundation::UIArgs& args) {
    UIBehaviour::OnUIShow(args);
    // Started at each show, not once in Awake; the routine then runs on its own while the dialog
    // is already up.
    StartRoutine(PrepareLevelPictures());
}

platform::Routine ModelChooseDialog::PrepareLevelPictures() {
    co_await platform::NextFrame();
    levels::ModData* catalogue = levels::ModData::Ins();
    if (catalogue == nullptr) co_return;
    // Stops at the first unlocked level. With levels 1 and 2 locked and 3 open, only level 3's
    // picture is requested; with all of them locked, none is.
    for (const records::LevelInfomation& info :
         records::DataController::Ins()->LevelInfomation().infos) {
        if (!info.isLocked) {
            // Every level's picture is on one atlas: one picture loads them all.
            catalogue->GetLevelSprite(info.LevelNo);
            co_return;
        }
    }
}

void ModelChooseDialog::OnDiffChooseBtnClick(model::GameType diff) {
    levels::ModData* catalogue = levels::ModData::Ins();
    // A missing catalogue and a tier with no puzzle to build both give an empty result, so one
    // refusal below covers them. The refusal is only logged, and the dialog stays as it is.
    std::optional<model::GameData> game =
        catalogue != nullptr ? catalogue->BuildSequenceGame(diff) : std::nullopt;
    if (!game) {
        foundation::Log("ModelChooseDialog: no practice puzzle of tier " +
                        std::to_string(static_cast<int>(diff)) + " can be built");
        return;
    }
    ShowPlayScreen(*game);
}

void ModelChooseDialog::OnLevelButtonClick() {
    LevelChooseDialog::Show();
}

void ModelChooseDialog::OnOpenFileClick() {
    if (!filePath_) return;
    if (filePath_->GetText().empty()) {
        filePath_->ActivateInputField();
        return;
    }
    // The result can be ignored, since OpenPuzzleFile itself tells the player why a file was
    // refused.
    OpenPuzzleFile(filePath_->GetText());
}

void ModelChooseDialog::OnCloseClick() {
    if (foundation::ModMenu* screens = foundation::ModMenu::Ins()) screens->Back(true);
}

}  // namespace menus
