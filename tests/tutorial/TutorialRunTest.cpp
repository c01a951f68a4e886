// The tutorial played with the pointer: a new player through the ten steps to the finish
// dialog, rows finished out of order, the tap ring, the masks' motion, wrong touches, a column
// finished before its rows, and a game in progress that the tutorial covers.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PlayScene.h"
#include "TutorialScene.h"
#include "board/dialogs/FinishDialog.h"
#include "board/dialogs/ReviveDialog.h"
#include "board/play/GameBoard.h"
#include "board/play/ModLogic.h"
#include "foundation/events/EventCenter.h"
#include "platform/ui/Graphic.h"

namespace tutorial::testing {
namespace {

using model::BlockType;

class TutorialRunTest : public TutorialScene {
  protected:
    platform::Node* ClueTaps() { return Script().GetNode()->Find("ClueTaps"); }
    board::PlayFlags& Flags() { return board::ModLogic::Ins()->flags; }
};

TEST_F(TutorialRunTest, ANewPlayerGoesThroughTheTenStepsToTheTutorialFinishDialog) {
    TutorialBoard* screen = OpenTutorial(false);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(Flags().isInTutorial);
    EXPECT_TRUE(screen->StartBlock->ActiveSelf());
    EXPECT_FALSE(screen->MainBoard->ActiveSelf());
    EXPECT_FALSE(screen->H_Num_Obj->ActiveSelf());
    EXPECT_EQ(screen->Step(), 0);
    Tap(screen->GetNode()->Find("StartBlock/Window/StartBtn"));
    EXPECT_FALSE(screen->StartBlock->ActiveSelf());
    ASSERT_TRUE(Board().HasGame());
    EXPECT_EQ(Board().cut_game._size, 5);
    EXPECT_TRUE(Grid().Flags().isInTutorial);

    // Step by step: what each one waits for, and where it hands over.
    EXPECT_EQ(screen->Step(), 1);
    EXPECT_FALSE(Switch().IsOn());
    TapSwitch();
    EXPECT_TRUE(Switch().IsOn());
    EXPECT_TRUE(Flags()._isBlockMode);
    EXPECT_FALSE(Switch().Interactable());
    EXPECT_EQ(screen->Step(), 2);
    FillRow(0);
    EXPECT_EQ(screen->Step(), 3);
    FillRow(1);
    EXPECT_EQ(screen->Step(), 4);
    FillRow(2);
    EXPECT_EQ(screen->Step(), 5);
    FillRow(3);
    EXPECT_EQ(screen->Step(), 6);
    EXPECT_TRUE(Switch().Interactable());
    TapSwitch();
    EXPECT_FALSE(Flags()._isBlockMode);
    EXPECT_EQ(screen->Step(), 7);
    EXPECT_TRUE(screen->H_Num_Obj->ActiveSelf());
    Tap(ClueTaps());
    EXPECT_EQ(screen->Step(), 7);
    Tap(ClueTaps());
    EXPECT_EQ(screen->Step(), 8);
    TapSwitch();
    EXPECT_TRUE(Flags()._isBlockMode);
    EXPECT_EQ(screen->Step(), 9);
    EXPECT_FALSE(screen->_mask_rect->ActiveSelf());
    EXPECT_EQ(Open<board::FinishDialog>(), nullptr);
    FillRow(4);
    EXPECT_EQ(screen->Step(), 10);

    board::FinishDialog* dialog = Open<board::FinishDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isTutorial);
    EXPECT_TRUE(Board().Finished());
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 5; ++c) {
            EXPECT_EQ(Mark(r, c), kSolution[r][c] ? BlockType::Black : BlockType::X) << r << c;
        }
    }
    // The tutorial keeps nothing: no game is saved for the continue button.
    EXPECT_FALSE(engine->Database().Exists("_justNow_game_data"));
}

TEST_F(TutorialRunTest, RowsFinishedOutOfOrderEndTheirStepsAsSoonAsTheyStart) {
    OpenTutorial();
    TapSwitch();
    ASSERT_EQ(Script().Step(), 2);
    FillRow(2, false);  // step 4's row while step 2 waits for row 0
    EXPECT_EQ(Script().Step(), 2);
    EXPECT_FALSE(Script().Waiting(4));
    FillRow(0);
    EXPECT_EQ(Script().Step(), 3);
    FillRow(1);  // step 3 ends, step 4 ends at once, step 5 waits for row 3
    EXPECT_EQ(Script().Step(), 5);
}

TEST_F(TutorialRunTest, RowThreeRaisesTutorial1WithThreeAndClearsStepFivesWait) {
    OpenTutorial();
    struct Rows {
        std::vector<int> seen;
        void OnRow(int row) { seen.push_back(row); }
    } rows;
    foundation::EventCenter::AddListener(foundation::EventDefine::Tutorial_1, &rows, &Rows::OnRow);
    TapSwitch();
    FillRow(3, false);
    foundation::EventCenter::RemoveListener(foundation::EventDefine::Tutorial_1, &rows,
                                            &Rows::OnRow);
    EXPECT_EQ(rows.seen, std::vector<int>{3});
    EXPECT_FALSE(Script().Waiting(5));
    EXPECT_TRUE(Script().Waiting(4));
    EXPECT_TRUE(Script().Waiting(9));
}

TEST_F(TutorialRunTest, TheTapRingBlinksEveryHalfSecondUntilAStepStopsIt) {
    OpenTutorial();
    ASSERT_EQ(Script().Step(), 1);
    EXPECT_TRUE(Script().RingShown());  // the first blink runs at once
    bot->Wait(0.3);
    EXPECT_TRUE(Script().RingShown());
    bot->Wait(0.5);
    EXPECT_FALSE(Script().RingShown());
    bot->Wait(0.5);
    EXPECT_TRUE(Script().RingShown());
    EXPECT_NE(Script().finger->Rotation(), 0.0f);

    TapSwitch();
    ASSERT_EQ(Script().Step(), 2);
    EXPECT_FALSE(Script().RingShown());
    EXPECT_EQ(Script().finger->Rotation(), 0.0f);
    const int blinks = Script().iflag;
    bot->Wait(1.5);
    EXPECT_FALSE(Script().RingShown());
    EXPECT_EQ(Script().iflag, blinks);
}

TEST_F(TutorialRunTest, TheRowMaskGlidesToEachStepsPlaceAndSnapsWithinOneUnit) {
    OpenTutorial();
    platform::Node& mask = *Script()._mask_rect;
    const float startY = TutorialBoard::MaskY(mask);
    bot->Frames(1);
    const float firstY = TutorialBoard::MaskY(mask);
    // One frame covers a tenth of the way.
    EXPECT_NEAR(firstY - startY, (-97.87f - startY) * 0.1f, 1.0f);
    bot->Wait(4);
    EXPECT_FLOAT_EQ(TutorialBoard::MaskY(mask), -97.87f);
    EXPECT_FLOAT_EQ(TutorialBoard::MaskHeight(mask), 669.65f);
    // The press guard is placed at once.
    EXPECT_FLOAT_EQ(TutorialBoard::MaskY(*Script()._mask_transparent), 400);
    EXPECT_FLOAT_EQ(TutorialBoard::MaskHeight(*Script()._mask_transparent), 761);

    TapSwitch();
    FillRow(0);
    ASSERT_EQ(Script().Step(), 3);
    bot->Wait(4);
    EXPECT_FLOAT_EQ(TutorialBoard::MaskY(mask), -176.15f);
    EXPECT_FLOAT_EQ(TutorialBoard::MaskHeight(mask), 513.1f);
}

TEST_F(TutorialRunTest, AWrongTouchMarksCorrectlyFlashesRedAndCostsNothing) {
    OpenTutorial();
    TapSwitch();  // fill mode
    const int life = Board().cut_game.life;
    Touch(0, 1);  // empty in the solution
    EXPECT_EQ(Mark(0, 1), BlockType::X);
    EXPECT_EQ(Cell(0, 1).m_type, BlockType::X);
    bot->Wait(0.3);
    const platform::Color flash = Cell(0, 1).Upper_show->GetColor();
    EXPECT_GT(flash.r, flash.g + 0.2f);
    EXPECT_EQ(Board().cut_game.life, life);
    EXPECT_EQ(Open<board::ReviveDialog>(), nullptr);
    bot->Wait(1);
    Touch(0, 3);
    Touch(3, 2);
    Touch(4, 2);  // three wrong touches would end a real game
    bot->Wait(1);
    EXPECT_EQ(Open<board::ReviveDialog>(), nullptr);
    EXPECT_EQ(Script().Step(), 2);
}

TEST_F(TutorialRunTest, AColumnFinishedBeforeItsRowsLeavesItsEmptyCellsUnmarkedUntilTheyAre) {
    OpenTutorial();
    TapSwitch();
    // Column 2 is 1 1 1 0 0: fill its run downwards.
    BoardStroke(0, 2, 2, 2);
    const std::vector<int>& columns = Board().cut_game._h_nums;
    EXPECT_NE(std::find(columns.begin(), columns.end(), 2), columns.end());
    EXPECT_EQ(Mark(3, 2), BlockType::X);             // recorded
    EXPECT_EQ(Cell(3, 2).m_type, BlockType::Empty);  // not yet shown
    EXPECT_EQ(Cell(4, 2).m_type, BlockType::Empty);
    FillRow(3, false);
    bot->Wait(1);
    EXPECT_EQ(Cell(3, 2).m_type, BlockType::X);
    EXPECT_EQ(Cell(4, 2).m_type, BlockType::Empty);
}

TEST_F(TutorialRunTest, TheSolvedPuzzleFadesFromTheTopLeftUnderTheTutorialFinishDialog) {
    OpenTutorial();
    TapSwitch();
    for (int row = 0; row < 5; ++row) FillRow(row, false);
    board::FinishDialog* dialog = Open<board::FinishDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isTutorial);
    bot->Wait(0.2);
    EXPECT_FALSE(Cell(0, 0).UpperImg->GetNode()->ActiveSelf());
    EXPECT_TRUE(Cell(4, 4).UpperImg->GetNode()->ActiveSelf());
}

TEST_F(TutorialRunTest, SkippingGoesBackToTheMainMenuAndEndsTheTutorialState) {
    OpenTutorial();
    TapSwitch();
    ASSERT_TRUE(Flags().isInTutorial);
    Tap(Script().GetNode()->Find("SkipBtn"));
    bot->Frames(2);
    EXPECT_EQ(TutorialBoard::Ins(), nullptr);
    EXPECT_EQ(ScreenNames(), std::vector<std::string>{kMenuScreen});
    EXPECT_FALSE(Flags().isInTutorial);
}

TEST_F(TutorialRunTest, AGameTheTutorialCoversResumesWithItsMarksLivesAndTime) {
    OpenPlayScreen(board::testing::GameOf(board::testing::kFiveByFive, model::GameType::Begin));
    board::GameBoard* game = board::GameBoard::Ins();
    ASSERT_NE(game, nullptr);
    board::BlockManager* gameGrid = game->CurrentBlockManager();
    auto gameCell = [gameGrid](int r, int c) {
        return gameGrid->CellAt(r, c)->GetNode()->CanvasCenter();
    };
    bot->Drag(gameCell(0, 0), {gameCell(0, 1).x + 12, gameCell(0, 1).y}, 6);
    bot->Frames(1);
    // A wrong touch: a life gone.
    bot->Drag(gameCell(1, 2), {gameCell(1, 2).x + 12, gameCell(1, 2).y}, 2);
    bot->Frames(1);
    game->ModeToggle()->SetIsOn(false);  // the game is in X mode, its hint switch on
    Flags()._is_hint_on = true;
    const int coins = Coins();
    bot->Wait(2);
    const model::GameData before = game->CurrentGame();
    ASSERT_EQ(before.life, 2);

    OpenTutorial();
    TapSwitch();
    FillRow(0);
    Touch(1, 0);
    Touch(3, 2);  // wrong on the tutorial's board
    bot->Wait(3);
    EXPECT_EQ(game->CurrentGame()._blockTypes, before._blockTypes);
    EXPECT_EQ(game->CurrentGame().life, before.life);
    EXPECT_FLOAT_EQ(game->CurrentGame().gameTime, before.gameTime);
    EXPECT_EQ(Open<board::ReviveDialog>(), nullptr);
    EXPECT_EQ(Mark(0, 0), BlockType::Black);  // filled by the stroke, not revealed by a hint
    EXPECT_EQ(Coins(), coins);

    screens->Back(true);
    bot->Frames(2);
    ASSERT_EQ(board::GameBoard::Ins(), game);
    EXPECT_FALSE(Flags().isInTutorial);
    EXPECT_FALSE(Flags()._isBlockMode);  // as the game's switches show
    EXPECT_TRUE(Flags()._is_hint_on);
    Flags()._is_hint_on = false;
    EXPECT_EQ(game->CurrentGame()._blockTypes, before._blockTypes);
    EXPECT_EQ(gameGrid->CellAt(1, 0)->m_type, BlockType::Empty);
    // And it plays on: the next stroke marks the game's own cells, in its X mode.
    bot->Drag(gameCell(3, 1), {gameCell(3, 1).x + 12, gameCell(3, 1).y}, 2);
    bot->Frames(1);
    EXPECT_EQ(game->CurrentGame()._blockTypes.At(3, 1), BlockType::X);
    EXPECT_GT(game->CurrentGame().gameTime, before.gameTime);
}

}  // namespace
}  // namespace tutorial::testing
