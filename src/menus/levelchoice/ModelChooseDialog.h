// The tier choice "UI/ModelChooseDialog" over the dimmer "UI/BlackBg", opened by the main
// menu's new-game button: a practice game of each tier, the numbered levels, or a puzzle file
// of the player's own typed into its path field. Practice costs no strength and does not look
// at the saved practice game, which the new one replaces when it is saved.
//
//   menus::ModelChooseDialog::Show();
#pragma once

#include <array>

#include "foundation/ui/UIBehaviour.h"
#include "model/GameType.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace platform {
class Button;
class InputField;
}  // namespace platform

namespace menus {

class ModelChooseDialog : public foundation::UIBehaviour {
  public:
    static constexpr const char* kBackground = "UI/BlackBg";
    static constexpr const char* kScreen = "UI/ModelChooseDialog";
    // The tiers offered, in the order of their buttons.
    static constexpr std::array<model::GameType, 5> kTiers{
        model::GameType::Begin, model::GameType::Easy, model::GameType::Mid, model::GameType::Hard,
        model::GameType::Expert};

    // Opens over the current screen; logged and nothing without the screen module.
    static void Show();

    void OnUIShow(const foundation::UIArgs& args) override;
    void OnDiffChooseBtnClick(model::GameType diff);
    void OnLevelButtonClick();
    // Opens the file named in the path field (Return in the field does the same); an empty
    // field is focused for typing instead.
    void OnOpenFileClick();

    void Awake() override;
    void OnDestroy() override;
    void DeclareFields(platform::FieldVisitor& f) override;

  private:
    void OnCloseClick();
    // Decodes the solved levels' pictures a frame after the dialog shows, so the level
    // button's tap does not wait for them.
    platform::Routine PrepareLevelPictures();

    // One per entry of kTiers.
    std::array<platform::Ref<platform::Button>, kTiers.size()> tierButtons_;
    std::array<int, kTiers.size()> tierListeners_{};
    platform::Ref<platform::Button> levelBtn_;
    platform::Ref<platform::Button> closeBtn_;
    platform::Ref<platform::InputField> filePath_;
    platform::Ref<platform::Button> openFileBtn_;
    int filePathListener_ = 0;
};

}  // namespace menus
