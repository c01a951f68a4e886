// The desktop input of the board on the real play screen: the keyboard cursor and its strokes,
// the right button's crosses and the touch long press, the wheel over a zoomed board and the
// hover tint. Each path must mark exactly as the pointer's stroke does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../board/GridFixture.h"
#include "MenuRunFixture.h"
#include "board/grid/Block.h"
#include "board/grid/BlockManager.h"
#include "board/grid/WorldSpace.h"
#include "board/play/BoardSize.h"
#include "board/play/GameBoard.h"
#include "board/play/ModLogic.h"
#include "board/play/input/BoardKeyboard.h"
#include "economy/CommonMod.h"
#include "platform/engine/Automation.h"
#include "platform/engine/Input.h"
#include "platform/engine/Node.h"
#include "platform/engine/PointerDispatcher.h"
#include "platform/host/Host.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Toggle.h"

namespace {

using model::BlockType;

// Row 1's third cell is empty: a stroke over the row in fill mode goes wrong there.
const std::vector<std::string> kPuzzle = {"#####", "##.##", "#...#", ".....", "#.#.#"};

class BoardInput : public e2e::MenuRun {
  protected:
    void SetUp() override {
        Run();
        board::GameBoard::Show(board::testing::GameOf(kPuzzle, model::GameType::Begin));
        engine_->RunFrames(30);
        screen_ = board::GameBoard::Ins();
        ASSERT_NE(screen_, nullptr);
        ASSERT_NE(screen_->CurrentBlockManager(), nullptr);
    }

    board::BlockManager& Grid() { return *screen_->CurrentBlockManager(); }
    BlockType Mark(int row, int column) {
        return screen_->CurrentGame()._blockTypes.At(row, column);
    }
    std::string Row(int row) {
        std::string marks;
        for (int c = 0; c < 5; ++c) marks += ".#x"[static_cast<int>(Mark(row, c))];
        return marks;
    }
    int Lives() { return screen_->CurrentGame().life; }
    platform::Vec2 Centre(int row, int column) {
        return board::WorldToCanvas(Grid().GetBlockPosition(row, column));
    }

    void Host(platform::HostEventType type, const std::string& key = {}, platform::Vec2 at = {},
              bool touch = false) {
        platform::HostEvent event;
        event.type = type;
        event.key = key;
        event.touch = touch;
        event.pixel = engine_->GetInput().CanvasToScreen(at);
        engine_->GetHost().PushEvent(event);
        engine_->RunFrame();
    }
    void Key(const std::string& name) { platform::Automation(*engine_).Key(name); }
    void HoldShift(bool down) {
        Host(down ? platform::HostEventType::KeyDown : platform::HostEventType::KeyUp,
             "Left Shift");
    }

    board::GameBoard* screen_ = nullptr;
};

TEST_F(BoardInput, KeysMoveTheCursorAndStrokeAsThePointerDoes) {
    auto* keys = screen_->GetNode()->GetComponent<board::BoardKeyboard>();
    ASSERT_NE(keys, nullptr);
    EXPECT_FALSE(keys->CursorShown());
    Key("Down");  // the first arrow shows the cursor where it is
    EXPECT_TRUE(keys->CursorShown());
    EXPECT_EQ(keys->Cursor(), (model::Coords{0, 0}));
    platform::Node* ring = Grid().CellAt(0, 0)->GetNode()->Find("KeyboardCursor");
    ASSERT_NE(ring, nullptr);
    EXPECT_TRUE(ring->ActiveInHierarchy());

    // Shift + arrows: one stroke from the first cell, marked on letting go of Shift.
    HoldShift(true);
    for (int k = 0; k < 4; ++k) Key("Right");
    EXPECT_EQ(Row(0), ".....") << "nothing is marked while the stroke is held";
    EXPECT_EQ(Grid().Cur_Sele_Block().size(), 5u);
    HoldShift(false);
    EXPECT_EQ(Row(0), "#####");
    EXPECT_EQ(Lives(), 3);
    EXPECT_EQ(keys->Cursor(), (model::Coords{0, 4}));
    EXPECT_TRUE(Grid().CellAt(0, 4)->GetNode()->Find("KeyboardCursor") != nullptr);

    // A wrong third cell: two filled, the third crossed, a life gone, the rest untouched.
    Key("Down");
    for (int k = 0; k < 4; ++k) Key("Left");
    EXPECT_EQ(keys->Cursor(), (model::Coords{1, 0}));
    Key("Left");  // the edge holds the cursor
    EXPECT_EQ(keys->Cursor(), (model::Coords{1, 0}));
    HoldShift(true);
    for (int k = 0; k < 4; ++k) Key("Right");
    HoldShift(false);
    EXPECT_EQ(Row(1), "##x..");
    EXPECT_EQ(Lives(), 2);

    // Space marks the cursor's cell in the current mode; X switches the mode for it.
    Key("Space");
    EXPECT_EQ(Row(1), "##x.#");
    Key("Down");
    Key("Left");
    Key("X");
    EXPECT_FALSE(board::ModLogic::Ins()->flags._isBlockMode);
    ASSERT_NE(screen_->ModeToggle(), nullptr);
    EXPECT_FALSE(screen_->ModeToggle()->IsOn());
    Key("Return");
    EXPECT_EQ(Mark(2, 3), BlockType::X);
    EXPECT_EQ(Lives(), 2);
    Key("X");
    EXPECT_TRUE(board::ModLogic::Ins()->flags._isBlockMode);

    // H: the hint switch; the next cell is revealed whatever the mode, for 50 coins.
    const int coins = economy::CommonMod::Ins()->GetItemAmount(economy::ItemType::Coin);
    ASSERT_GE(coins, 50);
    Key("H");
    ASSERT_NE(screen_->HintToggle(), nullptr);
    EXPECT_TRUE(screen_->HintToggle()->IsOn());
    Key("Left");
    Key("Space");  // (2, 2) is empty in the solution: revealed as X, no life lost
    EXPECT_EQ(Mark(2, 2), BlockType::X);
    EXPECT_EQ(Lives(), 2);
    EXPECT_EQ(economy::CommonMod::Ins()->GetItemAmount(economy::ItemType::Coin), coins - 50);
    EXPECT_FALSE(screen_->HintToggle()->IsOn());

    // + and - zoom one step each.
    Key("=");
    EXPECT_EQ(screen_->Zoom().CurrentSize(), board::BoardSize::X1);
    Key("Keypad +");
    EXPECT_EQ(screen_->Zoom().CurrentSize(), board::BoardSize::X2);
    Key("-");
    Key("Keypad -");
    EXPECT_EQ(screen_->Zoom().CurrentSize(), board::BoardSize::Normal);
}

TEST_F(BoardInput, ShiftStrokesRunUpAndLeftAndBackToTheirFirstCell) {
    auto* keys = screen_->GetNode()->GetComponent<board::BoardKeyboard>();
    ASSERT_NE(keys, nullptr);
    const auto moveTo = [&](int row, int column) {
        if (!keys->CursorShown()) Key("Down");
        while (keys->Cursor().x < row) Key("Down");
        while (keys->Cursor().x > row) Key("Up");
        while (keys->Cursor().y < column) Key("Right");
        while (keys->Cursor().y > column) Key("Left");
    };
    const auto stroke = [&](const char* key, int steps) {
        HoldShift(true);
        for (int k = 0; k < steps; ++k) Key(key);
        HoldShift(false);
    };
    // Up column 4 from row 2: all three filled.
    moveTo(2, 4);
    stroke("Up", 2);
    EXPECT_EQ(Mark(0, 4), BlockType::Black);
    EXPECT_EQ(Mark(1, 4), BlockType::Black);
    EXPECT_EQ(Mark(2, 4), BlockType::Black);
    EXPECT_EQ(Lives(), 3);
    // Left along row 4 from its last cell: the second is empty, so it ends there with a life.
    moveTo(4, 4);
    stroke("Left", 2);
    EXPECT_EQ(Row(4), "...x#");
    EXPECT_EQ(Lives(), 2);
    // Out and back: only the first cell is left in the stroke.
    moveTo(0, 0);
    HoldShift(true);
    Key("Right");
    Key("Right");
    Key("Left");
    Key("Left");
    HoldShift(false);
    EXPECT_EQ(Row(0), "#...#");
    EXPECT_EQ(Lives(), 2);
}

TEST_F(BoardInput, OnAZoomedBoardTheViewFollowsTheCursor) {
    screen_->OnZoomInClick();
    screen_->OnZoomInClick();
    engine_->RunFrames(2);
    ASSERT_EQ(screen_->Zoom().CurrentSize(), board::BoardSize::X2);
    Key("Right");
    for (int k = 0; k < 4; ++k) Key("Right");
    for (int k = 0; k < 4; ++k) Key("Down");
    engine_->RunFrames(2);
    // The cursor's cell is where a press at its centre reaches it.
    const platform::Node* hit = engine_->Pointers().Raycast(Centre(4, 4));
    ASSERT_NE(hit, nullptr);
    EXPECT_TRUE(hit->IsChildOf(Grid().CellAt(4, 4)->GetNode()));
    EXPECT_GT(screen_->ScrollbarH()->Value(), 0.5f);
    EXPECT_GT(screen_->ScrollbarV()->Value(), 0.5f);
}

TEST_F(BoardInput, KeysGoToADialogLaidOverTheBoard) {
    Key("Down");
    screen_->OnBackBtnClick();  // the restart dialog over the board
    engine_->RunFrames(10);
    Key("Space");
    Key("X");
    EXPECT_EQ(Row(0), ".....");
    EXPECT_TRUE(board::ModLogic::Ins()->flags._isBlockMode);
}

TEST_F(BoardInput, TheRightButtonCrossesWhateverTheSwitchShows) {
    platform::Automation bot(*engine_);
    // Row 2's middle is empty: a right-button stroke crosses it, in fill mode, no life lost.
    const platform::Vec2 from = Centre(2, 1);
    const platform::Vec2 to = Centre(2, 3);
    bot.Drag(from, {to.x + 10, to.y}, 6, true);
    EXPECT_EQ(Row(2), ".xxx.");
    EXPECT_EQ(Lives(), 3);
    EXPECT_TRUE(board::ModLogic::Ins()->flags._isBlockMode);
    EXPECT_TRUE(screen_->ModeToggle()->IsOn());
    // Over row 4 the first cell is filled in the solution: a wrong cross, corrected, a life.
    bot.Drag(Centre(4, 0), {Centre(4, 1).x + 10, Centre(4, 1).y}, 4, true);
    EXPECT_EQ(Row(4), "#....");
    EXPECT_EQ(Lives(), 2);
    // The left button after it fills again.
    bot.Drag(Centre(4, 2), {Centre(4, 2).x + 10, Centre(4, 2).y}, 2);
    EXPECT_EQ(Row(4), "#.#..");
    EXPECT_EQ(Lives(), 2);
}

TEST_F(BoardInput, ATouchHeldStillForHalfASecondCrosses) {
    using platform::HostEventType;
    // Pressed a little below the centre, so the stroke takes the cell without moving.
    platform::Vec2 at = Centre(2, 1);
    at.y += 3;
    Host(HostEventType::PointerDown, {}, at, true);
    platform::Automation(*engine_).Wait(0.6);
    Host(HostEventType::PointerUp, {}, at, true);
    EXPECT_EQ(Mark(2, 1), BlockType::X);
    EXPECT_EQ(Lives(), 3);
    // A short touch fills; one that moves before the half second is an ordinary stroke too.
    at = Centre(2, 0);
    at.y += 3;
    Host(HostEventType::PointerDown, {}, at, true);
    Host(HostEventType::PointerUp, {}, at, true);
    EXPECT_EQ(Mark(2, 0), BlockType::Black);
    ASSERT_EQ(Mark(3, 0), BlockType::X);
    const platform::Vec2 start = Centre(0, 0);
    Host(HostEventType::PointerDown, {}, start, true);
    Host(HostEventType::PointerMove, {}, {start.x, Centre(4, 0).y + 10}, true);
    platform::Automation(*engine_).Wait(0.6);
    Host(HostEventType::PointerUp, {}, {start.x, Centre(4, 0).y + 10}, true);
    // Crosses there would each have been wrong (a life apiece); the empty row 3 is crossed
    // from the start and passed over.
    EXPECT_EQ(Mark(0, 0), BlockType::Black);
    EXPECT_EQ(Mark(1, 0), BlockType::Black);
    EXPECT_EQ(Mark(4, 0), BlockType::Black);
    EXPECT_EQ(Lives(), 3);
}

TEST_F(BoardInput, TheWheelScrollsAZoomedBoardAndCtrlZooms) {
    platform::Automation bot(*engine_);
    platform::Scrollbar* horizontal = screen_->ScrollbarH();
    platform::Scrollbar* vertical = screen_->ScrollbarV();
    ASSERT_NE(horizontal, nullptr);
    ASSERT_NE(vertical, nullptr);
    bot.Move(Centre(2, 2));
    bot.Wheel({0, -3});  // at Normal the board does not scroll
    EXPECT_EQ(vertical->Value(), 0);
    screen_->OnZoomInClick();
    engine_->RunFrames(2);
    bot.Move(Centre(2, 2));
    bot.Wheel({0, -3});
    EXPECT_NEAR(vertical->Value(), 0.3f, 1e-5);
    EXPECT_EQ(horizontal->Value(), 0);
    bot.Wheel({0, 1});
    EXPECT_NEAR(vertical->Value(), 0.2f, 1e-5);
    Host(platform::HostEventType::KeyDown, "Left Shift");
    bot.Wheel({0, -2});
    Host(platform::HostEventType::KeyUp, "Left Shift");
    EXPECT_NEAR(horizontal->Value(), 0.2f, 1e-5);
    EXPECT_NEAR(vertical->Value(), 0.2f, 1e-5);
    bot.Wheel({0, -30});  // the bars stop at their ends
    EXPECT_EQ(vertical->Value(), 1.0f);
    // Away from the board the wheel is not the board's.
    bot.Move({540, 1850});
    bot.Wheel({0, 5});
    EXPECT_EQ(vertical->Value(), 1.0f);
    bot.Move(Centre(2, 2));
    Host(platform::HostEventType::KeyDown, "Left Ctrl");
    bot.Wheel({0, 1});
    EXPECT_EQ(screen_->Zoom().CurrentSize(), board::BoardSize::X2);
    bot.Wheel({0, -1});
    bot.Wheel({0, -1});
    Host(platform::HostEventType::KeyUp, "Left Ctrl");
    EXPECT_EQ(screen_->Zoom().CurrentSize(), board::BoardSize::Normal);
}

TEST_F(BoardInput, TheLinesUnderTheMouseAreTintedUntilItLeavesTheBoard) {
    platform::Automation bot(*engine_);
    bot.Move(Centre(2, 3));
    EXPECT_EQ(Grid().HoverRow(), 2);
    EXPECT_EQ(Grid().HoverColumn(), 3);
    bot.Move(Centre(4, 0));
    EXPECT_EQ(Grid().HoverRow(), 4);
    EXPECT_EQ(Grid().HoverColumn(), 0);
    // On the thin line between two cells the hover stays on the board.
    const float line = (Centre(4, 0).x + Centre(4, 1).x) / 2;
    bot.Move({line, Centre(4, 0).y});
    EXPECT_EQ(Grid().HoverRow(), 4);
    // The mouse leaving the window takes the tint with it; coming back brings it back.
    Host(platform::HostEventType::PointerLeft);
    EXPECT_FALSE(engine_->GetInput().PointerInWindow());
    EXPECT_EQ(Grid().HoverRow(), -1);
    EXPECT_EQ(Grid().HoverColumn(), -1);
    bot.Move(Centre(4, 0));
    EXPECT_EQ(Grid().HoverRow(), 4);
    EXPECT_EQ(Grid().HoverColumn(), 0);
    // Zoomed and scrolled, the cell under the mouse is still the one tinted.
    screen_->OnZoomInClick();
    screen_->ScrollbarV()->SetValue(0.5f);
    engine_->RunFrames(2);
    bot.Move(Centre(3, 1));
    EXPECT_EQ(Grid().HoverRow(), 3);
    EXPECT_EQ(Grid().HoverColumn(), 1);
    bot.Move({540, 1850});  // the controls below the board
    EXPECT_EQ(Grid().HoverRow(), -1);
    EXPECT_EQ(Grid().HoverColumn(), -1);
    // With the pointer away, the keyboard cursor's lines are the ones tinted.
    Key("Right");
    Key("Right");
    EXPECT_EQ(Grid().HoverRow(), 0);
    EXPECT_EQ(Grid().HoverColumn(), 1);
    // A dialog over the board takes the hover away.
    bot.Move(Centre(2, 3));
    screen_->OnBackBtnClick();
    engine_->RunFrames(10);
    EXPECT_EQ(Grid().HoverRow(), -1);
}

}  // namespace

// The mouse pointer as in other desktop games: a hand over a control that takes a click, the
// arrow elsewhere, hidden while the arrow keys play and back as soon as the mouse moves.
TEST_F(BoardInput, ThePointerIsAHandOverControlsAndHidesWhileTheKeysPlay) {
    using platform::HostEventType;
    using platform::PointerCursor;
    platform::Toggle* mode = screen_->ModeToggle();
    ASSERT_NE(mode, nullptr);
    const platform::Vec2 control = mode->GetNode()->CanvasCenter();
    Host(HostEventType::PointerMove, {}, control);
    EXPECT_EQ(engine_->GetHost().Cursor(), PointerCursor::Hand);
    Host(HostEventType::PointerMove, {}, Centre(2, 2));
    EXPECT_EQ(engine_->GetHost().Cursor(), PointerCursor::Arrow);

    Key("Down");
    EXPECT_EQ(engine_->GetHost().Cursor(), PointerCursor::Hidden);
    engine_->RunFrames(5);
    EXPECT_EQ(engine_->GetHost().Cursor(), PointerCursor::Hidden) << "it stays hidden";
    Host(HostEventType::PointerMove, {}, control);
    EXPECT_EQ(engine_->GetHost().Cursor(), PointerCursor::Hand);

    // A control that takes no click shows no hand; a finger never changes the pointer.
    mode->SetInteractable(false);
    engine_->RunFrame();
    EXPECT_EQ(engine_->GetHost().Cursor(), PointerCursor::Arrow);
    mode->SetInteractable(true);
    Host(HostEventType::PointerMove, {}, Centre(2, 2), true);
    EXPECT_EQ(engine_->GetHost().Cursor(), PointerCursor::Arrow);
}
