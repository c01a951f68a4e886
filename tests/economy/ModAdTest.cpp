// The advert module on the client's advert service and the desktop shell's simulated adverts:
// one full-screen advert at a time, the game's time standing still and the music quiet while
// it runs, the watched-to-the-end answer, the idle interstitial and the start advert's rule.
#include "economy/ModAd.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "EconomyScene.h"
#include "client/Client.h"
#include "economy/AdvertMusic.h"
#include "platform/engine/Automation.h"
#include "platform/engine/Log.h"
#include "platform/engine/Templates.h"
#include "platform/shell/DesktopShell.h"
#include "platform/shell/ShellOverlays.h"
#include "platform/ui/Widgets.h"
#include "records/DateTime.h"
#include "records/Records.h"
#include "widgets/WidgetComponents.h"
#include "widgets/audio/AudioManager.h"

namespace economy {
namespace {

class CountingMusic : public AdvertMusic {
  public:
    void VideoPlayStart() override { ++quieted; }
    void VideoPlayCancel() override { ++restored; }
    int quieted = 0;
    int restored = 0;
};

class ModAdTest : public ::testing::Test {
  protected:
    // Frames of a quarter second keep the 90 s of the idle watch to a few hundred frames; the
    // shell's countdowns run on real time, which the virtual clock advances alike.
    static constexpr double kFrameSeconds = 0.25;

    ModAdTest() {
        log.SetEcho(false);
        dataDir = testing::FreshDataFolder("adverts");
        engine = testing::MakeEngine(dataDir.string(), kFrameSeconds);
        platform::shell::DesktopShellOptions shellOptions;
        shellOptions.dataDir = dataDir.string();
        shellOptions.engine = engine.get();
        shell = std::make_unique<platform::shell::DesktopShell>(shellOptions);
        client::Client::Create(*shell)->Init([] {});
        ads = testing::AddModule<ModAd>(*engine);
        ads->SetMusic(&music);
        bot = std::make_unique<platform::Automation>(*engine);
        engine->RunFrame();
    }
    ~ModAdTest() override {
        bot.reset();
        client::Client::Destroy();
        engine.reset();
        shell.reset();
        std::filesystem::remove_all(dataDir);
    }

    float TimeScale() { return engine->GetTime().timeScale; }
    bool AdvertShown() { return shell->Overlays()->AdvertShown(); }
    // Closes the advert on the screen and lets the shell's answer arrive.
    void CloseAdvert() {
        ASSERT_TRUE(bot->Tap("ShellAdvert/Card/Close")) << bot->Error();
        bot->Frames(2);
    }
    int AnalyticsLinesWith(const std::string& fragment) {
        std::ifstream in(dataDir / "analytics.jsonl");
        int count = 0;
        for (std::string line; std::getline(in, line);) {
            count += line.find(fragment) != std::string::npos ? 1 : 0;
        }
        return count;
    }

    platform::LogCapture log;
    std::filesystem::path dataDir;
    std::unique_ptr<platform::Engine> engine;
    std::unique_ptr<platform::shell::DesktopShell> shell;
    CountingMusic music;
    ModAd* ads = nullptr;
    std::unique_ptr<platform::Automation> bot;
};

TEST_F(ModAdTest, OneFullScreenAdvertAtATimeWithTheGameStoodStill) {
    std::vector<bool> answers;
    ads->ShowVideo("energy_cover", [&answers](bool watched) { answers.push_back(watched); });
    // Asked for but not started yet: nothing else may slip in before the shell reports.
    ads->ShowInter("jie_shu_cha_ping");
    bot->Frames(2);
    ASSERT_TRUE(AdvertShown());
    EXPECT_TRUE(ads->isShowVideo);
    EXPECT_FALSE(ads->isShowInter);
    EXPECT_EQ(TimeScale(), 0);
    EXPECT_EQ(music.quieted, 1);

    // While it runs, further requests are dropped and never answered.
    bool secondAnswered = false;
    ads->ShowVideo("video_revive", [&secondAnswered](bool) { secondAnswered = true; });
    ads->ShowInter("kai_ju_cha_ping");
    const double gameTime = engine->GetTime().time;
    const float idle = ads->IdleSeconds();
    bot->Wait(5.5);
    EXPECT_EQ(engine->GetTime().time, gameTime) << "game time stands still during the advert";
    EXPECT_FLOAT_EQ(ads->IdleSeconds(), idle) << "and so does the idle watch";
    CloseAdvert();
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_FALSE(secondAnswered);
    EXPECT_FALSE(ads->isShowVideo);
    EXPECT_EQ(TimeScale(), 1);
    EXPECT_EQ(music.restored, 1);
    EXPECT_FALSE(log.Contains("ShowInter........")) << "no interstitial ran";

    // Free again: an interstitial runs and logs its end.
    ads->ShowInter("jie_shu_cha_ping");
    bot->Frames(2);
    EXPECT_TRUE(ads->isShowInter);
    EXPECT_EQ(TimeScale(), 0);
    CloseAdvert();
    EXPECT_FALSE(ads->isShowInter);
    EXPECT_EQ(TimeScale(), 1);
    EXPECT_EQ(music.quieted, 2);
    EXPECT_EQ(music.restored, 2);
    EXPECT_TRUE(log.Contains("ShowInter........"));
}

TEST_F(ModAdTest, WithoutAMusicOwnerTheScenesSoundManagerGoesQuietAndComesBack) {
    platform::RegisterWidgets(engine->Components());
    widgets::RegisterWidgetComponents(engine->Components());
    ASSERT_NE(engine->Templates().Instantiate("UI/AudioManager", engine->Root()), nullptr);
    engine->RunFrame();
    widgets::AudioManager* audio = widgets::AudioManager::Ins();
    ASSERT_NE(audio, nullptr);
    ASSERT_NE(audio->MusicPlayer.Get(), nullptr);
    audio->MusicPlayer.Get()->SetVol(1);
    ads->SetMusic(nullptr);

    ads->ShowInter("jie_shu_cha_ping");
    bot->Frames(2);
    ASSERT_TRUE(AdvertShown());
    EXPECT_EQ(audio->MusicPlayer.Get()->Vol(), 0) << "the music is quiet while the advert runs";
    CloseAdvert();
    EXPECT_EQ(audio->MusicPlayer.Get()->Vol(), 1) << "and back at its volume after it";
    EXPECT_EQ(music.quieted, 0) << "the stand-in was let go";
}

TEST_F(ModAdTest, VideoIsWatchedOnlyWhenItRanToTheEnd) {
    struct Case {
        double watchSeconds;
        bool watched;
    };
    const Case cases[] = {{5.5, true}, {2.0, false}, {0.5, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.watchSeconds);
        std::optional<bool> answer;
        ads->ShowVideo("", [&answer](bool watched) { answer = watched; });
        bot->Frames(2);
        bot->Wait(c.watchSeconds);
        EXPECT_FALSE(answer) << "no answer before the advert ends";
        CloseAdvert();
        ASSERT_TRUE(answer);
        EXPECT_EQ(*answer, c.watched);
        EXPECT_EQ(TimeScale(), 1);
    }

    // No video to show: the shell reports the end without a start; not watched, time runs on.
    shell->SetVideoReady(false);
    EXPECT_FALSE(ads->IsVideoReady());
    std::optional<bool> answer;
    ads->ShowVideo("", [&answer](bool watched) { answer = watched; });
    bot->Frames(2);
    ASSERT_TRUE(answer);
    EXPECT_FALSE(*answer);
    EXPECT_EQ(TimeScale(), 1);
    EXPECT_FALSE(ads->isShowVideo);
}

TEST_F(ModAdTest, IdleInterstitialAfterNinetySecondsWithoutATouch) {
    bot->Wait(89);
    EXPECT_FALSE(AdvertShown());
    EXPECT_NEAR(ads->IdleSeconds(), 89, 0.5);
    // A touch starts the count again.
    bot->TapAt({540, 400});
    EXPECT_LT(ads->IdleSeconds(), 0.5f);
    bot->Wait(89);
    EXPECT_FALSE(AdvertShown());
    // Going to the background and back shows no advert either.
    engine->SimulateApplicationEvent(platform::ApplicationEvent::Paused);
    engine->SimulateApplicationEvent(platform::ApplicationEvent::Resumed);
    bot->Frames(2);
    EXPECT_FALSE(AdvertShown());
    EXPECT_EQ(AnalyticsLinesWith("Ad_Is_Play"), 0);

    bot->Wait(1.5);
    ASSERT_TRUE(AdvertShown()) << "90 s without a touch";
    EXPECT_TRUE(ads->isShowInter);
    EXPECT_LT(ads->IdleSeconds(), 1.0f) << "the count restarts at the advert";
    EXPECT_EQ(AnalyticsLinesWith("Ad_Is_Play"), 1);
    EXPECT_EQ(AnalyticsLinesWith("Ad_Is_PageStill_Play"), 1);
    CloseAdvert();
    EXPECT_EQ(TimeScale(), 1);
}

TEST_F(ModAdTest, StartAdvertWaitsForLastADAndMovesItOnByCdTime) {
    const records::DateTime now{1709800245, 3600};
    constexpr float kCdTime = 120;
    struct Case {
        const char* name;
        bool firstDay;
        double lastADFromNow;
        bool shown;
    };
    const Case cases[] = {
        {"first day", true, -10, false},
        {"waiting time not over", false, 30, false},
        {"waiting time ends now", false, 0, false},
        {"waiting time over", false, -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        records::SetData set = records::SetData::New(now);
        set.isFirstDay = c.firstDay;
        set.lastAD = now.AddSeconds(c.lastADFromNow);
        const records::DateTime before = set.lastAD;
        EXPECT_EQ(ads->ShowStartInter(set, kCdTime, now), c.shown);
        EXPECT_EQ(set.lastAD, c.shown ? now.AddSeconds(kCdTime) : before);
        bot->Frames(2);
        EXPECT_EQ(AdvertShown(), c.shown);
        if (c.shown) {
            // The next game start within cd_Time shows none.
            CloseAdvert();
            EXPECT_FALSE(ads->ShowStartInter(set, kCdTime, now.AddSeconds(kCdTime - 1)));
            EXPECT_TRUE(ads->ShowStartInter(set, kCdTime, now.AddSeconds(kCdTime + 1)));
            bot->Frames(2);
            EXPECT_TRUE(AdvertShown());
            CloseAdvert();
        }
    }
}

}  // namespace
}  // namespace economy
