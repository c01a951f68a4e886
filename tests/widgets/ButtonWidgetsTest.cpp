// Button feedback, the activate button, the double-click and long-press button and the toggle
// looks, pressed through the engine's pointer as a player would.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WidgetEngineFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Toggle.h"
#include "widgets/buttons/ButtonFeedback.h"
#include "widgets/buttons/DoubleClickButton.h"
#include "widgets/buttons/PimToggleSet.h"
#include "widgets/buttons/UIButtonActivate.h"

namespace widgets {
namespace {

using platform::Vec2;

// Presses buttons and toggles through the scripted pointer, lets engine time pass and reads back
// the scale, position, rotation, visibility or events that result. The tests build their nodes
// with Box or ButtonBox, attach the widget under test, set its fields and run one frame before the
// first press. The double-click tests build on the same fixture and compare an ordered record of
// events.
class ButtonWidgetsTest : public testing::WidgetEngineTest {
  protected:
    platform::Node* ButtonBox(const std::string& name) {
        // The rectangle starts at 340, 860 and measures 400 by 200, so its centre is 540, 960, the
        // position the offset test expects to stay unchanged.
        platform::Node* node = Box(name, {340, 860, 400, 200});
        node->AddComponent<platform::Image>();
        node->AddComponent<platform::Button>();
        return node;
    }
};

TEST_F(ButtonWidgetsTest, ScalePressedAndReleasedWithinItsDurationEndsAtTheInitialScale) {
    platform::Node* button = ButtonBox("Button");
    // A start scale that is neither the hover nor the pressed look.
    button->SetLocalScale({1.5f, 1.5f});
    button->AddComponent<UIButtonScale>();
    engine_->RunFrame();

    Press(button);
    // Short enough to catch the tween on its way, with the scale strictly between 1.5 and 0.95.
    // Releasing here shows that the way back leads to the scale held before the press, not to the
    // one reached when it was interrupted.
    Seconds(0.05);
    const float squeezed = button->LocalScale().x;
    EXPECT_LT(squeezed, 1.5f);
    EXPECT_GT(squeezed, 0.95f);
    Release();
    Seconds(0.3);
    EXPECT_FLOAT_EQ(button->LocalScale().x, 1.5f);
    EXPECT_FLOAT_EQ(button->LocalScale().y, 1.5f);

    // Held to the end, the pressed look is absolute.
    Press(button);
    Seconds(0.3);
    // A pressed look relative to the start would give 1.5 times 0.95, or 1.425.
    EXPECT_FLOAT_EQ(button->LocalScale().x, 0.95f);
    Release();
    Seconds(0.3);
    EXPECT_FLOAT_EQ(button->LocalScale().x, 1.5f);
}

// Two feedback components share one target, the icon, and each drives its own property. The offset
// adds its default of 2, 2 to 10, 20, giving 12, 22, and the rotation adds 15 to 30, giving 45.
// Release must restore the authored values, not zero.
TEST_F(ButtonWidgetsTest, OffsetAndRotationAreAddedToWhereTheTargetStarted) {
    platform::Node* button = ButtonBox("Button");
    platform::Node* icon = button->CreateChild("Icon");
    icon->SetAnchoredPosition({10, 20});
    icon->SetRotation(30);
    auto* offset = button->AddComponent<UIButtonOffset>();
    offset->tweenTarget = icon;
    auto* turn = button->AddComponent<UIButtonRotation>();
    turn->tweenTarget = icon;
    turn->pressed = 15;
    engine_->RunFrame();

    Press(button);
    Seconds(0.4);
    EXPECT_EQ(icon->AnchoredPosition(), (Vec2{12, 22}));
    EXPECT_FLOAT_EQ(icon->Rotation(), 45);
    EXPECT_EQ(button->AnchoredPosition(), (Vec2{540, 960}));  // the element itself stays
    Release();
    Seconds(0.4);
    EXPECT_EQ(icon->AnchoredPosition(), (Vec2{10, 20}));
    EXPECT_FLOAT_EQ(icon->Rotation(), 30);
}

TEST_F(ButtonWidgetsTest, DisablingSnapsBackAndALockedControlDoesNotSquish) {
    platform::Node* button = ButtonBox("Button");
    auto* feedback = button->AddComponent<UIButtonScale>();
    // A full second keeps the tween unfinished after 0.3 seconds, so disabling interrupts it
    // midway.
    feedback->duration = 1;
    engine_->RunFrame();
    Press(button);
    Seconds(0.3);
    ASSERT_LT(button->LocalScale().x, 1.0f);
    feedback->SetEnabled(false);
    EXPECT_FLOAT_EQ(button->LocalScale().x, 1.0f);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(button->LocalScale().x, 1.0f);  // the stopped tween moves it no more
    Release();

    feedback->SetEnabled(true);
    // The feedback is enabled again, so only the button's own interactable state can keep the
    // scale at 1.
    button->GetComponent<platform::Button>()->SetInteractable(false);
    Press(button);
    Seconds(0.3);
    EXPECT_FLOAT_EQ(button->LocalScale().x, 1.0f);
    Release();
}

TEST_F(ButtonWidgetsTest, ActivateShowsOrHidesItsTargetOnClick) {
    platform::Node* panel = Box("Panel", {0, 0, 100, 100});
    panel->SetActive(false);
    platform::Node* opener = ButtonBox("Opener");
    auto* activate = opener->AddComponent<UIButtonActivate>();
    activate->target = panel;
    engine_->RunFrame();

    bot_->TapAt(opener->CanvasCenter());
    EXPECT_TRUE(panel->ActiveSelf());
    // The state is read at click time, so changing it between clicks turns the same button from
    // showing its target into hiding it.
    activate->state = false;
    bot_->TapAt(opener->CanvasCenter());
    EXPECT_FALSE(panel->ActiveSelf());
}

class DoubleClickTest : public ButtonWidgetsTest {
  protected:
    // The setup runs in the constructor, so the base fixture must have its engine ready by the end
    // of its own constructor. Each listener appends one word, which lets a test check both which
    // events came and their order.
    DoubleClickTest() {
        node_ = Box("Cell", {340, 860, 400, 200});
        node_->AddComponent<platform::Image>();
        button_ = node_->AddComponent<DoubleClickButton>();
        button_->onClick.AddListener([this] { heard_.push_back("click"); });
        button_->OnDoubleClick.AddListener([this] { heard_.push_back("double"); });
        button_->OnLongPress.AddListener([this] { heard_.push_back("long"); });
        button_->OnLongPressOver.AddListener([this] { heard_.push_back("over"); });
        engine_->RunFrame();
    }
    std::string Heard() const {
        std::string all;
        for (const std::string& word : heard_) all += (all.empty() ? "" : " ") + word;
        return all;
    }

    platform::Node* node_;
    DoubleClickButton* button_;
    std::vector<std::string> heard_;
};

// Nothing is heard at 0.9 seconds and exactly one "long" by 1.5, so holding on does not repeat it.
// The last wait would expose a click arriving late.
TEST_F(DoubleClickTest, HeldOneAndAHalfSecondsIsOneLongPressThenItsEndAndNoClick) {
    Press(node_);
    Seconds(0.9);
    EXPECT_EQ(Heard(), "");
    Seconds(0.6);
    EXPECT_EQ(Heard(), "long");
    Release();
    EXPECT_EQ(Heard(), "long over");
    Seconds(0.5);
    EXPECT_EQ(Heard(), "long over");
}

TEST_F(DoubleClickTest, TapsClickAndASecondQuickTapIsADoubleClick) {
    bot_->TapAt(node_->CanvasCenter());
    // Every release reports "over", even with no long press before it, and does so ahead of the
    // click. The click comes at once, without waiting to see whether a second tap follows.
    EXPECT_EQ(Heard(), "over click");
    bot_->TapAt(node_->CanvasCenter());
    // The second tap gives "double" in place of another "click".
    EXPECT_EQ(Heard(), "over click over double");
    // Long after, a tap is a single click again.
    Seconds(1);
    heard_.clear();
    bot_->TapAt(node_->CanvasCenter());
    EXPECT_EQ(Heard(), "over click");
}

TEST_F(DoubleClickTest, LeavingTheButtonOrAStoppedGameClockCancelsTheLongPress) {
    Press(node_);
    // The box spans 340 to 740 across and 860 to 1060 down, so this point lies well outside it.
    // Neither "long" nor "click" may follow.
    bot_->Move({20, 20});
    Seconds(1.5);
    Release();
    EXPECT_EQ(Heard(), "over");

    heard_.clear();
    engine_->GetTime().timeScale = 0;
    Press(node_);
    Seconds(1.5);
    EXPECT_EQ(Heard(), "");
    // With the clock stopped, 1.5 seconds of holding counted for nothing, so the release ends an
    // ordinary short press and clicks.
    engine_->GetTime().timeScale = 1;
    Release();
    EXPECT_EQ(Heard(), "over click");
}

TEST_F(ButtonWidgetsTest, ToggleLooksFollowTheValueAlsoWhenItWasSetQuietly) {
    // Built hidden so that both look nodes are assigned before the row first becomes active.
    platform::Node* row = HiddenBox("Row", {340, 860, 400, 200});
    row->AddComponent<platform::Image>();
    auto* toggle = row->AddComponent<platform::Toggle>();
    platform::Node* on = Box("On", {0, 0, 10, 10}, row);
    platform::Node* off = Box("Off", {0, 0, 10, 10}, row);
    auto* looks = row->AddComponent<PimToggleSet>();
    looks->onNode = on;
    looks->offNode = off;
    row->SetActive(true);
    engine_->RunFrame();
    EXPECT_FALSE(on->ActiveSelf());
    EXPECT_TRUE(off->ActiveSelf());

    bot_->TapAt(row->CanvasCenter());
    ASSERT_TRUE(toggle->IsOn());
    EXPECT_TRUE(on->ActiveSelf());
    EXPECT_FALSE(off->ActiveSelf());

    row->SetActive(false);
    // No change event is raised here, so the looks can only catch up by reading the toggle's value
    // when the row is shown again.
    toggle->SetIsOnWithoutNotify(false);
    row->SetActive(true);
    EXPECT_FALSE(on->ActiveSelf());
    EXPECT_TRUE(off->ActiveSelf());
}

}  // namespace
}  // namespace widgets
