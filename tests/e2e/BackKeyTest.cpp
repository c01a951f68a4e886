// The back key (Escape) leaves a dialog as its way out would, one screen a press: the screens
// opened over the main menu close with it, and a page over a dialog closes before the dialog.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "MenuRunFixture.h"
#include "daily/ResetStatisticsDialog.h"
#include "economy/GetCoinDialog.h"
#include "economy/StrengthDialog.h"
#include "economy/pot/SavingPotDialog.h"
#include "economy/skins/SkinDialog.h"
#include "foundation/ui/UIMod.h"
#include "menus/levelchoice/DeletePractiseDialog.h"
#include "menus/levelchoice/LevelChooseDialog.h"
#include "menus/levelchoice/ModelChooseDialog.h"
#include "menus/settings/SetDialog.h"
#include "platform/engine/Automation.h"

namespace {

// Opens screens over the main menu, sends Escape through Automation and reads from the menu stack
// which screens are on top. Screens are recognised by their template names, so no test needs the
// dialog's own type to see whether it is there. Every opening and every press is followed by a few
// frames, and the stack is read after them.
class BackKey : public e2e::MenuRun {
  protected:
    // The template names of the screens on top of the menu stack.
    std::vector<std::string> TopScreens() {
        std::vector<std::string> names;
        for (const auto& group : foundation::ModMenu::Ins()->TopGroups()) {
            // The groups are flattened into one list, so a screen is found whichever top group
            // holds it.
            for (const auto& item : group->Items) names.push_back(item.Template->name);
        }
        return names;
    }
    bool Shows(const std::string& screen) {
        for (const std::string& name : TopScreens()) {
            // The match is exact, including case, as in "UI/ResetStatisticsdialog".
            if (name == screen) return true;
        }
        return false;
    }
    void PressBack() {
        platform::Automation bot(*engine_);
        bot.Key("Escape");
        bot.Frames(3);
    }
};

TEST_F(BackKey, EveryDialogOverTheMenuClosesWithOnePress) {
    struct Case {
        const char* screen;
        // Stored as a function because the table is built before Run(); the dialog is created when
        // the loop calls it, with the menu already up.
        std::function<void()> open;
    };
    const std::vector<Case> cases = {
        {"UI/SetDialog", [] { menus::SetDialog::Show(); }},
        {"UI/ModelChooseDialog", [] { menus::ModelChooseDialog::Show(); }},
        {"UI/DeletePractiseDialog", [] { menus::DeletePractiseDialog::Show(); }},
        {"UI/GetCoinDialog", [] { economy::GetCoinDialog::Show(); }},
        {"UI/StrengthDialog", [] { economy::StrengthDialog::Show(); }},
        {"UI/SkinDialog", [] { economy::SkinDialog::Show(); }},
        {"UI/SavingPotDialog", [] { economy::SavingPotDialog::Show(); }},
        {"UI/ResetStatisticsdialog", [] { daily::ResetStatisticsDialog::Show(1); }},
    };
    Run();
    for (const Case& c : cases) {
        c.open();
        engine_->RunFrames(3);
        // Without this check a dialog that never opened would pass the next one as closed.
        ASSERT_TRUE(Shows(c.screen)) << c.screen << " did not open";
        PressBack();
        EXPECT_FALSE(Shows(c.screen)) << c.screen << " stays open after the back key";
        // With the menu on top again, the press took away no more than the dialog, and the next
        // case starts from the same state.
        EXPECT_TRUE(Shows("UI/MainBoard")) << "after " << c.screen;
    }
}

TEST_F(BackKey, APageOverADialogClosesFirstAndTheDialogWithTheNextPress) {
    Run();
    menus::ModelChooseDialog::Show();
    engine_->RunFrames(3);
    menus::LevelChooseDialog::Show();
    engine_->RunFrames(3);
    // Makes sure the page is on top, so the first press is known to have something above the
    // dialog to close.
    ASSERT_TRUE(Shows("UI/LevelChooseDialog"));
    PressBack();
    EXPECT_TRUE(Shows("UI/ModelChooseDialog")) << "one press, one screen";
    PressBack();
    EXPECT_TRUE(Shows("UI/MainBoard"));
}

}  // namespace
