// The tier and level choice as a player meets them: the new-game button's dialog, the grid of
// the 400 numbered levels (what each cell shows, where the grid opens, the locate arrow), the
// start of a level and the removal of the practice button.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "MenuRunFixture.h"
#include "board/play/GameBoard.h"
#include "client/EventManager.h"
#include "economy/StrengthDialog.h"
#include "economy/StrengthMod.h"
#include "foundation/ui/UIMod.h"
#include "levels/ModData.h"
#include "menus/levelchoice/DeletePractiseDialog.h"
#include "menus/levelchoice/LevelCell.h"
#include "menus/levelchoice/LevelChooseDialog.h"
#include "menus/levelchoice/LevelStart.h"
#include "menus/levelchoice/ModelChooseDialog.h"
#include "model/data/RecordJson.h"
#include "platform/engine/Automation.h"
#include "platform/engine/Node.h"
#include "platform/store/PlayerDatabase.h"
#include "platform/ui/Image.h"
#include "platform/ui/ListView.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "records/DataController.h"
#include "text/LanguageEnum.h"
#include "text/Localization.h"

namespace {

// The trailing slash lets button names be appended directly. The path is looked up from the
// engine's root, through bot.Tap and engine_->Find, while TapIn takes paths relative to one open
// screen.
constexpr const char* kLobby = "Menu/Group/MainBoard/Panels/Strip/LobbyBoard/BG/";

// The tests here follow one order: Run() starts the program, the player's records are edited, and
// only then is the level choice opened, so that it is built from the edited values. Editing the
// records after the dialog is open would leave cells drawn from the old ones.
class LevelChoice : public e2e::MenuRun {
  protected:
    // Closes the play screen without playing on.
    void LeavePlay(platform::Automation& bot) {
        // The two frames let the change of screens settle before the caller looks up which screen
        // is shown.
        foundation::ModMenu::Ins()->Back(true);
        bot.Frames(2);
    }
    // Both accessors return references, so a test's assignments land in the live records. They ask
    // Ins() on each call, which keeps them usable after a test destroys the client and calls Run()
    // again.
    records::SetData& Set() { return records::DataController::Ins()->SetData(); }
    records::LevelInfos& Levels() { return records::DataController::Ins()->LevelInfomation(); }

    // Taps the centre of a node of an open screen.
    void TapIn(platform::Automation& bot, platform::Component* screen, const std::string& path) {
        // A fatal assertion leaves only this helper, not the test that called it: after a null
        // screen or a missed tap the caller carries on and fails again at its next check.
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(TapInside(bot, screen->GetNode(), path)) << path;
    }

    // From the main menu through the tier choice into the level choice, settled.
    menus::LevelChooseDialog* OpenLevelChoice(platform::Automation& bot) {
        // EXPECT is used because ASSERT cannot stand in a function that returns a value. A failure
        // still reaches the caller as a null dialog, which each caller asserts on.
        EXPECT_TRUE(bot.Tap(std::string(kLobby) + "Btn_NewGame")) << bot.Error();
        bot.Frames(2);
        return OpenLevelChoiceFromTiers(bot);
    }
    // Needs the tier choice to be open already. It is separate from OpenLevelChoice so that a test
    // can look at the tier choice before moving on.
    menus::LevelChooseDialog* OpenLevelChoiceFromTiers(platform::Automation& bot) {
        auto* tiers = ShownScreen<menus::ModelChooseDialog>();
        EXPECT_NE(tiers, nullptr) << "the new-game button opens the tier choice";
        if (tiers == nullptr) return nullptr;
        TapIn(bot, tiers, "Content/Buttons/Btn_Level");
        bot.Wait(0.4);  // past the scroll to the current level
        return ShownScreen<menus::LevelChooseDialog>();
    }

    // The cell showing level n, or null when it is not in view.
    static menus::LevelCell* Cell(menus::LevelChooseDialog* dialog, int n) {
        // Levels count from 1 and list items from 0, so level 213 is item 212. Cells are reused
        // while scrolling, so ask again after a scroll rather than keeping the pointer.
        platform::Node* cell = dialog->LevelScroller->CellForItem(n - 1);
        return cell != nullptr ? cell->GetComponent<menus::LevelCell>() : nullptr;
    }
    // Both overloads treat an empty reference as not shown, so EXPECT_FALSE(Shown(...)) also
    // passes when the part does not exist. ActiveSelf reads the node's own switch, not its
    // parents'.
    static bool Shown(const platform::Ref<platform::Node>& node) {
        return node && node->ActiveSelf();
    }
    // Takes components, whose visibility is that of the node they sit on; a reference to a node
    // itself picks the plain overload above.
    template <class T>
    static bool Shown(const platform::Ref<T>& part) {
        return part && part->GetNode()->ActiveSelf();
    }

    // Levels 1..solved won, the next one half done.
    void SolvedUpTo(int solved, int current) {
        // Level n is kept at infos[n - 1].
        for (int n = 1; n <= solved; ++n) {
            Levels().infos[n - 1].isLocked = false;
            Levels().infos[n - 1].pro = 1;
        }
        // infos[solved] is level solved + 1: with solved = 212 the last win is infos[211], and
        // infos[212], level 213, is half done and becomes curMaxLevel. There must therefore be a
        // level after the last one won. Its isLocked is left as it was. The current level is
        // passed separately because it may lie below the highest.
        Levels().infos[solved].pro = 0.5f;
        Set().curMaxLevel = solved + 1;
        Set().curLevel = current;
    }
};

TEST_F(LevelChoice, ANewPlayerSeesLevelOneToPlayAndTheRestLocked) {
    Run();
    platform::Automation bot(*engine_);
    menus::LevelChooseDialog* dialog = OpenLevelChoice(bot);
    ASSERT_NE(dialog, nullptr);
    platform::ListView& grid = *dialog->LevelScroller;
    EXPECT_EQ(grid.ItemCount(), 400);
    // Only the rows in view have cells.
    const platform::ItemRange visible = grid.VisibleItems();
    EXPECT_EQ(visible.first, 0);
    // The grid has four levels to a row, so 32 cells are at most eight rows out of a hundred.
    EXPECT_LE(grid.ActiveCellCount(), 32);
    // The range is half open: end is one past the last item in view, so the difference is the
    // number of cells.
    EXPECT_EQ(grid.ActiveCellCount(), visible.end - visible.first);

    menus::LevelCell* first = Cell(dialog, 1);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(Shown(first->proObject)) << "the level to play shows its progress";
    EXPECT_TRUE(Shown(first->frame)) << "and is the current one";
    EXPECT_TRUE(Shown(first->mapLock));
    // One image serves two states, wenhao on a level open to play and thelock on a locked one. Its
    // being shown does not tell them apart, so the sprite's path is compared.
    EXPECT_EQ(first->mapLock->SpritePath(), first->wenhao);
    EXPECT_FALSE(Shown(first->Icon));
    EXPECT_FALSE(Shown(first->nameObject));
    EXPECT_EQ(first->mapNo->GetText(), "1");
    // Item end - 1 shows level end, so the loop runs through level visible.end itself. With an end
    // of 32 it checks levels 2 to 32.
    for (int n = 2; n < visible.end + 1; ++n) {
        menus::LevelCell* cell = Cell(dialog, n);
        ASSERT_NE(cell, nullptr) << n;
        EXPECT_EQ(cell->mapLock->SpritePath(), cell->thelock) << n;
        EXPECT_TRUE(Shown(cell->mapLock)) << n;
        EXPECT_FALSE(Shown(cell->proObject)) << n;
        EXPECT_FALSE(Shown(cell->frame)) << n;
        EXPECT_FALSE(Shown(cell->Icon)) << n;
        EXPECT_EQ(cell->mapNo->GetText(), std::to_string(n));
        // The lock takes its picture's own size.
        const platform::Rect picture = cell->mapLock->Region().source;
        EXPECT_EQ(cell->mapLock->GetNode()->Size(), (platform::Vec2{picture.w, picture.h})) << n;
    }
    EXPECT_TRUE(bot.Screenshot(ScreenshotPath("level-choice-new-player")));

    // Level 2 is locked: the tap does nothing.
    capture_.Clear();
    bot.TapAt(Cell(dialog, 2)->GetNode()->CanvasCenter());
    bot.Frames(2);
    EXPECT_EQ(Set().curLevel, 1);
    EXPECT_EQ(ShownScreen<board::GameBoard>(), nullptr);
    // The same pointer shows that the dialog stayed open and was not closed and opened again.
    EXPECT_EQ(ShownScreen<menus::LevelChooseDialog>(), dialog);

    // Level 1 starts.
    bot.TapAt(Cell(dialog, 1)->GetNode()->CanvasCenter());
    bot.Frames(2);
    board::GameBoard* play = ShownScreen<board::GameBoard>();
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->CurrentGame()._gameType2, model::GameType::Level);
    // The game carries no level number that is checked here; its picture's id is matched with
    // level 1's to show that the right level was started.
    EXPECT_EQ(play->CurrentGame().textureId, levels::ModData::Ins()->GetLevelInfo(1)->textureId);
}

TEST_F(LevelChoice, SolvedLevelsShowTheirPictureAndNameEachCutOnceFromTheAtlas) {
    Run();
    // Levels 193..212 mix all four tiers.
    SolvedUpTo(212, 207);
    platform::Automation bot(*engine_);
    menus::LevelChooseDialog* dialog = OpenLevelChoice(bot);
    ASSERT_NE(dialog, nullptr);
    // These sets gather over both passes of the check below. A level in view in both passes is
    // held once here, while solvedShown counts it twice.
    std::set<platform::TextureId> textures;
    std::set<int> levelsShown;
    std::set<model::GameType> tiers;
    int solvedShown = 0;
    // An ASSERT inside the lambda ends only that pass, and the test goes on after it.
    auto checkSolvedInView = [&] {
        const platform::ItemRange visible = dialog->LevelScroller->VisibleItems();
        // The view can reach past the last level won, so the range is cut at 212; the unsolved
        // cells after it are checked separately.
        for (int n = visible.first + 1; n <= std::min(visible.end, 212); ++n) {
            menus::LevelCell* cell = Cell(dialog, n);
            ASSERT_NE(cell, nullptr) << n;
            EXPECT_TRUE(Shown(cell->Icon)) << n;
            EXPECT_TRUE(cell->Icon->HasSprite()) << n;
            EXPECT_TRUE(Shown(cell->nameObject)) << n;
            EXPECT_EQ(cell->mapName->GetText(), levels::ModData::Ins()->GetLevelName(n)) << n;
            EXPECT_FALSE(Shown(cell->mapLock)) << n;
            EXPECT_FALSE(Shown(cell->proObject)) << n;
            EXPECT_EQ(Shown(cell->frame), n == 207) << n;
            textures.insert(cell->Icon->Region().texture);
            levelsShown.insert(n);
            // Asking for the level's sprite again must give the texture the cell already holds. A
            // picture cut anew for each request would come back with a different texture.
            EXPECT_EQ(cell->Icon->Region().texture,
                      levels::ModData::Ins()->GetLevelSprite(n)->Texture())
                << n << ": the picture cut again";
            tiers.insert(levels::ModData::Ins()->GetLevelInfo(n)->_gameType);
            ++solvedShown;
        }
    };
    // Opened at the current level's row (50: levels 201..), then two rows up.
    checkSolvedInView();
    // Level 213 is the half-done one that SolvedUpTo left after 212. It is in view at once because
    // the opening position follows curMaxLevel, which is 213, and not the current level 207.
    menus::LevelCell* next = Cell(dialog, 213);
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(Shown(next->proObject));
    EXPECT_FLOAT_EQ(next->pro->FillAmount(), 0.5f);
    EXPECT_EQ(next->mapLock->SpritePath(), next->wenhao);
    ASSERT_NE(Cell(dialog, 214), nullptr);
    EXPECT_EQ(Cell(dialog, 214)->mapLock->SpritePath(), Cell(dialog, 214)->thelock);
    dialog->LevelScroller->ScrollToRow(48, 0);
    bot.Frames(2);
    checkSolvedInView();
    EXPECT_GE(solvedShown, 20);
    // Levels climb by effort, so neighbours around level 200 come from the two middle tiers.
    EXPECT_GE(tiers.size(), 2u);
    // Pictures of several tiers from one atlas: each level's picture is cut from it once, into a
    // texture of its own that a cell shown again shares.
    EXPECT_EQ(textures.size(), levelsShown.size());
    EXPECT_EQ(textures.count(0), 0u);

    // A level below the highest is made current even before it starts.
    bot.TapAt(Cell(dialog, 203)->GetNode()->CanvasCenter());
    bot.Frames(2);
    // curMaxLevel is 213, so 203 is already won and may be chosen again. The frame has to move
    // with the choice: the new cell gains it and 207 loses it. Both cells are still in view, in
    // rows 50 and 51, counted from 0.
    EXPECT_EQ(Set().curLevel, 203);
    EXPECT_TRUE(Shown(Cell(dialog, 203)->frame));
    EXPECT_FALSE(Shown(Cell(dialog, 207)->frame));
}

TEST_F(LevelChoice, TheGridOpensAtTheCurrentLevelsRow) {
    // curMaxLevel -> the row that starts a tenth of the view below its top.
    const std::vector<std::pair<int, int>> cases{{1, 0},  {11, 0}, {12, 0},  {13, 0},
                                                 {40, 7}, {41, 7}, {400, 97}};
    // The expected rows fit curMaxLevel / 4 - 3 in whole numbers, never below 0: 41 / 4 is 10,
    // giving row 7; 11 / 4 is 2, giving row 0; 400 gives row 97.
    for (const auto& [maxLevel, row] : cases) {
        SCOPED_TRACE("curMaxLevel " + std::to_string(maxLevel));
        Run();
        // Set before the dialog opens, since the opening position is what is tested.
        Set().curMaxLevel = maxLevel;
        platform::Automation bot(*engine_);
        menus::LevelChooseDialog* dialog = OpenLevelChoice(bot);
        ASSERT_NE(dialog, nullptr);
        platform::ListView& grid = *dialog->LevelScroller;
        auto* scroll = grid.GetNode()->GetComponent<platform::ScrollRect>();
        const platform::RecyclingLayout layout = grid.Layout();
        // Scrolling a tenth of the view less than the row's top leaves the row that tenth below
        // the upper edge. Near either end this may fall outside the scroll range, hence the clamp
        // in the check.
        const float wanted = layout.RowTop(row) - grid.ViewHeight() / 10;
        const float maxScroll = layout.MaxScroll(grid.ViewHeight());
        EXPECT_NEAR(scroll->ScrollOffset().y, std::clamp(wanted, 0.0f, maxScroll), 0.5f);
        // Only an unclamped offset puts the row exactly a tenth down, so the cell's place on
        // screen is checked for those cases alone. Item row * 4 is the first cell of the row.
        if (wanted > 0 && wanted < maxScroll) {
            platform::Node* cell = grid.CellForItem(row * 4);
            ASSERT_NE(cell, nullptr);
            EXPECT_NEAR(cell->CanvasBounds().y - grid.GetNode()->CanvasBounds().y,
                        grid.ViewHeight() / 10, 0.5f);
        }
        // Each case is a fresh run. The engine, which owns the database, goes first, then the
        // client, and the data folder last, so that the next case finds no saved progress.
        engine_.reset();
        client::Client::Destroy();
        std::filesystem::remove_all(dataDir_);
    }
}

TEST_F(LevelChoice, ALevelCostsFiveStrengthAndARefusalOpensTheStrengthDialog) {
    Run();
    SolvedUpTo(3, 1);
    economy::StrengthMod* strength = economy::StrengthMod::Ins();
    ASSERT_NE(strength, nullptr);
    ASSERT_EQ(strength->Strength(), economy::StrengthMod::MaxStrength);
    platform::Automation bot(*engine_);
    menus::LevelChooseDialog* dialog = OpenLevelChoice(bot);
    ASSERT_NE(dialog, nullptr);
    const std::string counter =
        dialog->GetNode()->Find("TopBar/Strength/Label")->GetComponent<platform::Text>()->GetText();
    EXPECT_EQ(counter, "30");

    capture_.Clear();
    bot.TapAt(Cell(dialog, 2)->GetNode()->CanvasCenter());
    bot.Frames(2);
    EXPECT_EQ(strength->Strength(), 25);
    EXPECT_NE(ShownScreen<board::GameBoard>(), nullptr);
    EXPECT_EQ(ShownScreen<economy::StrengthDialog>(), nullptr);
    LeavePlay(bot);
    // Looked up again instead of relying on the pointer from before the game was opened.
    dialog = ShownScreen<menus::LevelChooseDialog>();
    ASSERT_NE(dialog, nullptr) << "leaving the game comes back to the level choice";

    // Three points left: the start is refused, the strength dialog opens, and level 4 is the
    // current one all the same.
    strength->UseStrength([](bool) {}, 22);
    // 25 left after level 2, less the 22 just used, is 3: below the price of 5.
    ASSERT_EQ(strength->Strength(), 3);
    capture_.Clear();
    bot.TapAt(Cell(dialog, 4)->GetNode()->CanvasCenter());
    bot.Frames(2);
    // A refused start takes nothing; the three points are still there.
    EXPECT_EQ(strength->Strength(), 3);
    EXPECT_EQ(ShownScreen<board::GameBoard>(), nullptr);
    EXPECT_NE(ShownScreen<economy::StrengthDialog>(), nullptr);
    EXPECT_EQ(Set().curLevel, 4);
    EXPECT_TRUE(Shown(Cell(dialog, 4)->frame));
    EXPECT_TRUE(bot.Screenshot(ScreenshotPath("level-choice-refused")));
}

TEST_F(LevelChoice, AfterTheLastLevelNoCellAsksForMore) {
    Run();
    // Filled by hand because SolvedUpTo leaves a half-done level after the last one won, and here
    // there must be none.
    for (auto& info : Levels().infos) {
        info.isLocked = false;
        info.pro = 1;
    }
    Set().curMaxLevel = 400;
    Set().curLevel = 400;
    Set().isPassAllLevels = true;
    platform::Automation bot(*engine_);
    menus::LevelChooseDialog* dialog = OpenLevelChoice(bot);
    ASSERT_NE(dialog, nullptr);
    menus::LevelCell* last = Cell(dialog, 400);
    ASSERT_NE(last, nullptr) << "the grid opened at the end";
    const platform::ItemRange visible = dialog->LevelScroller->VisibleItems();
    // The last item in view is level visible.end, so this loop includes level 400 when the grid
    // rests at its end.
    for (int n = visible.first + 1; n <= visible.end; ++n) {
        menus::LevelCell* cell = Cell(dialog, n);
        ASSERT_NE(cell, nullptr);
        EXPECT_FALSE(Shown(cell->proObject)) << n;
        EXPECT_FALSE(Shown(cell->mapLock)) << n;
        EXPECT_TRUE(Shown(cell->Icon)) << n;
    }
    EXPECT_TRUE(Shown(last->frame));
}

TEST_F(LevelChoice, TheLocateArrowTurnsTowardsTheCurrentLevelOrTheTop) {
    Run();
    // Level 200 is made both the current and the highest level, so the opening position and the
    // arrow refer to the same one.
    SolvedUpTo(199, 200);
    platform::Automation bot(*engine_);
    menus::LevelChooseDialog* dialog = OpenLevelChoice(bot);
    ASSERT_NE(dialog, nullptr);
    platform::ListView& grid = *dialog->LevelScroller;
    auto* scroll = grid.GetNode()->GetComponent<platform::ScrollRect>();
    // Opened with the current level (row 50) three rows below the top, so below the middle.
    EXPECT_EQ(dialog->listenIndex, menus::kLocateCurrentBelow);
    // listenIndex changes at once, but the arrow takes time to turn, so its angle is read only
    // after a wait. 90 points down and -90 up.
    bot.Wait(0.6);
    EXPECT_NEAR(dialog->Locate->Rotation(), 90, 0.01f);

    // Near the top, the top is nearer: still up, and the button goes to the top.
    grid.ScrollToRow(3, 0);
    bot.Frames(2);
    EXPECT_EQ(dialog->listenIndex, menus::kLocateTop);
    TapIn(bot, dialog, "LocateBtn");
    bot.Frames(2);
    EXPECT_FLOAT_EQ(scroll->ScrollOffset().y, 0);

    // Between the top and the current level, past the half: down, and back to the level.
    grid.ScrollToRow(30, 0);
    bot.Frames(2);
    EXPECT_EQ(dialog->listenIndex, menus::kLocateCurrentBelow);
    bot.Wait(0.6);
    EXPECT_NEAR(dialog->Locate->Rotation(), 90, 0.01f);
    TapIn(bot, dialog, "LocateBtn");
    bot.Frames(2);
    EXPECT_NEAR(scroll->ScrollOffset().y,
                grid.Layout().RowTop(menus::PageCurRow(200)) - grid.ViewHeight() / 10, 0.5f);

    // Below the current level: up again.
    grid.ScrollToRow(80, 0);
    bot.Frames(2);
    EXPECT_EQ(dialog->listenIndex, menus::kLocateCurrentAbove);
    bot.Wait(0.6);
    EXPECT_NEAR(dialog->Locate->Rotation(), -90, 0.01f);
}

TEST_F(LevelChoice, AFlickAndTheWheelScrollTheGridAndStopAtTheEnds) {
    Run();
    platform::Automation bot(*engine_);
    menus::LevelChooseDialog* dialog = OpenLevelChoice(bot);
    ASSERT_NE(dialog, nullptr);
    platform::ListView& grid = *dialog->LevelScroller;
    auto* scroll = grid.GetNode()->GetComponent<platform::ScrollRect>();
    const float maxScroll = grid.Layout().MaxScroll(grid.ViewHeight());
    // Flicks up the list until it rests at the end; it never rests past it.
    int flicks = 0;
    // The half unit absorbs rounding at the end, and the cap of 40 keeps a list that does not move
    // from looping for ever.
    while (scroll->ScrollOffset().y < maxScroll - 0.5f && flicks < 40) {
        bot.Drag({540, 1500}, {540, 700}, 4);
        // Long enough for the list to coast to a stop, so that the offset read next is a resting
        // one.
        bot.Wait(1.5);
        ++flicks;
        EXPECT_LE(scroll->ScrollOffset().y, maxScroll + 0.5f);
    }
    EXPECT_NEAR(scroll->ScrollOffset().y, maxScroll, 0.5f);
    EXPECT_GT(flicks, 1);
    EXPECT_LT(flicks, 20) << "each flick carries on well past the finger";
    EXPECT_NE(Cell(dialog, 400), nullptr);
    // This counts the cells ever made, not those in view: after travelling through 400 levels, at
    // most ten rows' worth exist.
    EXPECT_LE(grid.CreatedCellCount(), 40) << "cells are reused, not made per level";

    // A positive turn scrolls towards the top, one row for each unit, so the offset falls by three
    // row pitches from the end.
    bot.Wheel({0, 3});
    EXPECT_NEAR(scroll->ScrollOffset().y, maxScroll - 3 * (grid.Layout().RowPitch()), 0.5f);
}

TEST_F(LevelChoice, OpeningALevelResumesItsUnfinishedGame) {
    Run();
    SolvedUpTo(2, 3);
    // LevelGame is called directly, without the dialog, so only the choice between a saved and a
    // new game is tested.
    std::optional<model::GameData> fresh = menus::LevelGame(3);
    ASSERT_TRUE(fresh.has_value());
    EXPECT_EQ(fresh->_gameType2, model::GameType::Level);
    EXPECT_EQ(fresh->life, 3);

    // A fresh game with three values changed, life 1 instead of 3 among them, so that a resumed
    // game can be told from a new one.
    model::GameData left = *fresh;
    left.life = 1;
    left.gameTime = 95;
    left._blockTypes.Set(0, 0, model::BlockType::X);
    // The key is level_ followed by the level's number; LevelGame(3) has to look under the same
    // name.
    engine_->Database().Save("level_3", model::GameDataToText(left));
    std::optional<model::GameData> resumed = menus::LevelGame(3);
    ASSERT_TRUE(resumed.has_value());
    EXPECT_EQ(resumed->life, 1);
    EXPECT_EQ(resumed->gameTime, 95);
    EXPECT_EQ(resumed->_blockTypes.At(0, 0), model::BlockType::X);
    EXPECT_EQ(resumed->_gameType2, model::GameType::Level);

    // An unreadable save is told and the level starts afresh.
    engine_->Database().Save("level_3", "{\"life\": ");
    // Emptied first, so that the message found below can only come from this call.
    capture_.Clear();
    std::optional<model::GameData> again = menus::LevelGame(3);
    ASSERT_TRUE(again.has_value());
    // Three lives again, not the one life saved earlier: nothing of the former game is carried
    // over.
    EXPECT_EQ(again->life, 3);
    EXPECT_TRUE(capture_.Contains("level_3 cannot be read"));
}

TEST_F(LevelChoice, RemovingPracticeHidesItsButtonNowAndInLaterRuns) {
    Run();
    platform::Automation bot(*engine_);
    const std::string practise = std::string(kLobby) + "Btn_Practise";
    bot.Wait(0.6);
    ASSERT_TRUE(bot.Tap(practise + "/Close")) << bot.Error();
    bot.Frames(2);
    auto* dialog = ShownScreen<menus::DeletePractiseDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(bot.Screenshot(ScreenshotPath("delete-practise")));
    TapIn(bot, dialog, "Content/BtnCancel");
    bot.Frames(2);
    EXPECT_EQ(ShownScreen<menus::DeletePractiseDialog>(), nullptr);
    // Cancelling must leave both the button and the stored setting as they were.
    EXPECT_TRUE(engine_->Find(practise)->ActiveInHierarchy());
    EXPECT_TRUE(Set().shouldPractise);

    ASSERT_TRUE(bot.Tap(practise + "/Close")) << bot.Error();
    bot.Frames(2);
    TapIn(bot, ShownScreen<menus::DeletePractiseDialog>(), "Content/BtnReset");
    bot.Frames(2);
    EXPECT_EQ(ShownScreen<menus::DeletePractiseDialog>(), nullptr);
    // The node is still found after the removal; it is only switched off, so its state is checked
    // rather than its absence.
    EXPECT_FALSE(engine_->Find(practise)->ActiveInHierarchy());
    EXPECT_FALSE(Set().shouldPractise);

    // The data folder is kept this time: the second run has to learn from what the first one saved
    // that the button is gone.
    engine_.reset();
    client::Client::Destroy();
    Run();
    EXPECT_FALSE(engine_->Find(practise)->ActiveInHierarchy());
}

TEST_F(LevelChoice, EveryTierButtonStartsAPracticeGame) {
    Run();
    platform::Automation bot(*engine_);
    ASSERT_TRUE(bot.Tap(std::string(kLobby) + "Btn_NewGame")) << bot.Error();
    bot.Frames(2);
    // This pointer is used for all five buttons. The tier choice stays open beneath the play
    // screen, and LeavePlay comes back to it each time.
    auto* tiers = ShownScreen<menus::ModelChooseDialog>();
    ASSERT_NE(tiers, nullptr);
    EXPECT_TRUE(bot.Screenshot(ScreenshotPath("tier-choice")));
    std::set<model::GameType> tiersPlayed;
    for (const char* button : {"Btn_Begin", "Btn_Easy", "Btn_Normal", "Btn_Hard", "Btn_VeryHard"}) {
        capture_.Clear();
        TapIn(bot, tiers, std::string("Content/Buttons/") + button);
        bot.Frames(2);
        board::GameBoard* play = ShownScreen<board::GameBoard>();
        ASSERT_NE(play, nullptr) << button;
        EXPECT_NE(play->CurrentGame()._gameType2, model::GameType::Level) << button;
        tiersPlayed.insert(play->CurrentGame()._gameType);
        LeavePlay(bot);
    }
    // A set holds each tier once, so two buttons starting the same tier would leave it smaller
    // than kTiers.
    EXPECT_EQ(tiersPlayed.size(), menus::ModelChooseDialog::kTiers.size());
    TapIn(bot, tiers, "Content/CloseBtn");
    bot.Frames(2);
    EXPECT_EQ(ShownScreen<menus::ModelChooseDialog>(), nullptr);
}

// Screens to look at (NONOGRAM_SCREENSHOTS keeps them) in the three languages.
TEST_F(LevelChoice, ScreensInEveryLanguage) {
    pixelWidth_ = 540;
    for (auto language :
         {text::LanguageEnum::en, text::LanguageEnum::zh, text::LanguageEnum::zht}) {
        const std::string name = text::LanguageName(language);
        SCOPED_TRACE(name);
        Run();
        // Storing the language is followed by a restart of the game, so that the screens are built
        // in it.
        text::Localization::StoreLanguage(language);
        client::Client::RestartGame();
        engine_->RunFrames(4);
        // Done after the restart, so that the records edited are those the restarted game uses.
        SolvedUpTo(22, 9);
        platform::Automation bot(*engine_);
        ASSERT_TRUE(bot.Tap(std::string(kLobby) + "Btn_NewGame")) << bot.Error();
        bot.Wait(0.5);
        EXPECT_TRUE(bot.Screenshot(ScreenshotPath("tier-choice-" + name)));
        // The tier choice is already open for its screenshot, so the new-game button must not be
        // tapped again.
        menus::LevelChooseDialog* dialog = OpenLevelChoiceFromTiers(bot);
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(bot.Screenshot(ScreenshotPath("level-choice-" + name)));
        engine_.reset();
        client::Client::Destroy();
        // Removing the folder keeps this round's language and progress out of the next one.
        std::filesystem::remove_all(dataDir_);
    }
}

}  // namespace
