// The tutorial screen on the play screen's test scene (DialogScene.h): the real
// "UI/TutorialBoard" opened over the stand-in main menu (or over a game), played by scripted
// pointer taps and drags on its own cells and switch.
#pragma once

#include <gtest/gtest.h>

#include "DialogScene.h"
#include "board/grid/Block.h"
#include "board/grid/BlockManager.h"
#include "platform/engine/Node.h"
#include "platform/ui/Toggle.h"
#include "tutorial/GameBoardTutorial.h"
#include "tutorial/TutorialBoard.h"
#include "tutorial/TutorialComponents.h"

namespace tutorial::testing {

// The fixed puzzle's solution, rows top to bottom (entry 2 of the Begin list).
inline constexpr int kSolution[5][5] = {
    {1, 0, 1, 0, 1}, {1, 1, 1, 1, 1}, {1, 1, 1, 1, 1}, {1, 1, 0, 1, 1}, {1, 1, 0, 1, 1}};

class TutorialScene : public board::testing::DialogScene {
  protected:
    explicit TutorialScene(text::LanguageEnum language = text::LanguageEnum::en,
                           int pixelWidth = 270)
        : DialogScene(language, pixelWidth) {
        RegisterTutorialComponents(engine->Components());
    }

    // Opens the tutorial over what is on the stack; with `start`, presses its start button.
    TutorialBoard* OpenTutorial(bool start = true) {
        EXPECT_TRUE(TutorialBoard::Show());
        bot->Frames(2);
        TutorialBoard* screen = TutorialBoard::Ins();
        EXPECT_NE(screen, nullptr);
        if (screen != nullptr && start) Tap(screen->GetNode()->Find("StartBlock/Window/StartBtn"));
        return screen;
    }
    TutorialBoard& Script() { return *TutorialBoard::Ins(); }
    GameBoardTutorial& Board() { return *Script().Board(); }
    board::BlockManager& Grid() { return *Board().cut_blockManager; }
    board::Block& Cell(int row, int column) { return *Grid().CellAt(row, column); }
    platform::Vec2 Centre(int row, int column) {
        return Cell(row, column).GetNode()->CanvasCenter();
    }
    model::BlockType Mark(int row, int column) {
        return Board().cut_game._blockTypes.At(row, column);
    }
    platform::Toggle& Switch() { return *Script()._toggle_game_mode; }

    void Tap(platform::Node* node) {
        ASSERT_NE(node, nullptr);
        ASSERT_TRUE(node->ActiveInHierarchy()) << node->Name() << " is hidden";
        bot->TapAt(node->CanvasCenter());
        bot->Frames(1);
    }
    void TapSwitch() { Tap(Switch().GetNode()); }
    // A stroke from the first cell's centre to a little past the last one's, then a frame.
    void Stroke(int row0, int column0, int row1, int column1) {
        platform::Vec2 from = Centre(row0, column0);
        platform::Vec2 to = Centre(row1, column1);
        const float past = 12;
        if (column1 > column0 || (row1 == row0 && column1 == column0)) to.x += past;
        if (column1 < column0) to.x -= past;
        if (row1 > row0) to.y += past;
        bot->Drag(from, to, 6);
        bot->Frames(1);
    }
    void Touch(int row, int column) { Stroke(row, column, row, column); }
    // The same stroke through the board's entry points, past the masks' press guard (which
    // keeps the pointer to the rows a step is about).
    void BoardStroke(int row0, int column0, int row1, int column1) {
        const platform::Vec3 from = Grid().GetBlockPosition(row0, column0);
        platform::Vec3 to = Grid().GetBlockPosition(row1, column1);
        to.x += column1 > column0 || row1 == row0 ? 1.2f : 0;
        to.y -= row1 > row0 ? 1.2f : 0;
        Board().OnPointerDown(&Grid(), from, {row0, column0});
        Board().StrokeTo(to);
        Board().StrokeRelease();
        bot->Frames(1);
    }
    // Fills the row's runs, each by one stroke (by the pointer, or through the board).
    void FillRow(int row, bool pointer = true) {
        for (int c = 0; c < 5;) {
            if (kSolution[row][c] == 0) {
                ++c;
                continue;
            }
            int end = c;
            while (end + 1 < 5 && kSolution[row][end + 1] == 1) ++end;
            if (pointer) {
                Stroke(row, c, row, end);
            } else {
                BoardStroke(row, c, row, end);
            }
            c = end + 1;
        }
    }
};

}  // namespace tutorial::testing
