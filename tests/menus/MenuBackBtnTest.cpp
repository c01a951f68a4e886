// The generic back button: a click or the back key goes one screen back on the menu's stack,
// destroying the screen left only when asked, and the back key waits while the waiting
// indicator is up.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "LocalizationTestSupport.h"
#include "foundation/FoundationComponents.h"
#include "foundation/ui/UIMod.h"
#include "menus/mainmenu/MenuComponents.h"
#include "menus/mainmenu/MenuControls.h"
#include "platform/engine/Automation.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/RectTransform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Widgets.h"
#include "text/TextHelper.h"
#include "widgets/WaitTip.h"
#include "widgets/WidgetComponents.h"

namespace menus {
namespace {

// Builds a menu with a tip layer beside it, so the tests can open screens on the stack and show
// the waiting indicator as in the running game.
class MenuBackBtnTest : public ::testing::Test {
  protected:
    MenuBackBtnTest() {
        capture_.SetEcho(false);
        engine_ = text::testing::MakeEngine(NONOGRAM_TEST_ASSETS);
        platform::RegisterWidgets(engine_->Components());
        foundation::RegisterFoundationComponents(engine_->Components());
        text::RegisterTextComponents(engine_->Components());
        widgets::RegisterWidgetComponents(engine_->Components());
        RegisterMenuComponents(engine_->Components());
        platform::Node* scene = engine_->Root()->CreateChild("Menu");
        scene->SetRectTransform(platform::RectTransform::Stretch());
        menu_ = scene->AddComponent<foundation::ModMenu>();
        platform::Node* tips = scene->CreateChild("ModTip");
        tips->SetRectTransform(platform::RectTransform::Stretch());
        // The high sorting order puts the tip layer above the screens opened on the menu.
        tips->AddComponent<platform::Canvas>()->SetSortingOrder(10000);
        tips->AddComponent<foundation::ModTip>();
        engine_->RunFrame();
    }

    // A screen with a full-screen back button; `destroy` as the button's field.
    foundation::UITemplatePtr Screen(const std::string& name, bool destroy) {
        // The lambda captures the name and the flag by value because the template calls it later,
        // when the arguments of Screen are gone.
        return std::make_shared<foundation::UITemplate>(
            foundation::UITemplate{name, [name, destroy](platform::Node* parent) {
                                       platform::Node* root = parent->CreateChild(name);
                                       root->SetRectTransform(platform::RectTransform::Stretch());
                                       root->AddComponent<platform::Image>();
                                       root->AddComponent<platform::Button>();
                                       root->AddComponent<MenuBackBtn>()->destroy = destroy;
                                       return root;
                                   }});
    }

    // Adds up the groups of all pages, so a screen counts whether it was opened by Cover or by
    // Overlay: Home and Dialog together give 2.
    size_t Depth() const {
        size_t groups = 0;
        for (const auto& page : menu_->Pages) groups += page->Groups.size();
        return groups;
    }

    // Declared before the engine, so it is destroyed after it and still captures what the engine
    // logs while shutting down.
    platform::LogCapture capture_;
    std::unique_ptr<platform::Engine> engine_;
    foundation::ModMenu* menu_ = nullptr;
};

TEST_F(MenuBackBtnTest, ClickAndBackKeyGoOneScreenBackDestroyingOnlyWhenAsked) {
    // How the player goes back, whether the button destroys the screen it leaves, and whether
    // that screen waits in the pool afterwards.
    const struct {
        bool byKey;
        bool destroy;
    } cases[] = {{false, true}, {true, true}, {false, false}, {true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.byKey ? "key" : "click") + (c.destroy ? " destroy" : " keep"));
        // The qualified name calls UIStack's own Cover, past whatever ModMenu declares under that
        // name.
        menu_->UIStack::Cover({Screen("Home", true)}, false);
        menu_->UIStack::Overlay({Screen("Dialog", c.destroy)});
        engine_->RunFrame();
        ASSERT_EQ(Depth(), 2u);
        platform::Automation bot(*engine_);
        // Both screens have a full-screen button at this point. Only the Dialog on top may react,
        // which the depth of 1 below confirms.
        c.byKey ? bot.Key("Escape") : bot.TapAt({540, 960});
        engine_->RunFrames(2);
        EXPECT_EQ(Depth(), 1u);
        // A screen that is kept goes to the pool and counts as 1 under its name, while a destroyed
        // one leaves 0.
        EXPECT_EQ(menu_->DespawnedCount("Dialog"), c.destroy ? 0 : 1);
        // The cases share one menu. Home is taken off and the pool emptied here, so a Dialog kept
        // by one case is not counted in the next.
        menu_->Back(true);
        menu_->Clean(true);
        engine_->RunFrames(2);
    }
}

TEST_F(MenuBackBtnTest, BackKeyWaitsWhileTheWaitingIndicatorIsUp) {
    menu_->UIStack::Cover({Screen("Home", true)}, false);
    menu_->UIStack::Overlay({Screen("Dialog", true)});
    engine_->RunFrame();
    platform::Automation bot(*engine_);
    widgets::WaitTip::Show();
    bot.Key("Escape");
    // With the indicator up the tap has no effect either, so the depth must stay at 2 after both
    // attempts.
    bot.TapAt({540, 960});
    engine_->RunFrames(2);
    EXPECT_EQ(Depth(), 2u);
    // The indicator is switched by static calls, so it has to be hidden explicitly before going
    // back works again. One new press then takes the depth from 2 to 1.
    widgets::WaitTip::Hide();
    bot.Key("Escape");
    engine_->RunFrames(2);
    EXPECT_EQ(Depth(), 1u);
}

}  // namespace
}  // namespace menus
