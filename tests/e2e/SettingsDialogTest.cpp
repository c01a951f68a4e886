// The settings dialog in the running game, as the player meets it: the switches and what they
// write, the slide-in panels, the language change that restarts the game into the new
// language, and the buttons that lead elsewhere.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "MenuRunFixture.h"
#include "board/play/GameBoard.h"
#include "client/Client.h"
#include "client/EventManager.h"
#include "client/EventModule.h"
#include "client/login/TRPassUI.h"
#include "economy/RedeemChoose.h"
#include "foundation/prefs/EncryptedPrefs.h"
#include "foundation/ui/UIMod.h"
#include "levels/ModData.h"
#include "menus/mainmenu/Main_Board.h"
#include "menus/settings/LanChoose.h"
#include "menus/settings/ModelChoose.h"
#include "menus/settings/SetDialog.h"
#include "menus/settings/SlidePanel.h"
#include "platform/engine/Automation.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/store/PlayerDatabase.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "records/DataController.h"
#include "text/LanguageEnum.h"
#include "text/Localization.h"
#include "tutorial/TutorialBoard.h"
#include "widgets/audio/AudioManager.h"

namespace {

using text::LanguageEnum;

// Both paths are given in full from the scene's root, so moving or renaming any node along them
// breaks the tests that use them.
constexpr const char* kSettingsButton = "Menu/Group/MainBoard/Panels/Strip/LobbyBoard/Settings";
constexpr const char* kNewGameLabel =
    "Menu/Group/MainBoard/Panels/Strip/LobbyBoard/BG/Btn_NewGame/Text";

// The helpers look up screens and nodes afresh at each call and keep none, because a second Run or
// a language change replaces the scene. A test that goes on tapping after another Run makes a new
// Automation and finds the dialog again.
class SettingsDialog : public e2e::MenuRun {
  protected:
    // Returns the first component of the type that is not on its way out, or null. A closed screen
    // can stay in the tree until its destruction is carried out, so both the component's mark and
    // its node's are checked; without that, a test could take a closed dialog for an open one.
    template <class T>
    T* Live() {
        for (T* found : engine_->Root()->GetComponentsInChildren<T>(true)) {
            if (!found->IsDestroyPending() && !found->GetNode()->IsDestroyPending()) return found;
        }
        return nullptr;
    }
    // Goes through the menu's own button, so the main menu must be on screen with nothing over the
    // button. The two frames let the dialog appear. A dialog that does not open is recorded as a
    // failure and returned as null, which most callers assert on before they go on.
    menus::SetDialog* Open(platform::Automation& bot) {
        EXPECT_TRUE(bot.Tap(kSettingsButton)) << bot.Error();
        bot.Frames(2);
        menus::SetDialog* dialog = Live<menus::SetDialog>();
        EXPECT_NE(dialog, nullptr) << "the menu's settings button opens the dialog";
        return dialog;
    }
    // The path starts at the dialog's node, not at the scene's root. The dialog must be open when
    // this is called.
    platform::Node& InDialog(const char* path) {
        platform::Node* node = Live<menus::SetDialog>()->GetNode()->Find(path);
        EXPECT_NE(node, nullptr) << path;
        return *node;
    }
    // The tap is sent to a point, not to the node: a box at 100, 200 that is 40 wide and 60 high
    // is tapped at 120, 230. The box is read at the moment of the call, so a panel must have
    // finished sliding before something on it is tapped.
    void TapNode(platform::Automation& bot, const platform::Node& node) {
        const platform::Rect box = node.CanvasBounds();
        bot.TapAt({box.x + box.w / 2, box.y + box.h / 2});
    }
    void TapInDialog(platform::Automation& bot, const char* path) { TapNode(bot, InDialog(path)); }
    widgets::AudioPlayer& Sfx() { return *widgets::AudioManager::Ins()->SfxPlayer; }
    widgets::AudioPlayer& Music() { return *widgets::AudioManager::Ins()->MusicPlayer; }
    // A missing node gives an empty text beside the recorded failure, so the caller's comparison
    // fails too and the test can go on.
    std::string Label(const char* path) {
        platform::Node* node = engine_->Root()->Find(path);
        EXPECT_NE(node, nullptr) << path;
        return node != nullptr ? node->GetComponent<platform::Text>()->GetText() : "";
    }
    // Order and repeated names are kept, so comparing two of these lists also shows a root that
    // was left behind twice. Roots waiting to be destroyed do not count.
    std::vector<std::string> RootNames() const {
        std::vector<std::string> names;
        for (const auto& child : engine_->Root()->Children()) {
            if (!child->IsDestroyPending()) names.push_back(child->Name());
        }
        return names;
    }
    // The language panel open, its current language's toggle already on.
    menus::LanChoose& OpenLanguages(platform::Automation& bot) {
        Open(bot);
        TapInDialog(bot, "BG/BtnLan");
        // The extra tenth of a second carries the wait safely past the end of the slide, so that
        // the toggles stand where they will be tapped.
        bot.Wait(menus::SlidePanel::kSlideSeconds + 0.1);
        menus::LanChoose* panel = Live<menus::LanChoose>();
        EXPECT_NE(panel, nullptr);
        return *panel;
    }
};

TEST_F(SettingsDialog, SoundSwitchReadsAVolumeWithinAHundredthOfFullAsOn) {
    struct Case {
        float stored;
        bool shownOn;
    };
    // The border lies a hundredth below full: 0.995 is 0.005 short and shows as on, 0.98 is 0.02
    // short and shows as off.
    for (const Case& c :
         {Case{1.0f, true}, Case{0.995f, true}, Case{0.98f, false}, Case{0.0f, false}}) {
        SCOPED_TRACE(c.stored);
        // Each case needs a run of its own, since the dialog opened by the case before would
        // otherwise still lie over the menu's button.
        Run();
        platform::Automation bot(*engine_);
        // The volume has to be set before the dialog opens, because the switch takes its state
        // from the player when it is shown.
        Sfx().SetVol(c.stored);
        menus::SetDialog* dialog = Open(bot);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->sound->IsOn(), c.shownOn);
        // Showing the stored state changes nothing.
        EXPECT_FLOAT_EQ(Sfx().Vol(), c.stored);
    }
}

TEST_F(SettingsDialog, SoundAndMusicSwitchesSetTheirPlayersToSilentOrFull) {
    Run();
    platform::Automation bot(*engine_);
    // At 0.995 the switch starts as on, so the first tap silences. The second tap gives exactly 1
    // and not the earlier 0.995: the switch knows two volumes and remembers none.
    Sfx().SetVol(0.995f);
    ASSERT_NE(Open(bot), nullptr);
    TapInDialog(bot, "BG/TogSoundEffect");
    EXPECT_EQ(Sfx().Vol(), 0.0f);
    // The volume is in the database right after the tap, as text, without waiting for the game to
    // quit.
    EXPECT_EQ(engine_->Database().GetString("SoundVol"), "0");
    TapInDialog(bot, "BG/TogSoundEffect");
    EXPECT_EQ(Sfx().Vol(), 1.0f);

    ASSERT_TRUE(Music().IsPlaying()) << "the menu's music plays from the start";
    TapInDialog(bot, "BG/TogMusic");
    EXPECT_EQ(Music().Vol(), 0.0f);
    // Silencing the music also stops its player, so both the volume and the playing state are
    // checked each time.
    EXPECT_FALSE(Music().IsPlaying());
    TapInDialog(bot, "BG/TogMusic");
    EXPECT_EQ(Music().Vol(), 1.0f);
    EXPECT_TRUE(Music().IsPlaying()) << "music switched back on plays again";

    // The choices outlive the run.
    TapInDialog(bot, "BG/TogSoundEffect");
    // Both switches were left on above, so one more tap each turns them off before the new run
    // reads what was stored.
    TapInDialog(bot, "BG/TogMusic");
    Run();
    EXPECT_EQ(Sfx().Vol(), 0.0f);
    EXPECT_EQ(Music().Vol(), 0.0f);
    EXPECT_FALSE(Music().IsPlaying()) << "a silenced game starts no music";
}

TEST_F(SettingsDialog, TimerSwitchReachesTheNextGameThroughTheSettingsRecord) {
    Run();
    platform::Automation bot(*engine_);
    menus::SetDialog* dialog = Open(bot);
    ASSERT_NE(dialog, nullptr);
    // The setting starts as off for a new player, so the first tap turns it on.
    EXPECT_FALSE(dialog->timer->IsOn());
    TapInDialog(bot, "BG/TogTimer");
    EXPECT_TRUE(records::DataController::Ins()->SetData().timer);
    TapInDialog(bot, "BG/Top/CloseBtn");
    bot.Frames(2);
    EXPECT_EQ(Live<menus::SetDialog>(), nullptr);

    // The next run's play screen reads the record as saved.
    Run();
    // The record is checked before the dialog is opened, so the value must come from what the
    // first run saved and not from the switch.
    EXPECT_TRUE(records::DataController::Ins()->SetData().timer);
    platform::Automation next(*engine_);
    ASSERT_NE(Open(next), nullptr);
    EXPECT_TRUE(Live<menus::SetDialog>()->timer->IsOn());
    TapInDialog(next, "BG/TogTimer");
    EXPECT_FALSE(records::DataController::Ins()->SetData().timer);
}

TEST_F(SettingsDialog, TimerSwitchedOverAGameShowsItsTimeOnceTheDialogCloses) {
    Run();
    // The game is built and shown directly, without the menu. The builder may return nothing, so
    // the result is asserted before it is used.
    std::optional<model::GameData> game =
        levels::ModData::Ins()->BuildSequenceGame(model::GameType::Easy);
    ASSERT_TRUE(game.has_value());
    board::GameBoard::Show(*game);
    engine_->RunFrames(3);
    board::GameBoard* play = ShownScreen<board::GameBoard>();
    ASSERT_NE(play, nullptr);
    // The node is kept across the opening and closing of the dialog, so the last check is made on
    // the same game screen and not on one built anew.
    const platform::Node* time = play->GetNode()->Find("BG/Head/Time");
    ASSERT_NE(time, nullptr);
    EXPECT_FALSE(time->ActiveInHierarchy()) << "a new player's timer setting is off";

    platform::Automation bot(*engine_);
    // This is the play screen's own settings button; Open would tap the menu's, which is not the
    // one in play here.
    TapNode(bot, *play->GetNode()->Find("BG/Head/Settings"));
    bot.Frames(2);
    ASSERT_NE(Live<menus::SetDialog>(), nullptr);
    TapInDialog(bot, "BG/TogTimer");
    TapInDialog(bot, "BG/Top/CloseBtn");
    bot.Frames(2);
    EXPECT_EQ(Live<menus::SetDialog>(), nullptr);
    EXPECT_TRUE(time->ActiveInHierarchy()) << "the game beneath follows the setting";
}

TEST_F(SettingsDialog, PanelsSlideInBelowTheTitleAndOutByTheirWidth) {
    Run();
    platform::Automation bot(*engine_);
    menus::SetDialog* dialog = Open(bot);
    ASSERT_NE(dialog, nullptr);
    for (platform::Node* panel : {dialog->lan.Get(), dialog->mod.Get()}) {
        EXPECT_FALSE(panel->ActiveSelf()) << panel->Name() << " is hidden until opened";
    }
    platform::Node& lan = *dialog->lan;
    // A panel rests one width to the right while hidden and at x 0 when shown, so the width is the
    // bound for the checks below.
    const float width = lan.Size().x;
    TapInDialog(bot, "BG/BtnLan");
    // Halfway through the time the panel need only be strictly between its two ends, so the check
    // does not depend on how the movement is eased.
    bot.Wait(menus::SlidePanel::kSlideSeconds / 2);
    EXPECT_TRUE(lan.ActiveSelf());
    EXPECT_GT(lan.LocalPosition().x, 0) << "under way, not there at once";
    EXPECT_LT(lan.LocalPosition().x, width);
    bot.Wait(menus::SlidePanel::kSlideSeconds / 2 + 0.05);
    EXPECT_FLOAT_EQ(lan.LocalPosition().x, 0);
    EXPECT_FLOAT_EQ(lan.LocalPosition().y, menus::SlidePanel::kShownY);

    TapNode(bot, *lan.Find("Top/CloseBtn"));
    // The panel must stay active while it slides out, or it would vanish at once; it is switched
    // off only when it has arrived.
    bot.Wait(menus::SlidePanel::kSlideSeconds / 2);
    EXPECT_TRUE(lan.ActiveSelf()) << "still sliding out";
    bot.Wait(menus::SlidePanel::kSlideSeconds / 2 + 0.05);
    EXPECT_FALSE(lan.ActiveSelf());
    EXPECT_FLOAT_EQ(lan.LocalPosition().x, width);

    // Opened again while the dialog is open, and put away when it is shown again.
    TapInDialog(bot, "BG/BtnMod");
    bot.Wait(menus::SlidePanel::kSlideSeconds + 0.05);
    EXPECT_TRUE(dialog->mod->ActiveSelf());
    // No time passes between this call and the check: showing the dialog puts an open panel away
    // at once, without a slide.
    dialog->OnUIShow({});
    EXPECT_FALSE(dialog->mod->ActiveSelf());
}

TEST_F(SettingsDialog, ChoosingTheLanguageInUseNeitherStoresNorRestarts) {
    Run();
    platform::Automation bot(*engine_);
    menus::LanChoose& panel = OpenLanguages(bot);
    ASSERT_TRUE(panel.BGen->IsOn()) << "the panel shows the language in use";
    EXPECT_FALSE(panel.BGzh->IsOn());
    EXPECT_FALSE(panel.BGzht->IsOn());
    // The start of the run logs the client's initialisation too, so the log is emptied here;
    // otherwise the check for no restart would fail on that first message.
    capture_.Clear();
    TapNode(bot, *panel.BGen->GetNode());
    // The choice made again through the handler, as a toggle turning on would.
    panel.OnValueChanged(true);
    // As many frames as the next test gives a real restart, so one started by mistake would have
    // shown by now.
    bot.Frames(4);
    // English was taken without a stored choice, so the preference must still be absent, not
    // merely unchanged.
    EXPECT_FALSE(foundation::EncryptedPrefs::GetString("lang").has_value());
    EXPECT_FALSE(capture_.Contains("客户端开始初始化")) << "no restart made a new client";
    EXPECT_FALSE(capture_.Contains("设置语言"));
    EXPECT_NE(Live<menus::SetDialog>(), nullptr) << "the dialog stays open";
}

TEST_F(SettingsDialog, TraditionalChineseIsStoredAndTheGameRestartsInIt) {
    pixelWidth_ = 540;
    Run();
    platform::Automation bot(*engine_);
    ASSERT_EQ(Label(kNewGameLabel), "New Game");
    // Taken before any dialog is open, so that the list after the restart can be compared with the
    // bare menu scene.
    const std::vector<std::string> scene = RootNames();
    menus::LanChoose& panel = OpenLanguages(bot);
    EXPECT_TRUE(bot.Screenshot(ScreenshotPath("settings-languages-en")));
    capture_.Clear();
    // The restart destroys the dialog this panel belongs to, so the reference must not be used
    // after the frames below; the test opens the panel again for its last checks.
    TapNode(bot, *panel.BGzht->GetNode());
    bot.Frames(4);

    EXPECT_EQ(foundation::EncryptedPrefs::GetString("lang"), "zht");
    EXPECT_EQ(text::Localization::Language(), LanguageEnum::zht);
    ASSERT_TRUE(client::Client::IsInited());
    EXPECT_TRUE(capture_.Contains("客户端开始初始化")) << "the restart made the client anew";
    EXPECT_EQ(Label(kNewGameLabel), "新遊戲");
    EXPECT_EQ(Live<menus::SetDialog>(), nullptr) << "the restart leaves no dialog open";
    // Nothing of the old scene is left: the scene's roots as before, one main menu, one
    // listener each.
    EXPECT_EQ(RootNames(), scene);
    EXPECT_EQ(engine_->Root()->GetComponentsInChildren<menus::Main_Board>(true).size(), 1u);
    // A count of 0 would mean that the new menu does not listen, and 2 that the old one was never
    // removed.
    EXPECT_EQ(client::Client::Ins()->Event->ListenerCount(client::EventManager::HomePage().ID), 1u);
    EXPECT_FALSE(capture_.Contains("发现重复的key")) << "the old language's texts were let go";
    EXPECT_TRUE(bot.Screenshot(ScreenshotPath("settings-menu-after-zht")));

    // The dialog of the new run speaks it too, and shows it chosen.
    menus::LanChoose& again = OpenLanguages(bot);
    EXPECT_TRUE(again.BGzht->IsOn());
    EXPECT_EQ(InDialog("BG/Top/Title").GetComponent<platform::Text>()->GetText(), "設定");
    EXPECT_TRUE(bot.Screenshot(ScreenshotPath("settings-languages-zht")));
}

TEST_F(SettingsDialog, PlayModePanelShowsAndStoresTheMode) {
    Run();
    platform::Automation bot(*engine_);
    // A reference to the live record, so the checks below see what the toggles write without
    // reading it again.
    records::SetData& set = records::DataController::Ins()->SetData();
    // Set before the panel is shown, since the panel chooses its toggle from the record at that
    // moment.
    set.GameModeinSet = menus::ModelChoose::kClassic;
    ASSERT_NE(Open(bot), nullptr);
    TapInDialog(bot, "BG/BtnMod");
    bot.Wait(menus::SlidePanel::kSlideSeconds + 0.05);
    menus::ModelChoose* panel = Live<menus::ModelChoose>();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->classic->IsOn());
    EXPECT_FALSE(panel->stand->IsOn());
    capture_.Clear();
    // Turning one mode on must also turn the other off, so each tap is checked by the record, the
    // log and, for the first, the toggle left behind.
    TapNode(bot, *panel->stand->GetNode());
    EXPECT_EQ(set.GameModeinSet, menus::ModelChoose::kStandard);
    EXPECT_TRUE(capture_.Contains("切换到标准"));
    EXPECT_FALSE(panel->classic->IsOn());
    TapNode(bot, *panel->classic->GetNode());
    EXPECT_EQ(set.GameModeinSet, menus::ModelChoose::kClassic);
    EXPECT_TRUE(capture_.Contains("切换到经典"));
}

TEST_F(SettingsDialog, UnknownStoredPlayModeIsLoggedAndNoToggleIsOn) {
    Run();
    platform::Automation bot(*engine_);
    records::DataController::Ins()->SetData().GameModeinSet = 7;
    ASSERT_NE(Open(bot), nullptr);
    // The message comes from showing the panel, so the log is emptied before the panel is opened
    // and not after.
    capture_.Clear();
    TapInDialog(bot, "BG/BtnMod");
    bot.Frames(2);
    menus::ModelChoose* panel = Live<menus::ModelChoose>();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(capture_.Contains("未知的类型"));
    EXPECT_FALSE(panel->classic->IsOn());
    EXPECT_FALSE(panel->stand->IsOn());
    // Showing the panel must not replace a value it does not know, so the 7 stays in the record.
    EXPECT_EQ(records::DataController::Ins()->SetData().GameModeinSet, 7);
}

TEST_F(SettingsDialog, ButtonsFollowTheConfigurationAndLeadOnward) {
    Run();
    platform::Automation bot(*engine_);
    client::ClientConfig& config = client::Client::Ins()->Config;
    // The two flags are given opposite values here and swapped later, so a button that followed
    // the wrong flag would be caught.
    config.is_show_facebook = false;
    config.SupportFeedback = true;
    menus::SetDialog* dialog = Open(bot);
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->is_show_facebook);
    EXPECT_FALSE(dialog->faceBookBtn->ActiveSelf());
    EXPECT_TRUE(dialog->feedBack->ActiveSelf());

    capture_.Clear();
    TapInDialog(bot, "BG/BtnInt");
    bot.Frames(2);
    // The tutorial replays over the menu and the dialog, which are there again behind it.
    ASSERT_NE(Live<tutorial::TutorialBoard>(), nullptr);
    foundation::ModMenu::Ins()->Back(true);
    bot.Frames(2);
    EXPECT_EQ(Live<tutorial::TutorialBoard>(), nullptr);
    TapInDialog(bot, "BG/BtnRedeem");
    bot.Wait(menus::SlidePanel::kSlideSeconds + 0.05);
    economy::RedeemChoose* redeem = Live<economy::RedeemChoose>();
    ASSERT_NE(redeem, nullptr);
    // Comparing the nodes shows that the panel in use is the dialog's own child and not a separate
    // screen of the same type.
    EXPECT_EQ(redeem->GetNode(), dialog->redeem.Get())
        << "the redeem panel is nested in the dialog";
    EXPECT_TRUE(redeem->GetNode()->ActiveInHierarchy());
    EXPECT_FLOAT_EQ(redeem->GetNode()->LocalPosition().x, 0);
    EXPECT_FLOAT_EQ(redeem->GetNode()->LocalPosition().y, menus::SlidePanel::kShownY);
    // The handler is called directly, but the panel still has to slide out, so it is checked only
    // after the full time.
    redeem->OnClickBack();
    bot.Wait(menus::SlidePanel::kSlideSeconds + 0.05);
    EXPECT_FALSE(redeem->GetNode()->ActiveSelf());

    TapInDialog(bot, "BG/FeedBack");
    bot.Frames(2);
    client::TRPassUI* account = Live<client::TRPassUI>();
    ASSERT_NE(account, nullptr) << "feedback opens the account screen";
    platform::Node* about = account->GetNode()->Find("Panels/About");
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->ActiveSelf()) << "on its About page";
    EXPECT_FALSE(account->GetNode()->Find("Panels/Login")->ActiveSelf());

    // Shown again with the other configuration.
    config.is_show_facebook = true;
    // Changing the configuration does not reach the buttons by itself; the dialog reads it again
    // in OnUIShow, which is called directly on the next line.
    config.SupportFeedback = false;
    dialog->OnUIShow({});
    EXPECT_TRUE(dialog->faceBookBtn->ActiveSelf());
    EXPECT_FALSE(dialog->feedBack->ActiveSelf());
    // The Facebook button asks the host shell; the desktop one has no such service.
    foundation::ModMenu::Ins()->Back(true);
    // The account screen opened by the feedback button must be gone first, or it would lie over
    // the Facebook button and take the tap.
    bot.Frames(2);
    capture_.Clear();
    TapInDialog(bot, "BG/FaceBook");
    EXPECT_TRUE(capture_.Contains("connectSNS is not available on desktop"));
}

TEST_F(SettingsDialog, PlayScreenSettingsButtonOpensTheDialogOverTheGame) {
    Run();
    std::optional<model::GameData> game =
        levels::ModData::Ins()->BuildSequenceGame(model::GameType::Mid);
    ASSERT_TRUE(game.has_value());
    board::GameBoard::Show(*game);
    engine_->RunFrames(3);
    board::GameBoard* play = ShownScreen<board::GameBoard>();
    ASSERT_NE(play, nullptr);
    // No dialog may be open beforehand, so the one found after the tap must come from the play
    // screen's button.
    ASSERT_EQ(Live<menus::SetDialog>(), nullptr);
    platform::Automation bot(*engine_);
    const platform::Node* settings = play->GetNode()->Find("BG/Head/Settings");
    ASSERT_NE(settings, nullptr);
    TapNode(bot, *settings);
    engine_->RunFrames(2);
    EXPECT_NE(Live<menus::SetDialog>(), nullptr);
    EXPECT_NE(ShownScreen<board::GameBoard>(), nullptr) << "the game stays beneath the dialog";
}

}  // namespace
