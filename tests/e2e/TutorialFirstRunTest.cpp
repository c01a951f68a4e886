// A new player's first run of the real program: the main menu opens the tutorial, which is
// played with the mouse through its ten steps to the finish dialog in its tutorial form; a
// later run opens the menu alone.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "MenuRunFixture.h"
#include "board/dialogs/FinishDialog.h"
#include "board/grid/Block.h"
#include "board/grid/BlockManager.h"
#include "platform/engine/Automation.h"
#include "platform/store/PlayerDatabase.h"
#include "tutorial/GameBoardTutorial.h"
#include "tutorial/TutorialBoard.h"

namespace {

// The tutorial puzzle's runs, row by row: first and last column of each.
const std::vector<std::vector<std::pair<int, int>>> kRuns = {
    {{0, 0}, {2, 2}, {4, 4}}, {{0, 4}}, {{0, 4}}, {{0, 1}, {3, 4}}, {{0, 1}, {3, 4}}};

class TutorialFirstRun : public e2e::MenuRun {
  protected:
    void Tap(platform::Automation& bot, tutorial::TutorialBoard* screen, const char* path) {
        ASSERT_TRUE(TapInside(bot, screen->GetNode(), path)) << path;
        bot.Frames(2);
    }
    void FillRow(platform::Automation& bot, tutorial::TutorialBoard* screen, int row) {
        board::BlockManager* grid = screen->Board()->cut_blockManager;
        for (const auto& [first, last] : kRuns[row]) {
            platform::Vec2 from = grid->CellAt(row, first)->GetNode()->CanvasCenter();
            platform::Vec2 to = grid->CellAt(row, last)->GetNode()->CanvasCenter();
            to.x += 12;
            bot.Drag(from, to, 6);
            bot.Frames(2);
        }
    }
};

TEST_F(TutorialFirstRun, TheMenuOpensTheTutorialAndTheMouseTakesItToTheFinishDialog) {
    offerTutorial_ = true;
    Run();
    tutorial::TutorialBoard* screen = ShownScreen<tutorial::TutorialBoard>();
    ASSERT_NE(screen, nullptr);
    platform::Automation bot(*engine_);
    Tap(bot, screen, "StartBlock/Window/StartBtn");
    ASSERT_EQ(screen->Step(), 1);
    Tap(bot, screen, "Switch");
    for (int row = 0; row < 4; ++row) FillRow(bot, screen, row);
    ASSERT_EQ(screen->Step(), 6);
    Tap(bot, screen, "Switch");
    Tap(bot, screen, "ClueTaps");
    Tap(bot, screen, "ClueTaps");
    ASSERT_EQ(screen->Step(), 8);
    Tap(bot, screen, "Switch");
    ASSERT_EQ(screen->Step(), 9);
    FillRow(bot, screen, 4);
    EXPECT_EQ(screen->Step(), 10);
    bot.Wait(3);
    board::FinishDialog* dialog = ShownScreen<board::FinishDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isTutorial);
    platform::Node* home = dialog->GetNode()->Find("Buttons/HomeBtn");
    ASSERT_NE(home, nullptr);
    EXPECT_TRUE(home->ActiveInHierarchy());

    // Offered once: the next start shows the menu alone.
    Run();
    EXPECT_EQ(ShownScreen<tutorial::TutorialBoard>(), nullptr);
}

}  // namespace
