/*
 * Asks for confirmation before clearing the statistics of one index. Show passes the index as a
 * screen argument, OnUIShow stores it and puts the matching name in the text, and ResetData later
 * clears by the stored value. OnUIShow therefore has to run before the reset button is used. Both
 * buttons leave through Cancel.
 */
#include "daily/ResetStatisticsDialog.h"

#include "board/dialogs/DialogScreens.h"
#include "client/EventManager.h"
#include "foundation/core/Log.h"
#include "foundation/ui/UIMod.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "records/DataController.h"
#include "text/LString.h"
#include "text/LocalizedUtil.h"

namespace daily {

namespace {
// The main menu's screen name: the dialog returns there, wherever it was opened from.
constexpr const char* kMenuScreen = "UI/MainBoard";
}  // namespace

void ResetStatisticsDialog::Show(int model) {
    foundation::ModMenu* menu = foundation::ModMenu::Ins();
    if (menu == nullptr) {
        foundation::Log("ResetStatisticsDialog: there is no screen module in the scene");
        return;
    }
    // The index travels as argument 0, the position OnUIShow reads it from.
    menu->Overlay({kBackground, kScreen}, {model});
}

void ResetStatisticsDialog::DeclareFields(platform::FieldVisitor& f) {
    f.ComponentField("text", text);
    f.ComponentField("resetBtn", resetBtn);
    f.ComponentField("cancelBtn", cancelBtn);
}

void ResetStatisticsDialog::Awake() {
    if (resetBtn) resetBtn->onClick.AddListener(this, &ResetStatisticsDialog::ResetData);
    if (cancelBtn) cancelBtn->onClick.AddListener(this, &ResetStatisticsDialog::Cancel);
}

void ResetStatisticsDialog::OnUIShow(const foundation::UIArgs& args) {
    UIBehaviour::OnUIShow(args);
    model = board::ShowArg<int>(args, 0, kScreen);
    const auto& names = records::DataController::Ins()->diff;
    // With four names, 0 to 3 pick one, while -1 or 4 gives an empty name instead of reading
    // outside the list.
    const std::string name =
        model >= 0 && model < static_cast<int>(names.size()) ? names[model] : std::string();
    if (text) {
        text->SetText(
            text::LocalizedUtil::T(text::LString::RESETSTATISTICSDIALOG_ONUISHOW, {name}));
    }
}

void ResetStatisticsDialog::ResetData() {
    records::DataController::Ins()->StatisticsData().Reset(model);
    // Triggered after the reset, so a listener that reads the statistics again gets the cleared
    // values.
    client::EventManager::ResetStatistics().Trigger();
    Cancel();
}

// Also the last step of ResetData; without a screen module it does nothing.
void ResetStatisticsDialog::Cancel() {
    foundation::ModMenu* menu = foundation::ModMenu::Ins();
    if (menu != nullptr) board::BackToScreen(*menu, kMenuScreen, 1);
}

}  // namespace daily
