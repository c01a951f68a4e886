// Strokes on the real play screen, by scripted pointer drags: the marks they make, the wrong
// touch that ends a stroke, a turn to the other axis, the count bubble's threshold.
#include <gtest/gtest.h>

#include "PlayScene.h"
#include "foundation/events/EventCenter.h"
#include "platform/engine/Node.h"

namespace board::testing {
namespace {

using model::BlockType;
using model::GameType;

class PlayStrokeTest : public PlayScene {
  protected:
    void SetUp() override { Start(GameOf(kFiveByFive, GameType::Begin)); }
};

TEST_F(PlayStrokeTest, AStrokeOverFiveSolutionCellsFillsThemInOrder) {
    std::vector<int> filledColumns;
    struct Order {
        std::vector<int>* columns;
        void OnMark(BlockManager*, int mark, int row, int column) {
            if (row == 0 && mark == static_cast<int>(BlockType::Black)) columns->push_back(column);
        }
    } order{&filledColumns};
    foundation::EventCenter::AddListener(foundation::EventDefine::BlockState, &order,
                                         &Order::OnMark);

    Stroke(0, 0, 0, 4);

    foundation::EventCenter::RemoveListener(foundation::EventDefine::BlockState, &order,
                                            &Order::OnMark);
    EXPECT_EQ(filledColumns, (std::vector<int>{0, 1, 2, 3, 4}));
    for (int c = 0; c < 5; ++c) EXPECT_EQ(Mark(0, c), BlockType::Black) << c;
    EXPECT_EQ(Game().life, 3);
    EXPECT_EQ(Game()._v_nums, (std::vector<int>{2, 0}));  // the empty row at set-up, then row 0
}

TEST_F(PlayStrokeTest, AWrongThirdCellEndsTheStrokeWithItsCorrectMarkAndALife) {
    Stroke(1, 0, 1, 4);

    EXPECT_EQ(Mark(1, 0), BlockType::Black);
    EXPECT_EQ(Mark(1, 1), BlockType::Black);
    EXPECT_EQ(Mark(1, 2), BlockType::X);
    EXPECT_EQ(Mark(1, 3), BlockType::Empty);
    EXPECT_EQ(Mark(1, 4), BlockType::Empty);
    EXPECT_EQ(Game().life, 2);
}

TEST_F(PlayStrokeTest, ATapEndingOnThePressedCellsCentreSelectsNothing) {
    bot->TapAt(Centre(0, 2));
    engine->RunFrame();
    for (int c = 0; c < 5; ++c) EXPECT_EQ(Mark(0, c), BlockType::Empty) << c;
}

TEST_F(PlayStrokeTest, TurningPastTheDiagonalStartsAColumnSelectionFromThePressedCell) {
    const platform::Vec2 pressed = Centre(3, 2);
    const float cell = Centre(3, 3).x - pressed.x;
    bot->Press(pressed);
    bot->Move({pressed.x + 1.6f * cell, pressed.y});
    bot->Frames(1);
    ASSERT_EQ(Grid().Cur_Sele_Block().size(), 2u);  // [3,2] and [3,3] along the row
    EXPECT_EQ(Screen().Stroke().cur_dir, MainDirType::Right);

    // Up and a little less to the right: dy > dx, so the column from the pressed cell.
    bot->Move({pressed.x + 1.2f * cell, pressed.y - 1.6f * cell});
    bot->Frames(1);
    EXPECT_EQ(Screen().Stroke().cur_dir, MainDirType::Up);
    std::vector<std::pair<int, int>> selected;
    for (Block* block : Grid().Cur_Sele_Block()) selected.emplace_back(block->i, block->j);
    EXPECT_EQ(selected, (std::vector<std::pair<int, int>>{{3, 2}, {2, 2}}));
    bot->Release();
    engine->RunFrame();
}

TEST_F(PlayStrokeTest, TheCountBubbleShowsPastFourUnitsFromThePressedCentre) {
    platform::Node* bubble = Screen().GetNode()->Find("NumTip");
    ASSERT_NE(bubble, nullptr);
    const platform::Vec2 pressed = Centre(0, 0);
    bot->Press(pressed);
    bot->Move({pressed.x + 30, pressed.y});  // 3 world units
    bot->Frames(1);
    EXPECT_FALSE(bubble->ActiveSelf());
    bot->Move({pressed.x + 50, pressed.y});  // 5 world units
    bot->Frames(1);
    EXPECT_TRUE(bubble->ActiveSelf());
    bot->Release();
    engine->RunFrame();
    EXPECT_FALSE(bubble->ActiveSelf());
}

TEST_F(PlayStrokeTest, XModeShowsTheFaintXOnUnmarkedCellsAndFillModeHidesIt) {
    platform::Node* fillSwitch = Screen().GetNode()->Find("BG/Controls/FillSwitch");
    Touch(0, 0);
    bot->TapAt(fillSwitch->CanvasCenter());
    engine->RunFrame();
    EXPECT_FALSE(ModLogic::Ins()->flags._isBlockMode);
    EXPECT_TRUE(Cell(1, 2)->X_x->ActiveSelf());
    EXPECT_FALSE(Cell(0, 0)->X_x->ActiveSelf()) << "a marked cell keeps no overlay";

    Touch(1, 2);  // X mode on an empty solution cell: right, no life lost
    EXPECT_EQ(Mark(1, 2), BlockType::X);
    EXPECT_EQ(Game().life, 3);

    bot->TapAt(fillSwitch->CanvasCenter());
    engine->RunFrame();
    EXPECT_TRUE(ModLogic::Ins()->flags._isBlockMode);
    EXPECT_FALSE(Cell(1, 3)->X_x->ActiveSelf());
}

}  // namespace
}  // namespace board::testing
