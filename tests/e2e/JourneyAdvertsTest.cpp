// Journey 3, adverts and economy as the desktop shell simulates adverts: the revive video after
// three wrong touches, the coin video from the menu's counter, a skin bought, and strength
// taken by levels, given back by its video and bought full. The saving pot's videos and payout
// are played through in MainMenuSavingPot.
#include <gtest/gtest.h>

#include <string>

#include "Journey.h"

namespace {

constexpr const char* kLobby = "Menu/Group/MainBoard/Panels/Strip/LobbyBoard/";
constexpr const char* kCloseAdvert = "ShellAdvert/Card/Close";
// A simulated video counts once it has played this long.
constexpr double kWholeVideo = 5.5;

class AdvertsAndEconomy : public e2e::Journey {
  protected:
    void WatchTheVideo() {
        Wait(1);
        Shot("advert");
        Wait(kWholeVideo - 1);
        Tap(kCloseAdvert, 0.5);
    }
    // Opens level 1 from the level grid `times` times, leaving it each time, then goes home.
    void OpenLevelOneAndLeave(int times) {
        Tap(std::string(kLobby) + "BG/Btn_NewGame");
        Tap("Buttons/Btn_Level");
        ExpectTop("UI/LevelChooseDialog");
        for (int i = 0; i < times; ++i) {
            TapText("1");
            ExpectTop("UI/GameBoard");
            Tap("GameBoard/BG/Head/Back");
            Tap("RestartBoard/Content/ExitBtn", 1);
            ExpectTop("UI/LevelChooseDialog");
        }
        Key("Escape");
        Key("Escape");
        ExpectTop("UI/MainBoard");
    }
};

TEST_F(AdvertsAndEconomy, ReviveCoinsAndASkin) {
    Launch();
    SkipTheTutorial();
    Tap(std::string(kLobby) + "BG/Btn_Practise", 1);
    ExpectTop("UI/GameBoard");
    TouchWrongCells(3);
    ExpectTop("UI/ReviveDialog");
    Shot("revive");
    Tap("ReviveDialog/Content/ReviveBtn", 0);
    WatchTheVideo();
    ExpectTop("UI/GameBoard");
    EXPECT_FALSE(Node("Head/Hearts/Heart0").IsAbsent()) << "a life given back";
    Shot("revived");
    WinTheBoard();
    if (HasFailure()) return;
    Tap("Buttons/HomeBtn", 2);
    // An interstitial may follow the win; none is fine too.
    if (!Node(kCloseAdvert).IsAbsent()) Tap(kCloseAdvert, 0.5);
    ExpectTop("UI/MainBoard");

    // Fifty coins for a video watched to its end.
    const int coins = NumberOf(std::string(kLobby) + "Coins/Label");
    Tap(std::string(kLobby) + "Coins");
    ExpectTop("UI/GetCoinDialog");
    Shot("coin-dialog");
    Tap("GetCoinDialog/Content/GetBtn", 0);
    WatchTheVideo();
    Wait(1);
    EXPECT_EQ(NumberOf(std::string(kLobby) + "Coins/Label"), coins + 50);

    // The first skin for sale bought with coins, then in use.
    Tap(std::string(kLobby) + "BG/Row/Skin");
    ExpectTop("UI/SkinDialog");
    Shot("skins");
    Tap("SkinItem/BuyBtn");
    Shot("skin-bought");
    EXPECT_EQ(NumberOf(std::string(kLobby) + "Coins/Label"), coins + 50 - 200);
    Key("Escape");
    ExpectTop("UI/MainBoard");

    // Strength: two openings of level 1 take 10; the video gives 15 (no more than 30), a
    // third opening takes 5 and the full refill buys the rest for 100 coins.
    OpenLevelOneAndLeave(2);
    EXPECT_EQ(NumberOf(std::string(kLobby) + "Strength/Label"), 20);
    Tap(std::string(kLobby) + "Strength");
    ExpectTop("UI/StrengthDialog");
    Shot("strength");
    Tap("StrengthDialog/Content/VideoBtn", 0);
    WatchTheVideo();
    Wait(1);
    EXPECT_EQ(NumberOf(std::string(kLobby) + "Strength/Label"), 30) << "15 more, at most 30";
    if (Top() == "UI/StrengthDialog") Key("Escape");
    ExpectTop("UI/MainBoard");
    OpenLevelOneAndLeave(1);
    EXPECT_EQ(NumberOf(std::string(kLobby) + "Strength/Label"), 25);
    const int before = NumberOf(std::string(kLobby) + "Coins/Label");
    Tap(std::string(kLobby) + "Strength");
    ExpectTop("UI/StrengthDialog");
    Tap("StrengthDialog/Content/FullBtn", 1);
    if (Top() == "UI/StrengthDialog") Key("Escape");
    ExpectTop("UI/MainBoard");
    EXPECT_EQ(NumberOf(std::string(kLobby) + "Strength/Label"), 30);
    EXPECT_EQ(NumberOf(std::string(kLobby) + "Coins/Label"), before - 100);
    Shot("strength-full");
    EXPECT_EQ(Quit(), 0) << Stderr();
}

}  // namespace
