// The finish dialog on its real template over a stand-in play screen: the win recorded per
// mode once the zoom has ended (and never by a dialog left before that), the finish advert's
// count and waiting time, continue and home with their paths, the daily first-win reward.
#include "board/dialogs/FinishDialog.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "DialogScene.h"
#include "board/grid/BlockManager.h"
#include "board/play/GameBoard.h"
#include "board/play/GamePicture.h"
#include "board/play/ModLogic.h"
#include "client/EventManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Palette.h"
#include "platform/ui/ParticleEmitter.h"
#include "platform/ui/Text.h"
#include "text/LocalizedUtil.h"

namespace board {
namespace {

// Drives the finish dialog from opening to its buttons and checks what it shows, records, pays and
// opens next. A test sets the controller's records, builds a game, opens the dialog over a play
// screen with ShowFinish, runs the zoom with HandOver, then taps a button and reads the screens
// and records again. HandOver has to come before any check of a recorded win, since the win is
// written when the zoom ends. The grid picture test stands apart: it needs no scene and examines
// pixels directly.
class DialogFinishTest : public testing::DialogScene {
  protected:
    // Building the same level twice gives equal games, so a test can build the expected next level
    // here and compare it with the one on screen.
    model::GameData LevelGame(int levelNo) {
        std::optional<model::LevelInfo> info = Catalogue().GetLevelInfo(levelNo);
        EXPECT_TRUE(info);
        std::optional<model::GameData> game = Catalogue().BuildSequenceGame(*info);
        EXPECT_TRUE(game);
        game->_gameType2 = model::GameType::Level;
        return *game;
    }
    // The seconds go into gameTime, the value the statistics are later checked against. Unlike the
    // level and daily builders, this one leaves _gameType2 as the catalogue set it.
    model::GameData PracticeGame(model::GameType tier, int id, float seconds) {
        std::optional<model::GameData> game = Catalogue().BuildFixedGame(tier, id);
        EXPECT_TRUE(game);
        game->gameTime = seconds;
        return *game;
    }
    // Sets the controller's date to the day the game is built for, so both name the same day when
    // the dialog opens.
    model::GameData DailyGame(int year, int month, int day) {
        Controller().year = year;
        Controller().month = month;
        Controller().day = day;
        std::optional<model::GameData> game =
            Catalogue().BuildDailyGame(model::CalendarDate{year, month, day});
        EXPECT_TRUE(game);
        game->_gameType2 = model::GameType::Daily;
        return *game;
    }

    // Over the play screen that is open, or one of the game's own when none is.
    FinishDialog* ShowFinish(const model::GameData& game, bool isTutorial = false) {
        // A play screen left open by an earlier call is reused even if it holds another game. A
        // test that needs the board to match the dialog must first go back to the menu.
        if (GameBoard::Ins() == nullptr) OpenPlayScreen(game);
        FinishDialog::Show(game, isTutorial, "01:40");
        bot->Frames(1);
        FinishDialog* dialog = Open<FinishDialog>();
        EXPECT_NE(dialog, nullptr);
        return dialog;
    }
    // What the board's finish sequence does a second after opening the dialog.
    void HandOver(FinishDialog* dialog) {
        // The picture is switched on before the zoom that moves it. The extra 0.1 s carries the
        // wait past the zoom's end, where the win is recorded.
        dialog->finish_img->GetNode()->SetActive(true);
        dialog->DoMoveAndZoomIn();
        bot->Wait(FinishDialog::kZoomSeconds + 0.1);
    }
    void Continue(FinishDialog* dialog) { TapIn(dialog, "Buttons/ContinueBtn"); }
    // The real play screen is open with that game, fresh.
    void ExpectPlaying(const model::GameData& game) {
        GameBoard* screen = GameBoard::Ins();
        // A failed ASSERT returns from this helper only, and the calling test goes on.
        ASSERT_NE(screen, nullptr) << "a play screen is open";
        EXPECT_EQ(screen->CurrentGame()._gameType, game._gameType);
        EXPECT_EQ(screen->CurrentGame()._gameType2, game._gameType2);
        EXPECT_EQ(screen->CurrentGame().textureId, game.textureId);
        EXPECT_EQ(screen->CurrentGame()._answer, game._answer);
    }
    // Which information rows show: date, difficulty, level.
    std::vector<bool> RowsShown(FinishDialog* dialog) {
        // The order is fixed by the list below: practice reads {false, true, false}, a daily game
        // {true, false, false}.
        std::vector<bool> shown;
        for (const char* row : {"Info/Date", "Info/Difficulty", "Info/Level"}) {
            shown.push_back(dialog->GetNode()->Find(row)->ActiveSelf());
        }
        return shown;
    }
};

// Plays four wins in a row in one scene. Continue leaves the next level's play screen open, and
// the following case shows its dialog over that screen.
TEST_F(DialogFinishTest, NumberedLevelWinAdvancesTheLevelsOnceTheZoomEnds) {
    struct Case {
        const char* name;
        int won, maxBefore;
        // Whether the won level's entry ends up unlocked with full progress; when false, the entry
        // must stay as it was.
        bool unlocked;
        int maxAfter, curAfter;
        bool passedAll;
    };
    // curLevel moves to the level after the one won and curMaxLevel rises only when the newest is
    // won: 12 of 12 gives 13 and 13, 5 of 12 gives 6 and 12. At 400 both stay put and
    // isPassAllLevels is set instead.
    const Case cases[] = {
        {"the newest level", 12, 12, true, 13, 13, false},
        {"the one before the newest", 11, 12, true, 12, 12, false},
        {"an older level replayed", 5, 12, false, 12, 6, false},
        {"the last level", 400, 400, true, 400, 400, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both are references into the controller, so the checks further down read what the dialog
        // wrote, not a copy from before.
        records::SetData& set = Controller().SetData();
        records::LevelInfos& levels = Controller().LevelInfomation();
        set.curLevel = c.won;
        set.curMaxLevel = c.maxBefore;
        set.isPassAllLevels = false;
        // A new list for each case, so an entry unlocked by an earlier win cannot make a later
        // check pass.
        levels = records::LevelInfos::New();
        // Levels count from 1 and the list from 0. The 0.25 is a marker: a recorded win turns it
        // into 1, while the replay of level 5 must leave it alone.
        levels.infos[c.won - 1].pro = 0.25f;

        FinishDialog* dialog = ShowFinish(LevelGame(c.won));
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(ModLogic::Ins()->FinishDialog.Get(), dialog) << "reachable by the board";
        EXPECT_FALSE(dialog->finish_img->GetNode()->ActiveSelf()) << "hidden until the hand-over";
        EXPECT_EQ(dialog->finish_img->GetNode()->SizeDelta().x, FinishDialog::kBoardPictureSize);
        EXPECT_FALSE(dialog->GetNode()->Find("Buttons")->ActiveSelf());
        // The dialog was handed 01:40, yet its clock still reads zero before the zoom.
        EXPECT_EQ(dialog->time->GetText(), "00:00");
        EXPECT_EQ(set.curLevel, c.won) << "nothing is recorded before the zoom ends";

        HandOver(dialog);
        EXPECT_TRUE(dialog->WinRecorded());
        EXPECT_EQ(dialog->finish_img->GetNode()->SizeDelta().x, FinishDialog::kCardPictureSize);
        EXPECT_FLOAT_EQ(dialog->bg_img->Alpha(), 1);
        EXPECT_TRUE(dialog->GetNode()->Find("Buttons")->ActiveSelf());
        EXPECT_EQ(RowsShown(dialog), (std::vector<bool>{false, false, true}));
        EXPECT_EQ(dialog->level->GetText(), std::to_string(c.won));
        EXPECT_EQ(dialog->title->GetText(), "Level complete!");
        EXPECT_EQ(dialog->button->GetText(), "Continue");
        EXPECT_FALSE(dialog->_new_game_btn->GetNode()->ActiveSelf());
        EXPECT_EQ(!levels.infos[c.won - 1].isLocked, c.unlocked);
        EXPECT_FLOAT_EQ(levels.infos[c.won - 1].pro, c.unlocked ? 1.0f : 0.25f);
        EXPECT_EQ(set.curMaxLevel, c.maxAfter);
        EXPECT_EQ(set.curLevel, c.curAfter);
        EXPECT_EQ(set.isPassAllLevels, c.passedAll);
        // The level number is part of the report and differs in each case, so the count is 1 even
        // if reports from earlier cases are still held.
        EXPECT_EQ(Reported(client::StatEvent::Level_Success, "LV" + std::to_string(c.won)), 1);
        EXPECT_EQ(Reported(client::StatEvent::LevelPass, std::to_string(c.won)), 1);

        EXPECT_TRUE(shell->BannerShown());
        Continue(dialog);
        bot->Frames(2);
        // The dialog and the play screen make way for the next level's play screen.
        EXPECT_EQ(ScreenNames(), (std::vector<std::string>{kMenuScreen, kPlayScreen}));
        // After the replay of level 5 this is level 6, not the newest one; after the last level it
        // is level 400 again.
        ExpectPlaying(LevelGame(c.curAfter));
        EXPECT_TRUE(shell->BannerShown()) << "the next game's banner stays";
    }
}

// Goes through the play screen's own input and timing where the other tests call HandOver, so it
// also covers the board's part in starting the zoom.
TEST_F(DialogFinishTest, RealWinHandsOverAndRecordsTheLevelWhenTheZoomEnds) {
    records::SetData& set = Controller().SetData();
    set.curLevel = 12;
    set.curMaxLevel = 12;
    const model::GameData game = LevelGame(12);
    OpenPlayScreen(game);
    GameBoard* screen = GameBoard::Ins();
    ASSERT_NE(screen, nullptr);
    BlockManager* board = screen->CurrentBlockManager();
    ASSERT_NE(board, nullptr);
    // Every filled cell of the solution tapped in fill mode, the finger moving a little within
    // the cell as a real tap does.
    for (int row = 0; row < game._size; ++row) {
        for (int column = 0; column < game._size; ++column) {
            // Cells outside the solution stay unmarked: the fills alone complete the puzzle.
            if (!game._answer.At(row, column)) continue;
            const platform::Vec3 centre = board->GetBlockPosition(row, column);
            // Press, move and release form one stroke and must come in this order for each cell;
            // the last cell's release is the one that wins.
            screen->OnPointerDown(board, centre, {row, column});
            screen->StrokeTo({centre.x + 0.5f, centre.y, 0});
            screen->StrokeRelease();
        }
    }
    bot->Frames(1);
    FinishDialog* dialog = Open<FinishDialog>();
    ASSERT_NE(dialog, nullptr) << "the winning release opens the dialog";
    // Half a second is still short of the hand-over, so neither the picture nor the record may
    // have changed.
    bot->Wait(0.5);
    EXPECT_FALSE(dialog->finish_img->GetNode()->ActiveSelf()) << "the board still shows it";
    EXPECT_EQ(set.curLevel, 12);
    // The hand-over a second after the win, then the 1.5 s zoom.
    bot->Wait(0.7);
    EXPECT_TRUE(dialog->finish_img->GetNode()->ActiveSelf());
    EXPECT_FALSE(dialog->WinRecorded());
    // Now about 2.7 s after the win, just beyond the end of the zoom.
    bot->Wait(FinishDialog::kZoomSeconds);
    EXPECT_TRUE(dialog->WinRecorded());
    EXPECT_EQ(set.curLevel, 13);
    EXPECT_EQ(set.curMaxLevel, 13);
    // Index 11 is level 12.
    EXPECT_FALSE(Controller().LevelInfomation().infos[11].isLocked);
    EXPECT_TRUE(dialog->finishFx->IsAlive()) << "the effect plays";
}

// Covers three risks of a pooled dialog with a delayed record: a zoom outliving its dialog, state
// carried over from the last showing, and one win counted twice.
TEST_F(DialogFinishTest, DialogLeftBeforeTheZoomEndsRecordsNothingAndAWinCountsOnce) {
    records::SetData& set = Controller().SetData();
    set.curLevel = 12;
    set.curMaxLevel = 12;
    FinishDialog* dialog = ShowFinish(LevelGame(12));
    ASSERT_NE(dialog, nullptr);
    dialog->finish_img->GetNode()->SetActive(true);
    dialog->DoMoveAndZoomIn();
    bot->Wait(FinishDialog::kZoomSeconds / 2);
    screens->Back(true);
    // Waits a whole zoom length after leaving halfway, so a zoom still running would have ended
    // and recorded the level by now.
    bot->Wait(FinishDialog::kZoomSeconds);
    EXPECT_EQ(set.curLevel, 12);
    EXPECT_EQ(set.curMaxLevel, 12);
    EXPECT_TRUE(Controller().LevelInfomation().infos[11].isLocked);

    // Shown again from the pool: the picture starts over the board once more, nothing recorded.
    dialog = ShowFinish(LevelGame(12));
    const platform::Vec2 start = dialog->finish_img->GetNode()->AnchoredPosition();
    // The picture must start away from 0, or the check that the zoom brings it to 0 would prove
    // nothing.
    ASSERT_NE(start.y, 0);
    HandOver(dialog);
    EXPECT_EQ(dialog->finish_img->GetNode()->AnchoredPosition().y, 0);
    screens->Back(false);
    bot->Frames(1);
    FinishDialog* again = ShowFinish(LevelGame(12));
    // Only if the same instance comes back do the next two checks show that the dialog resets its
    // position and its recorded flag.
    EXPECT_EQ(again, dialog) << "the pooled instance";
    EXPECT_EQ(again->finish_img->GetNode()->AnchoredPosition().y, start.y);
    EXPECT_FALSE(again->WinRecorded());
    screens->Back(true);
    bot->Frames(1);

    // A second hand-over of the same dialog does not count the win again.
    const model::GameData game = PracticeGame(model::GameType::Easy, 3, 100.7f);
    dialog = ShowFinish(game);
    HandOver(dialog);
    // Repeats the zoom and then calls ShowOtherInfo directly, so both ways to the record are tried
    // again after the first count.
    dialog->DoMoveAndZoomIn();
    bot->Wait(FinishDialog::kZoomSeconds + 0.1);
    dialog->ShowOtherInfo();
    // Slot 0 belongs to Easy; the practice test below uses slot 1 for Mid.
    EXPECT_EQ(Controller().StatisticsData().games[0], 1);
}

// Wins two Mid games to check count, best and average, then a tutorial and a Begin game that must
// leave all three unchanged.
TEST_F(DialogFinishTest, PracticeWinsAreCountedInTheStatisticsButBeginAndTheTutorialAreNot) {
    records::StatisticsData& statistics = Controller().StatisticsData();
    FinishDialog* dialog = ShowFinish(PracticeGame(model::GameType::Mid, 4, 100.7f));
    HandOver(dialog);
    EXPECT_EQ(RowsShown(dialog), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(dialog->difficulty->GetText(), "Mid");
    EXPECT_EQ(dialog->title->GetText(), "Puzzle solved!");
    EXPECT_TRUE(dialog->_new_game_btn->GetNode()->ActiveSelf());
    EXPECT_EQ(statistics.games[1], 1);
    // Times are kept in whole seconds with the fraction dropped: 100.7 counts as 100.
    EXPECT_EQ(statistics.bestt[1], 100);
    EXPECT_EQ(statistics.avgt[1], 100);
    // Continue after a practice game of a tier other than Begin: only back to the menu.
    Continue(dialog);
    bot->Frames(2);
    EXPECT_EQ(ScreenNames(), std::vector<std::string>{kMenuScreen});
    EXPECT_EQ(GameBoard::Ins(), nullptr);
    EXPECT_FALSE(shell->BannerShown()) << "the banner goes with the dialog";

    dialog = ShowFinish(PracticeGame(model::GameType::Mid, 5, 50.2f));
    HandOver(dialog);
    EXPECT_EQ(statistics.games[1], 2);
    EXPECT_EQ(statistics.bestt[1], 50);
    // (100 + 50) / 2 = 75, the second time having been cut from 50.2 to 50.
    EXPECT_EQ(statistics.avgt[1], 75);
    // The new-game button starts the tier's next practice game.
    const int progress = Catalogue().LevelProDict()[static_cast<int>(model::GameType::Mid)];
    TapIn(dialog, "Buttons/NewGameBtn");
    EXPECT_EQ(ScreenNames(), (std::vector<std::string>{kMenuScreen, kPlayScreen}));
    EXPECT_EQ(Catalogue().LevelProDict()[static_cast<int>(model::GameType::Mid)], progress + 1);
    ExpectPlaying(*Catalogue().BuildFixedGame(model::GameType::Mid, progress + 1));

    // The tutorial and a Begin game: shown as practice, never counted.
    const records::StatisticsData before = statistics;
    // The last argument marks the tutorial, which gets its own title although the game is an
    // ordinary Begin one.
    dialog = ShowFinish(PracticeGame(model::GameType::Begin, 0, 20), true);
    HandOver(dialog);
    EXPECT_EQ(dialog->title->GetText(), "Tutorial complete!");
    EXPECT_FALSE(dialog->_new_game_btn->GetNode()->ActiveSelf());
    screens->Back(true);
    dialog = ShowFinish(PracticeGame(model::GameType::Begin, 1, 20));
    HandOver(dialog);
    EXPECT_EQ(statistics.games, before.games);
    EXPECT_EQ(statistics.bestt, before.bestt);
    EXPECT_EQ(statistics.avgt, before.avgt);
    // Continue after a Begin practice game starts the next Begin game.
    const int begin = Catalogue().LevelProDict()[static_cast<int>(model::GameType::Begin)];
    Continue(dialog);
    EXPECT_EQ(Catalogue().LevelProDict()[static_cast<int>(model::GameType::Begin)], begin + 1);
    ExpectPlaying(*Catalogue().BuildFixedGame(model::GameType::Begin, begin + 1));
}

// Compares a game from the catalogue with two that carry a file name. The name alone decides
// whether the dialog shows the tier's picture or one drawn from the answer.
TEST_F(DialogFinishTest, APuzzleFilesWinShowsItsOwnSolvedGridUnderItsName) {
    struct Case {
        const char* fileName;  // empty: the catalogue's own game
        model::GameType tier;
    };
    for (const Case c : {Case{"", model::GameType::Begin}, Case{"heart", model::GameType::Begin},
                         Case{"big one", model::GameType::Expert}}) {
        model::GameData game = PracticeGame(c.tier, 0, 20);
        // The tier's atlas names its sprites by texture id, which gives the picture a catalogue
        // game is expected to show.
        const std::shared_ptr<const platform::Sprite> tierPicture =
            Catalogue().GetLevelAtlas(c.tier)->GetSprite(std::to_string(game.textureId));
        ASSERT_NE(tierPicture, nullptr) << c.fileName;
        game.fileName = c.fileName;
        FinishDialog* dialog = ShowFinish(game);
        HandOver(dialog);
        const std::shared_ptr<const platform::Sprite> shown = dialog->Picture();
        ASSERT_NE(shown, nullptr) << c.fileName;
        // Checks the image on screen as well as Picture(), so the two cannot drift apart.
        EXPECT_EQ(dialog->finish_img->Region().texture, shown->Texture()) << c.fileName;
        if (*c.fileName == '\0') {
            // The very same sprite object is expected here, not merely an equal picture.
            EXPECT_EQ(shown, tierPicture);
            // The text key is the tier's name followed by the texture id; Begin can be written out
            // because the only unnamed case is of that tier.
            EXPECT_EQ(dialog->picName->GetText(),
                      text::LocalizedUtil::T("Begin" + std::to_string(game.textureId)));
        } else {
            EXPECT_NE(shown->Texture(), tierPicture->Texture()) << c.fileName;
            EXPECT_EQ(shown->Size().x, kGridPicturePixels) << c.fileName;
            EXPECT_EQ(dialog->picName->GetText(), c.fileName);
            // The board under the dialog revealed the same drawing.
            const platform::Image& board = *GameBoard::Ins()
                                                ->GetNode()
                                                ->Find("BoardArea/_ori_Img")
                                                ->GetComponent<platform::Image>();
            // The width of the source area tells a drawn grid from an atlas sprite, and the next
            // check confirms that the texture differs too.
            EXPECT_EQ(board.Region().source.w, kGridPicturePixels) << c.fileName;
            EXPECT_NE(board.Region().texture, tierPicture->Texture()) << c.fileName;
        }
        // Back to the menu, so the next game gets a play screen of its own.
        screens->Back(true);
        bot->Frames(1);
        // The first Back closes the dialog and this one the play screen. Without it ShowFinish
        // would reuse the old board for the next case.
        screens->Back(true);
        bot->Frames(2);
        ASSERT_EQ(GameBoard::Ins(), nullptr) << c.fileName;
    }
}

// Draws a sparse grid for each board size and samples the corners of every cell.
TEST(GridPictureTest, EachCellIsABlockOfTheFilledColourOrClear) {
    const platform::Color ink = platform::palette::kInk;
    for (const int side : {5, 10, 15, 20}) {
        model::Grid<bool> answer(side, false);
        answer.Set(0, 0, true);
        answer.Set(side - 1, side - 1, true);
        // This cell breaks the symmetry of the two corners: swapping rows and columns would move
        // it to (side - 2, 1), which must be clear.
        answer.Set(1, side - 2, true);
        const platform::Image8 pixels = GridPixels(answer);
        ASSERT_EQ(pixels.width, kGridPicturePixels) << side;
        ASSERT_EQ(pixels.height, kGridPicturePixels) << side;
        // The cells fill the picture exactly only if its size divides by the side; one size that
        // serves 5, 10, 15 and 20 must be a multiple of 60.
        const int cell = kGridPicturePixels / side;
        // Each cell's first and last pixel on both axes: a cell bleeds into no neighbour.
        for (int r = 0; r < side; ++r) {
            for (int c = 0; c < side; ++c) {
                for (const int dy : {0, cell - 1}) {
                    for (const int dx : {0, cell - 1}) {
                        // Pixels lie row by row with four bytes each, alpha last. For side 5, row
                        // 1, column 2, the first sample is at (cell * width + 2 * cell) * 4.
                        const size_t at =
                            (static_cast<size_t>(r * cell + dy) * pixels.width + c * cell + dx) * 4;
                        const int alpha = pixels.rgba[at + 3];
                        if (!answer.At(r, c)) {
                            EXPECT_EQ(alpha, 0) << side << ": " << r << "," << c;
                            continue;
                        }
                        EXPECT_EQ(alpha, 255) << side << ": " << r << "," << c;
                        // A difference of 1 is allowed for rounding the colour's fraction to a
                        // byte.
                        EXPECT_NEAR(pixels.rgba[at], ink.r * 255, 1) << side;
                        EXPECT_NEAR(pixels.rgba[at + 1], ink.g * 255, 1) << side;
                        EXPECT_NEAR(pixels.rgba[at + 2], ink.b * 255, 1) << side;
                    }
                }
            }
        }
    }
    // A default grid has no cells and must give a picture without width.
    EXPECT_EQ(GridPixels(model::Grid<bool>()).width, 0);
}

// Wins the same day twice. The first win marks the day and pays when Home is tapped; the second
// repeats every step but may add no coins and no further day to the month.
TEST_F(DialogFinishTest, FirstDailyWinPaysThirtyCoinsAtHomeAndASecondWinNothing) {
    int homePages = 0;
    struct Counter {
        int* count;
        void Heard(int32_t, const client::EventArgs&) { ++*count; }
    } counter{&homePages};
    client::EventManager::HomePage().Register(client::ClientListener(&counter, &Counter::Heard));

    for (int win = 1; win <= 2; ++win) {
        SCOPED_TRACE(win);
        // Taken anew in each round, so the second compares with the balance that already includes
        // the first reward.
        const int coins = Coins();
        FinishDialog* dialog = ShowFinish(DailyGame(2024, 3, 7));
        HandOver(dialog);
        EXPECT_EQ(RowsShown(dialog), (std::vector<bool>{true, false, false}));
        EXPECT_EQ(dialog->date->GetText(), "3/7");
        EXPECT_EQ(dialog->title->GetText(), "Daily challenge complete!");
        // The flag has to go back to false on the second win, since the reward below follows the
        // same condition.
        EXPECT_EQ(Controller().isFirstWin, win == 1);
        const records::dayData& day = Controller().DailyChallengeData().GetDayData(2024, 3, 7);
        EXPECT_TRUE(day.isComplated);
        EXPECT_FLOAT_EQ(day.pro, 1);
        // Counts days won in the month, not wins, so it stays at 1 in the second round.
        EXPECT_EQ(Controller().DailyChallengeData().GetMothData(2024, 3), 1);

        TapIn(dialog, "Buttons/HomeBtn");
        EXPECT_EQ(ScreenNames(), std::vector<std::string>{kMenuScreen});
        EXPECT_EQ(homePages, win) << "the menu is told to show its lobby";
        EXPECT_EQ(Coins(), coins + (win == 1 ? FinishDialog::kDailyFirstWinCoins : 0));
    }
    // The statistic, unlike the reward, counts both wins.
    EXPECT_EQ(Reported(client::StatEvent::DailyChallenge_Success, "2024/3/7"), 2);
    // The listener points at a local variable and must be removed before the test returns. An
    // equal listener built from the same object and method identifies it.
    client::EventManager::HomePage().Remove(client::ClientListener(&counter, &Counter::Heard));
}

// Listens for the daily finish event and checks that Continue sends it once, with the picture the
// dialog was showing.
TEST_F(DialogFinishTest, DailyContinueHandsThePictureToTheCalendar) {
    std::vector<client::EventArgs> heard;
    struct Listener {
        std::vector<client::EventArgs>* heard;
        void Heard(int32_t, const client::EventArgs& args) { heard->push_back(args); }
    } listener{&heard};
    client::EventManager::DailyFnish().Register(
        client::ClientListener(&listener, &Listener::Heard));
    FinishDialog* dialog = ShowFinish(DailyGame(2024, 3, 7));
    HandOver(dialog);
    const std::shared_ptr<const platform::Sprite> shown = dialog->Picture();
    ASSERT_NE(shown, nullptr);
    Continue(dialog);
    EXPECT_EQ(ScreenNames(), std::vector<std::string>{kMenuScreen});
    ASSERT_EQ(heard.size(), 1u);
    ASSERT_EQ(heard[0].size(), 1u);
    using Picture = std::shared_ptr<const platform::Sprite>;
    // The pointer form of any_cast gives null on a different type, where the value form on the
    // next line would throw. The type must match exactly, const included.
    ASSERT_NE(std::any_cast<Picture>(&heard[0][0]), nullptr);
    EXPECT_EQ(std::any_cast<Picture>(heard[0][0]), shown);
    client::EventManager::DailyFnish().Remove(client::ClientListener(&listener, &Listener::Heard));
}

// The advert needs two things at once: more finishes than the interval and a moment past
// lastADfin. The test first lets the count decide, then the time.
TEST_F(DialogFinishTest, FinishAdvertComesAtTheFinishAfterTheIntervalOnceItsWaitIsOver) {
    client::Client::Ins()->Config.finADInterval = 2;
    client::Client::Ins()->Config.cd_Time2 = 300;
    records::SetData& set = Controller().SetData();
    // lastADfin holds the moment from which an advert may come again, not the time of the last
    // one. One second ago means the wait is already over.
    set.lastADfin = records::DateTime::FromUnix(now - 1);
    // One finish from opening to leaving. There is no hand-over, so the advert is tied to the
    // dialog opening and not to the recorded win; it is closed before going back so the next round
    // starts without it.
    auto finish = [this] {
        ShowFinish(PracticeGame(model::GameType::Easy, 1, 30));
        bot->Frames(2);
        const bool shown = AdvertShown();
        if (shown) CloseAdvert();
        screens->Back(true);
        bot->Frames(1);
        return shown;
    };
    EXPECT_FALSE(finish());
    EXPECT_FALSE(finish());
    EXPECT_EQ(Controller().finTime, 2);
    // finTime went 0, 1, 2 without an advert; this finish exceeds the interval of 2, shows it and
    // sets the count back to 0.
    EXPECT_TRUE(finish()) << "the third finish";
    EXPECT_EQ(Controller().finTime, 0);
    // The next advert is allowed 300 s from now, the cd_Time2 set above.
    EXPECT_EQ(set.lastADfin, records::DateTime::FromUnix(now + 300));
    EXPECT_EQ(Reported(client::StatEvent::Ad_Is_LevelEnd_Play), 1);
    EXPECT_EQ(Reported(client::StatEvent::Ad_Is_Play, "LevelEnd"), 1);

    // Within cd_Time2 the count grows past the interval and the advert waits for the time.
    for (int finish_ = 0; finish_ < 3; ++finish_) EXPECT_FALSE(finish());
    EXPECT_EQ(Controller().finTime, 3);
    // One second past the 300 s wait. The count of 3 has been kept, so a single finish is enough
    // to bring the advert.
    now += 301;
    EXPECT_TRUE(finish()) << "the first finish after the wait";
    EXPECT_EQ(Controller().finTime, 0);
}

}  // namespace
}  // namespace board
