// Buttons, toggles and toggle groups under scripted taps.
#include <gtest/gtest.h>

#include "WidgetFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Shape.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

namespace platform::testing {
namespace {

using ControlsTest = WidgetTest;

// Builds small widget trees, sends taps at canvas points, and compares click counts, on/off states
// and recorded events with what the taps should cause. The two Make helpers put a Shape under each
// control, which gives it an area to hit. Tests that tap run a frame after building the tree, and
// listeners write to locals captured by reference, so those locals must outlive the taps.
Button* MakeButton(Node* node) {
    node->AddComponent<Shape>();
    return node->AddComponent<Button>();
}

TEST_F(ControlsTest, ButtonClicksOnlyWhileInteractable) {
    Node* panel = Box("Panel", {0, 0, 1080, 1920});
    auto* group = panel->AddComponent<CanvasGroup>();
    Button* button = MakeButton(Box("Ok", {100, 100, 300, 140}, panel));
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    engine().RunFrame();

    Tap({200, 150});
    EXPECT_EQ(clicks, 1);
    Tap({600, 600});  // beside it
    EXPECT_EQ(clicks, 1);
    // The button's own flag and its group's flag are tried one at a time, so each is shown to
    // block a tap alone.
    button->SetInteractable(false);
    Tap({200, 150});
    EXPECT_EQ(clicks, 1);
    button->SetInteractable(true);
    group->SetInteractable(false);  // a dialog fading out takes no taps
    Tap({200, 150});
    EXPECT_EQ(clicks, 1);
    group->SetInteractable(true);
    Tap({200, 150});
    EXPECT_EQ(clicks, 2);
}

// The press and the release each get a frame of their own, so the pressed state can be observed
// between them.
TEST_F(ControlsTest, PressedButtonIsTintedUntilReleasedAndDisabledIsFaded) {
    Node* node = Box("Ok", {100, 100, 300, 140});
    Button* button = MakeButton(node);
    auto* shape = node->GetComponent<Shape>();
    engine().RunFrame();
    Press({200, 150});
    engine().RunFrame();
    EXPECT_EQ(button->CurrentState(), SelectionState::Pressed);
    EXPECT_EQ(shape->StateTint(), button->Tints().pressed);
    Release({200, 150});
    engine().RunFrame();
    EXPECT_NE(button->CurrentState(), SelectionState::Pressed);
    EXPECT_EQ(shape->StateTint().r, 1.0f);
    button->SetInteractable(false);
    // No frame runs between the setter and this check, so the tint has to change inside
    // SetInteractable itself.
    EXPECT_EQ(shape->StateTint(), button->Tints().disabled);
    // The tint reaches the drawn colour.
    auto shapes = Drawn<ShapeCommand>();
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_FLOAT_EQ(shapes[0].fill.a, button->Tints().disabled.a);
}

struct ToggleRow {
    Toggle* toggle;
    Node* on;
    Node* off;
};

// The On and Off children exist before SetGraphics links them, and the toggle then keeps exactly
// one of them active. A null group leaves the toggle independent.
ToggleRow MakeToggle(Node* node, ToggleGroup* group = nullptr) {
    node->AddComponent<Shape>();
    Toggle* toggle = node->AddComponent<Toggle>();
    Node* on = node->CreateChild("On");
    Node* off = node->CreateChild("Off");
    toggle->SetGraphics(on, off);
    toggle->SetGroup(group);
    return {toggle, on, off};
}

TEST_F(ControlsTest, ToggleFlipsOnTapAndTheQuietSetterTellsNoOne) {
    ToggleRow row = MakeToggle(Box("Sound", {100, 100, 200, 120}));
    std::vector<bool> heard;
    row.toggle->onValueChanged.AddListener([&](bool on) { heard.push_back(on); });
    engine().RunFrame();
    EXPECT_FALSE(row.on->ActiveSelf());
    EXPECT_TRUE(row.off->ActiveSelf());

    Tap({150, 150});
    EXPECT_TRUE(row.toggle->IsOn());
    EXPECT_TRUE(row.on->ActiveSelf());
    EXPECT_FALSE(row.off->ActiveSelf());
    Tap({150, 150});
    EXPECT_FALSE(row.toggle->IsOn());

    row.toggle->SetIsOnWithoutNotify(true);  // restoring a stored setting
    EXPECT_TRUE(row.on->ActiveSelf());
    row.toggle->SetIsOn(true);  // no change, no event
    // Two taps give true, then false. The quiet setter and the SetIsOn that changed nothing add no
    // entry.
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

TEST_F(ControlsTest, GroupKeepsASingleChoice) {
    auto* group = Box("Tabs", {0, 0, 1080, 200})->AddComponent<ToggleGroup>();
    std::vector<ToggleRow> tabs;
    std::vector<std::string> heard;
    for (int i = 0; i < 3; ++i) {
        // Tab i starts at x = 300 * i and is 280 wide, so the third covers 600 to 880 and a tap at
        // x = 750 lands in it.
        tabs.push_back(
            MakeToggle(Box("Tab" + std::to_string(i), {i * 300.0f, 0, 280, 200}), group));
        tabs.back().toggle->onValueChanged.AddListener(
            [&heard, i](bool on) { heard.push_back(std::to_string(i) + (on ? "+" : "-")); });
    }
    // Set quietly so that heard is still empty when the first tap comes.
    tabs[0].toggle->SetIsOnWithoutNotify(true);
    engine().RunFrame();

    Tap({750, 100});  // the third tab
    // The toggle losing the choice reports before the one gaining it.
    EXPECT_EQ(heard, (std::vector<std::string>{"0-", "2+"}));
    EXPECT_EQ(group->ActiveToggles(), (std::vector<Toggle*>{tabs[2].toggle}));
    Tap({750, 100});  // tapping the chosen tab keeps it chosen
    EXPECT_TRUE(tabs[2].toggle->IsOn());
    EXPECT_EQ(heard.size(), 2u);

    group->SetAllowSwitchOff(true);
    Tap({750, 100});
    EXPECT_FALSE(group->AnyTogglesOn());
    group->SetAllowSwitchOff(false);
    tabs[1].toggle->SetIsOn(true);
    // Drops the events of the switch-off and of tab 1 turning on, leaving only what
    // SetAllTogglesOff sends.
    heard.clear();
    group->SetAllTogglesOff();  // even a group that keeps a choice can be cleared from code
    EXPECT_FALSE(group->AnyTogglesOn());
    EXPECT_EQ(heard, (std::vector<std::string>{"1-"}));
    EXPECT_FALSE(group->AllowSwitchOff());

    // A toggle that leaves the group no longer turns the others off.
    tabs[1].toggle->SetIsOn(true);
    // Tab 1 is on at this point. Had tab 0 stayed in the group, turning it on would have switched
    // tab 1 off.
    tabs[0].toggle->SetGroup(nullptr);
    tabs[0].toggle->SetIsOn(true);
    EXPECT_TRUE(tabs[1].toggle->IsOn());
}

TEST_F(ControlsTest, GroupForgetsDestroyedToggles) {
    auto* group = Box("Tabs", {0, 0, 1080, 200})->AddComponent<ToggleGroup>();
    ToggleRow a = MakeToggle(Box("A", {0, 0, 200, 200}), group);
    ToggleRow b = MakeToggle(Box("B", {300, 0, 200, 200}), group);
    engine().RunFrame();
    // The group's list is read after a further frame, and it must no longer hold the pointer to
    // the destroyed toggle.
    a.toggle->GetNode()->Destroy();
    engine().RunFrame();
    EXPECT_EQ(group->Toggles(), (std::vector<Toggle*>{b.toggle}));
    b.toggle->SetIsOn(true);
    EXPECT_EQ(group->ActiveToggles().size(), 1u);
}

TEST_F(ControlsTest, RoundShapesTakeTapsInsideTheCircleOnly) {
    Node* node = Box("Round", {100, 100, 200, 200});
    node->AddComponent<Shape>()->SetKind(ShapeKind::Ellipse);
    int clicks = 0;
    node->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    engine().RunFrame();
    // The circle has its centre at (200, 200) and radius 100. This point is 90 away on both axes,
    // about 127 in a straight line, so it misses although it is within the node's rectangle.
    Tap({110, 110});  // the square's corner, outside the circle
    EXPECT_EQ(clicks, 0);
    Tap({200, 200});
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace platform::testing
