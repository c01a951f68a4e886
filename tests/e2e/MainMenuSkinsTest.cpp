// The skins from the main menu as the player sees them: the dialog's list, buying with enough
// and too few coins, using an owned skin (the menu, the dialog and the play screen change at
// once and stay so after a restart), and a screenshot of the menu and the board in every skin.
#include <gtest/gtest.h>

#include <string>

#include "../board/PlayScene.h"
#include "MenuRunFixture.h"
#include "board/play/GameBoard.h"
#include "economy/CommonMod.h"
#include "economy/GetCoinDialog.h"
#include "economy/skins/SkinDialog.h"
#include "economy/skins/SkinItem.h"
#include "economy/skins/SkinMod.h"
#include "levels/ModData.h"
#include "platform/engine/Automation.h"
#include "platform/engine/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/ListView.h"
#include "text/LString.h"
#include "text/LocalizedUtil.h"

namespace {

using economy::SkinDialog;
using economy::SkinItem;
using economy::SkinMod;
using economy::SkinStatus;

// The background Image sits on this node itself, which is where MenuPicture reads it; the play
// screen keeps its own on a child called BG.
constexpr const char* kMenu = "Menu/Group/MainBoard";
constexpr const char* kSkinButton = "Menu/Group/MainBoard/Panels/Strip/LobbyBoard/BG/Row/Skin";

// The helpers read what is on screen from live nodes and leave the module's own record to separate
// checks through SkinMod. Dialog and Cell search anew on each call, so a result should not be kept
// across a scroll, a closed dialog or a restart: the list hands its cells on to other skins.
class MainMenuSkins : public e2e::MenuRun {
  protected:
    int Coins() { return economy::CommonMod::Ins()->GetItemAmount(economy::ItemType::Coin); }
    // The module takes a change, not a total, so the difference is passed: going from 500 coins to
    // 99 sends -401.
    void SetCoins(int amount) {
        economy::CommonMod::Ins()->ChangeItemAmount(economy::ItemType::Coin, amount - Coins());
    }
    std::string MenuPicture() {
        return engine_->Root()->Find(kMenu)->GetComponent<platform::Image>()->SpritePath();
    }
    SkinDialog* Dialog() { return ShownScreen<SkinDialog>(); }
    void OpenDialog(platform::Automation& bot) {
        ASSERT_TRUE(bot.Tap(kSkinButton)) << bot.Error();
        bot.Frames(2);
        ASSERT_NE(Dialog(), nullptr) << "the skin button opens the dialog";
    }
    // The list's cell showing skin `index` (scrolled into view first).
    SkinItem* Cell(int index) {
        platform::ListView& list = *Dialog()->listView;
        // The list builds fewer cells than it has skins, so a far skin has no cell until it is
        // scrolled to. The two frames let the list settle before the cell is asked for. The dialog
        // must be open.
        list.ScrollToItem(index, 0);
        engine_->RunFrames(2);
        platform::Node* cell = list.CellForItem(index);
        return cell != nullptr ? cell->GetComponent<SkinItem>() : nullptr;
    }
    // Which of the cell's three states shows: "buy", "use" or "in use" (and only one).
    static std::string State(const SkinItem& item) {
        const bool buy = item.buyBtn->GetNode()->ActiveSelf();
        const bool use = item.useBtn->GetNode()->ActiveSelf();
        const bool inUse = item.usingBtn->ActiveSelf();
        // The flags add up as integers: 1 means exactly one button shows, while 0 or 2 gives
        // "mixed". The answer is a string so that a failed expectation prints the state it found.
        if (buy + use + inUse != 1) return "mixed";
        if (inUse != item.selectFrame->ActiveSelf()) return "frame disagrees";
        return buy ? "buy" : use ? "use" : "in use";
    }
    // Works by position: TapInside hits the middle of the part on the canvas, so the cell has to
    // be in view, which Cell sees to. A failed ASSERT leaves this helper only; the test itself
    // runs on.
    void Tap(platform::Automation& bot, SkinItem* item, const char* part) {
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(TapInside(bot, item->GetNode(), part)) << part;
        bot.Frames(2);
    }
};

TEST_F(MainMenuSkins, BuyingThenUsingASkinChangesEveryBackgroundAndLastsARestart) {
    // Must come before Run, which hands the width to the new engine; 540 gives a height of 540 *
    // 16 / 9 = 960.
    pixelWidth_ = 540;
    Run();
    platform::Automation bot(*engine_);
    bot.Wait(0.6);
    EXPECT_EQ(MenuPicture(), "Skin/0");
    OpenDialog(bot);
    EXPECT_EQ(Dialog()->listView->ItemCount(), 10);
    EXPECT_LT(Dialog()->listView->CreatedCellCount(), 10) << "cells are recycled";
    EXPECT_EQ(State(*Cell(0)), "in use");
    EXPECT_EQ(Cell(0)->nameLabel->GetText(), "Classic");
    EXPECT_EQ(Cell(0)->icon->SpritePath(), "Atlas/Skin#0");
    EXPECT_TRUE(bot.Screenshot(ScreenshotPath("skin-dialog")));

    const int cost = SkinMod::Ins()->GetAllSkinInfo()[3].Cost;
    // With a price of 0 the check that coins were taken would prove nothing.
    ASSERT_GT(cost, 0);
    ASSERT_GE(Coins(), cost);
    const int before = Coins();
    EXPECT_EQ(State(*Cell(3)), "buy");
    EXPECT_EQ(Cell(3)->costLabel->GetText(), std::to_string(cost));
    // Buying only makes the skin owned. The menu must still show skin 0 afterwards, and a second
    // tap, on the use button, is what switches it.
    Tap(bot, Cell(3), "BuyBtn");
    EXPECT_EQ(Coins(), before - cost);
    EXPECT_EQ(State(*Cell(3)), "use") << "owned, not yet in use";
    EXPECT_EQ(MenuPicture(), "Skin/0");

    Tap(bot, Cell(3), "UseBtn");
    EXPECT_EQ(State(*Cell(3)), "in use");
    EXPECT_EQ(State(*Cell(0)), "use") << "the former skin offers its use button again";
    EXPECT_EQ(MenuPicture(), "Skin/3") << "the menu behind the dialog changed at once";
    // The dialog shows the current skin in its header as well, so one switch has to reach three
    // places: this picture, the cells and the menu.
    platform::Node* header = Dialog()->GetNode()->Find("Content/Header/Window/Skin");
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->GetComponent<platform::Image>()->SpritePath(), "Skin/3");
    EXPECT_TRUE(bot.Screenshot(ScreenshotPath("skin-dialog-bought")));

    // The play screen opened now shows it too.
    board::GameBoard::Show(
        board::testing::GameOf(board::testing::kFiveByFive, model::GameType::Begin));
    engine_->RunFrames(3);
    ASSERT_NE(board::GameBoard::Ins(), nullptr);
    platform::Node* boardBackground = board::GameBoard::Ins()->GetNode()->Find("BG");
    EXPECT_EQ(boardBackground->GetComponent<platform::Image>()->SpritePath(), "Skin/3");

    // Run drops the engine and starts another on the same data folder, so what is checked next can
    // only come from storage. The header and boardBackground pointers belong to the old engine and
    // must not be used from here on; before and cost are plain numbers and stay good.
    Run();
    EXPECT_EQ(MenuPicture(), "Skin/3") << "after a restart";
    EXPECT_EQ(Coins(), before - cost);
    EXPECT_EQ(SkinMod::Ins()->GetAllSkinInfo()[3].Status, SkinStatus::Using);
}

TEST_F(MainMenuSkins, TooFewCoinsChangeNothingAndOpenTheCoinDialog) {
    Run();
    platform::Automation bot(*engine_);
    bot.Wait(0.6);
    OpenDialog(bot);
    const int cost = SkinMod::Ins()->GetAllSkinInfo()[9].Cost;
    // One coin below the price, the closest case that must be refused.
    SetCoins(cost - 1);
    Tap(bot, Cell(9), "BuyBtn");
    EXPECT_EQ(Coins(), cost - 1);
    EXPECT_EQ(State(*Cell(9)), "buy");
    EXPECT_EQ(SkinMod::Ins()->GetAllSkinInfo()[9].Status, SkinStatus::Lock);
    EXPECT_EQ(ShownBanner(), text::LocalizedUtil::T(
                                 text::LString::GAME_GAMESCRIPTS_UI_GAMEBOARD_ONHINTTOGGLECLICK));
    EXPECT_NE(ShownScreen<economy::GetCoinDialog>(), nullptr);

    // Exactly enough is enough.
    ASSERT_TRUE(
        TapInside(bot, ShownScreen<economy::GetCoinDialog>()->GetNode(), "Content/CloseBtn"));
    // Taps go by position, so the coin dialog has to be gone before the buy button underneath can
    // be hit again.
    bot.Frames(2);
    ASSERT_EQ(ShownScreen<economy::GetCoinDialog>(), nullptr);
    SetCoins(cost);
    Tap(bot, Cell(9), "BuyBtn");
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(State(*Cell(9)), "use");
}

// Not a check of looks: the pictures are for people to look at (NONOGRAM_SCREENSHOTS keeps
// them). It does check that every skin reaches both screens.
TEST_F(MainMenuSkins, ScreenshotsOfTheMenuAndTheBoardInEverySkin) {
    pixelWidth_ = 540;
    Run();
    platform::Automation bot(*engine_);
    bot.Wait(0.6);
    SkinMod& skins = *SkinMod::Ins();
    for (const economy::SkinInfo& skin : skins.GetAllSkinInfo()) {
        // UsingSkin has to succeed for each skin, so each is unlocked first. The second loop needs
        // no unlocking, as the skins stay owned within this run.
        skins.UnLockSkin(skin.Id);
        ASSERT_TRUE(skins.UsingSkin(skin.Id));
        bot.Frames(2);
        EXPECT_EQ(MenuPicture(), SkinMod::PicturePath(skin.Id));
        EXPECT_TRUE(bot.Screenshot(ScreenshotPath("skin-" + std::to_string(skin.Id) + "-menu")));
    }
    board::GameBoard::Show(
        board::testing::GameOf(board::testing::kFiveByFive, model::GameType::Begin));
    bot.Wait(1.0);
    ASSERT_NE(board::GameBoard::Ins(), nullptr);
    // Fetched once, before the loop: the board stays open while the skins change, so the loop
    // proves that an open board follows the switch, not merely that a new one opens with the right
    // picture.
    platform::Image* background =
        board::GameBoard::Ins()->GetNode()->Find("BG")->GetComponent<platform::Image>();
    for (const economy::SkinInfo& skin : skins.GetAllSkinInfo()) {
        ASSERT_TRUE(skins.UsingSkin(skin.Id));
        bot.Frames(2);
        EXPECT_EQ(background->SpritePath(), SkinMod::PicturePath(skin.Id));
        EXPECT_TRUE(bot.Screenshot(ScreenshotPath("skin-" + std::to_string(skin.Id) + "-board")));
    }
}

}  // namespace
