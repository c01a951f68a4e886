#include "menus/levelchoice/ModelChooseDialog.h"

#include <string>

#include "economy/DialogOpening.h"
#include "foundation/core/Log.h"
#include "foundation/ui/UIMod.h"
#include "levels/ModData.h"
#include "menus/levelchoice/LevelChooseDialog.h"
#include "menus/levelchoice/LevelStart.h"
#include "platform/ui/Button.h"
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
    for (size_t i = 0; i < kTiers.size(); ++i)
        f.ComponentField(kTierButtonFields[i], tierButtons_[i]);
    f.ComponentField("LevelBtn", levelBtn_);
    f.ComponentField("CloseBtn", closeBtn_);
}

void ModelChooseDialog::Awake() {
    for (size_t i = 0; i < kTiers.size(); ++i) {
        if (!tierButtons_[i]) continue;
        const model::GameType tier = kTiers[i];
        tierListeners_[i] =
            tierButtons_[i]->onClick.AddListener([this, tier] { OnDiffChooseBtnClick(tier); });
    }
    if (levelBtn_) levelBtn_->onClick.AddListener(this, &ModelChooseDialog::OnLevelButtonClick);
    if (closeBtn_) closeBtn_->onClick.AddListener(this, &ModelChooseDialog::OnCloseClick);
}

void ModelChooseDialog::OnDestroy() {
    for (size_t i = 0; i < kTiers.size(); ++i) {
        if (tierButtons_[i]) tierButtons_[i]->onClick.RemoveListener(tierListeners_[i]);
    }
    if (levelBtn_) levelBtn_->onClick.RemoveListener(this, &ModelChooseDialog::OnLevelButtonClick);
    if (closeBtn_) closeBtn_->onClick.RemoveListener(this, &ModelChooseDialog::OnCloseClick);
}

void ModelChooseDialog::OnUIShow(const foundation::UIArgs& args) {
    UIBehaviour::OnUIShow(args);
    StartRoutine(PrepareLevelPictures());
}

platform::Routine ModelChooseDialog::PrepareLevelPictures() {
    co_await platform::NextFrame();
    levels::ModData* catalogue = levels::ModData::Ins();
    if (catalogue == nullptr) co_return;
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

void ModelChooseDialog::OnCloseClick() {
    if (foundation::ModMenu* screens = foundation::ModMenu::Ins()) screens->Back(true);
}

}  // namespace menus
