// Zoom and scroll of the real play screen, the clue font size rule, and the restart dialog.
#include <gtest/gtest.h>

#include "PlayScene.h"
#include "board/play/ClueFontSize.h"
#include "board/play/RestartBoard.h"
#include "platform/engine/Node.h"
#include "platform/ui/Scrollbar.h"

namespace board::testing {
namespace {

using model::GameType;

class PlayViewTest : public PlayScene {
  protected:
    void SetUp() override { Start(GameOf(kFiveByFive, GameType::Begin)); }
    void Tap(const char* path) {
        platform::Node* node = Screen().GetNode()->Find(path);
        ASSERT_NE(node, nullptr) << path;
        bot->TapAt(node->CanvasCenter());
        engine->RunFrame();
    }
    platform::Vec2 Place() { return Screen().Layout()->AnchoredPosition(); }
    // Which of the three corner masks show, and whether the zoom markers do.
    std::vector<bool> Masks() {
        std::vector<bool> shown;
        for (int k = 0; k < 3; ++k) {
            shown.push_back(
                Screen().GetNode()->Find("BoardArea/Masks/Mask" + std::to_string(k))->ActiveSelf());
        }
        return shown;
    }
    bool ZoomMarkers() {
        return Screen().GetNode()->Find("BoardArea/Signs/RightEdge")->ActiveSelf();
    }
    float Scale() { return Screen().Layout()->LocalScale().x; }
    // The row-clue panel's left edge and the column-clue panel's top edge on the canvas.
    float LeftPanelLeftEdge() { return Screen().Layout()->Child(1)->CanvasBounds().x; }
    float TopPanelTopEdge() { return Screen().Layout()->Child(2)->CanvasBounds().y; }
    float AreaLeft() { return Screen().GetNode()->Find("BoardArea")->CanvasBounds().x; }
    float AreaTop() { return Screen().GetNode()->Find("BoardArea")->CanvasBounds().y; }
};

TEST_F(PlayViewTest, ZoomStepsOneAtATimeAndStopsAtBothEnds) {
    Tap("BG/Controls/ZoomOut");
    EXPECT_EQ(Screen().Zoom().CurrentSize(), BoardSize::Normal);
    EXPECT_EQ(Place().x, 100);
    EXPECT_EQ(Place().y, 100);
    EXPECT_EQ(Masks(), (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(ZoomMarkers());
    Tap("BG/Controls/ZoomIn");
    EXPECT_EQ(Screen().Zoom().CurrentSize(), BoardSize::X1);
    EXPECT_FLOAT_EQ(Scale(), 1.2f);
    EXPECT_EQ(Masks(), (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(ZoomMarkers());
    Tap("BG/Controls/ZoomIn");
    EXPECT_EQ(Screen().Zoom().CurrentSize(), BoardSize::X2);
    EXPECT_FLOAT_EQ(Scale(), 1.5f);
    EXPECT_EQ(Masks(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(Place().x, 410);
    Tap("BG/Controls/ZoomIn");
    EXPECT_EQ(Screen().Zoom().CurrentSize(), BoardSize::X2);
    EXPECT_FLOAT_EQ(Scale(), 1.5f);
    EXPECT_EQ(Place().x, 410);
    EXPECT_EQ(Place().y, 410);
}

TEST_F(PlayViewTest, ScrollingHalfWayPutsTheBoardAtTheTablesPlaceWithThePanelsPinned) {
    const struct {
        int zoomIns;
        float x;
    } cases[] = {{1, 90}, {2, 120}};
    for (const auto& c : cases) {
        for (int k = 0; k < c.zoomIns; ++k) Screen().OnZoomInClick();
        const float left = LeftPanelLeftEdge();
        const float top = TopPanelTopEdge();
        // At X1 the scaled row panel starts at the view's left edge (at X2 the table leaves
        // a small margin).
        if (c.zoomIns == 1) {
            EXPECT_NEAR(left, AreaLeft(), 0.01f);
        }
        Screen().ScrollbarH()->SetValue(0.5f);
        Screen().ScrollbarV()->SetValue(0.5f);
        EXPECT_FLOAT_EQ(Place().x, c.x) << c.zoomIns;
        EXPECT_FLOAT_EQ(Place().y, c.x) << c.zoomIns;  // the y table mirrors x
        // The panels travel back with the scroll: within a few units of where they were.
        EXPECT_NEAR(LeftPanelLeftEdge(), left, 6.0f) << c.zoomIns;
        EXPECT_NEAR(TopPanelTopEdge(), top, 6.0f) << c.zoomIns;
        Screen().OnZoomOutClick();
        Screen().OnZoomOutClick();
    }
}

TEST_F(PlayViewTest, ZoomingOutFromAScrolledBoardResetsItAndZoomingInStartsAtScrollZero) {
    Screen().OnZoomInClick();
    Screen().ScrollbarH()->SetValue(0.8f);
    Screen().OnZoomOutClick();
    EXPECT_EQ(Screen().Zoom().CurrentSize(), BoardSize::Normal);
    EXPECT_EQ(Place().x, 100);
    EXPECT_EQ(Place().y, 100);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_FALSE(Screen().ScrollbarH()->GetNode()->ActiveSelf());
    Screen().OnZoomInClick();
    EXPECT_EQ(Screen().ScrollbarH()->Value(), 0.0f);
    EXPECT_EQ(Place().x, 220);
}

TEST(ClueFontSize, TheLongestClueLineChoosesOneSizeForTheBoard) {
    const struct {
        std::vector<std::string> rows, columns;
        int size;
    } cases[] = {
        {{"1,1,1,1,1,1,1,1,1,1"}, {"20"}, 16}, {{"5"}, {"1,1,1"}, 30}, {{"1,1,1,1,1"}, {"2"}, 32},
        {{"1,2,3,4"}, {"12,1,1"}, 30},         {{}, {}, 30},
    };
    for (const auto& c : cases) EXPECT_EQ(CurFontSize(CalcMaxNum(c.rows, c.columns)), c.size);
}

class RestartBoardTest : public PlayScene {};

TEST_F(RestartBoardTest, RestartReplaysTheSamePuzzleFromTheStart) {
    Start(GameOf(kFiveByFive, GameType::Begin));
    Touch(1, 2);
    Screen().OnBackBtnClick();
    engine->RunFrame();
    RestartBoard* dialog = Open<RestartBoard>();
    ASSERT_NE(dialog, nullptr);
    TapIn(dialog, "Content/ReplayBtn");
    engine->RunFrames(2);
    ASSERT_NE(GameBoard::Ins(), nullptr);
    EXPECT_EQ(Game().life, 3);
    EXPECT_EQ(Mark(1, 2), model::BlockType::Empty);
    EXPECT_EQ(ScreenNames(), (std::vector<std::string>{"UI/MainBoard", "UI/GameBoard"}));
}

TEST_F(RestartBoardTest, ExitReturnsToTheMainMenuOrForALevelGoesBackTwice) {
    Start(GameOf(kFiveByFive, GameType::Begin));
    Screen().OnBackBtnClick();
    engine->RunFrame();
    TapIn(Open<RestartBoard>(), "Content/ExitBtn");
    engine->RunFrame();
    EXPECT_EQ(ScreenNames(), (std::vector<std::string>{"UI/MainBoard"}));
    EXPECT_TRUE(Store().Exists("_justNow_game_data"));

    // A level is opened from the level choice, over the menu: exit goes back to it.
    screens->Overlay({"UI/BlackBg"});
    Controller().SetData().curLevel = 3;
    Start(GameOf(kFiveByFive, GameType::Begin, GameType::Level));
    Screen().OnBackBtnClick();
    engine->RunFrame();
    TapIn(Open<RestartBoard>(), "Content/ExitBtn");
    engine->RunFrame();
    EXPECT_EQ(ScreenNames(), (std::vector<std::string>{"UI/MainBoard", "UI/BlackBg"}));
}

}  // namespace
}  // namespace board::testing

namespace board::testing {
namespace {

// The screen as a player sees it, mid-game on a real puzzle of the Expert tier, at the small
// and the full window size (NONOGRAM_SCREENSHOTS keeps the pictures to look at).
class PlayScreenshotTest : public PlayScene, public ::testing::WithParamInterface<int> {
  protected:
    PlayScreenshotTest() : PlayScene(GetParam()) {}
};

TEST_P(PlayScreenshotTest, AnExpertPuzzleMidGame) {
    std::optional<model::GameData> game = Catalogue().BuildSequenceGame(model::GameType::Expert);
    ASSERT_TRUE(game.has_value());
    Start(*game);
    ASSERT_EQ(Grid().GetLength(), 20);
    // The first filled cell of the solution, touched.
    int cell = 0;
    while (cell < 400 && !Game()._answer.Cells()[cell]) ++cell;
    ASSERT_LT(cell, 400);
    Touch(cell / 20, cell % 20);
    EXPECT_EQ(Mark(cell / 20, cell % 20), model::BlockType::Black);
    const std::string name = "play-expert-" + std::to_string(GetParam());
    EXPECT_TRUE(bot->Screenshot(ScreenshotPath(name)));
    Screen().OnZoomInClick();
    EXPECT_TRUE(bot->Screenshot(ScreenshotPath(name + "-x1")));
    Screen().OnBackBtnClick();
    bot->Wait(0.5);
    ASSERT_NE(Open<RestartBoard>(), nullptr);
    EXPECT_TRUE(bot->Screenshot(ScreenshotPath(name + "-restart")));
}

INSTANTIATE_TEST_SUITE_P(WindowWidths, PlayScreenshotTest, ::testing::Values(540, 1080));

}  // namespace
}  // namespace board::testing
