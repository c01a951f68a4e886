// Journey 3, adverts and economy as the desktop shell simulates adverts: the revive video after
// three wrong touches, the coin video from the menu's counter, a skin bought, and strength
// taken by levels, given back by its video and bought full; and the saving pot filled by the
// lines of won games, its rate raised to the top by videos and emptied at it.
#include <gtest/gtest.h>

#include <string>

#include "Journey.h"

namespace {

constexpr const char* kLobby = "Menu/Group/MainBoard/Panels/Strip/LobbyBoard/";
constexpr const char* kCloseAdvert = "ShellAdvert/Card/Close";
constexpr const char* kPot = "Menu/Group/MainBoard/Panels/Strip/LobbyBoard/BG/Row/Pot";
constexpr const char* kTopTier = "SavingPotDialog/Content/Tiers/X5/";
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
    // The active node called `name` whose top edge is at `top` (a list row's button).
    json::JToken InRow(const std::string& name, float top) {
        return InRow(Now()["root"], name, top);
    }
    void TapInRow(const std::string& name, float top) {
        const json::JToken node = InRow(name, top);
        ASSERT_FALSE(node.IsAbsent()) << "no " << name << " in the row at " << top;
        const json::JToken rect = node["rect"];
        ASSERT_EQ(Game().Ask("tap " + e2e::Number(rect[0].AsFloat() + rect[2].AsFloat() / 2) + " " +
                             e2e::Number(rect[1].AsFloat() + rect[3].AsFloat() / 2)),
                  "ok")
            << Stderr();
        Wait(0.6);
    }
    static json::JToken InRow(const json::JToken& node, const std::string& name, float top) {
        if (!node["active"].AsBool()) return {};
        if (node["name"].AsString() == name && node["rect"][1].AsFloat() == top) return node;
        for (const json::JToken& child : node["children"].AsArray()) {
            json::JToken found = InRow(child, name, top);
            if (!found.IsAbsent()) return found;
        }
        return {};
    }
    // Wins the menu's next practice game and comes home.
    void WinAPracticeGame() {
        Tap(std::string(kLobby) + "BG/Btn_Practise", 1);
        WinTheBoard();
        if (HasFailure()) return;
        // The finish advert, when its turn comes, lies over the dialog's buttons.
        Wait(3);
        if (!Node(kCloseAdvert).IsAbsent()) Tap(kCloseAdvert, 0.5);
        Tap("Buttons/HomeBtn", 2);
        if (!Node(kCloseAdvert).IsAbsent()) Tap(kCloseAdvert, 0.5);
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
    // The first skin for sale, its row found by its buy button (the list's rows share a path).
    const json::JToken forSale = Node("SkinItem/BuyBtn");
    ASSERT_FALSE(forSale.IsAbsent()) << "no skin for sale";
    const float row = forSale["rect"][1].AsFloat();
    const std::string menuPicture = Node("Menu/Group/MainBoard")["image"].AsString();
    TapInRow("BuyBtn", row);
    Shot("skin-bought");
    EXPECT_EQ(NumberOf(std::string(kLobby) + "Coins/Label"), coins + 50 - 200);
    // Bought is owned, not yet worn: its use button puts it on.
    EXPECT_TRUE(InRow("BuyBtn", row).IsAbsent()) << "the bought skin is still for sale";
    TapInRow("UseBtn", row);
    Shot("skin-in-use");
    EXPECT_TRUE(InRow("UseBtn", row).IsAbsent()) << "the skin worn still offers its use";
    EXPECT_FALSE(InRow("UsingBtn", row).IsAbsent()) << "the skin worn is not marked in use";
    Key("Escape");
    ExpectTop("UI/MainBoard");
    const std::string worn = Node("Menu/Group/MainBoard")["image"].AsString();
    EXPECT_NE(worn, "") << "the menu shows no picture";
    EXPECT_NE(worn, menuPicture) << "the menu keeps the picture it had before";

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

TEST_F(AdvertsAndEconomy, ThePotFilledByPlayIsEmptiedAtItsTopRate) {
    Launch();
    SkipTheTutorial();
    // A finished line sends 5 coins now and then; games are won until the pot can be emptied.
    const std::string potMoney = std::string(kPot) + "/Money/Label";
    constexpr int kMinimum = 100;  // the shipped tuning file's MinSavingPot
    for (int game = 0; game < 30 && NumberOf(potMoney) < kMinimum; ++game) {
        WinAPracticeGame();
        if (HasFailure()) return;
    }
    const int saved = NumberOf(potMoney);
    ASSERT_GE(saved, kMinimum) << "thirty won games did not fill the pot";
    Shot("pot-full");

    Tap(kPot);
    ExpectTop("UI/SavingPotDialog");
    EXPECT_EQ(NumberOf("SavingPotDialog/Content/Header/Money"), saved);
    // Every video watched to its end is one step; the top tier's button counts them to 10.
    for (int video = 0; video < 10 && !Node(std::string(kTopTier) + "AdBtn").IsAbsent(); ++video) {
        Tap(std::string(kTopTier) + "AdBtn", 0);
        WatchTheVideo();
        Wait(0.5);
        if (HasFailure()) return;
    }
    EXPECT_TRUE(Node(std::string(kTopTier) + "AdBtn").IsAbsent()) << "ten videos did not do";
    Shot("pot-top-rate");
    // The x3 collection is greyed once x5 is reached: a tap on it empties nothing.
    const int coins = NumberOf(std::string(kLobby) + "Coins/Label");
    Tap("SavingPotDialog/Content/Tiers/X3/FreeBtn");
    EXPECT_EQ(NumberOf("SavingPotDialog/Content/Header/Money"), saved);
    Tap(std::string(kTopTier) + "FreeBtn", 1);
    Shot("pot-emptied");
    EXPECT_EQ(NumberOf("SavingPotDialog/Content/Header/Money"), 0);
    Key("Escape");
    ExpectTop("UI/MainBoard");
    EXPECT_EQ(NumberOf(std::string(kLobby) + "Coins/Label"), coins + 5 * saved);
    EXPECT_EQ(NumberOf(potMoney), 0);
    EXPECT_EQ(Quit(), 0) << Stderr();
}

}  // namespace
