// The sound players, the sound manager and the sounds templates attach, on SDL's dummy driver:
// what the game asked to play is read back from the audio layer's play requests.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../platform/audio/ToneWav.h"
#include "WidgetEngineFixture.h"
#include "platform/audio/Audio.h"
#include "platform/store/PlayerDatabase.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "widgets/audio/AudioManager.h"
#include "widgets/audio/AudioPlayer.h"
#include "widgets/audio/SoundTriggers.h"

namespace widgets {
namespace {

namespace fs = std::filesystem;

// Plays sounds through the audio players and the manager and checks the requests that reach the
// audio layer, the stored volumes and the log. The fixture gives each test a folder of its own
// with short generated clips, the manager template and a data folder on disk. The engine can be
// started again on that same folder, which is how a stored volume is followed from one run of the
// game to the next. Players keep their volume under their save key, and the manager brings
// together one each for music, effects and voice.
class SoundTest : public testing::WidgetEngineTest {
  protected:
    SoundTest() {
        // SDL reads this variable when its audio starts, so it has to be set before the engine
        // below is started.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The process id and the test name keep tests that run at the same time out of each
        // other's files. Whatever an earlier run left under the same name is removed first, which
        // also matters for copy_file below, as it fails when its target exists.
        folder_ = fs::temp_directory_path() /
                  ("nonogram-sound-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        for (const char* clip :
             {"Audio/btndown", "Audio/Music1", "Audio/Music2", "SoundEffect/Tip"}) {
            const fs::path file = folder_ / "assets" / (std::string(clip) + ".wav");
            fs::create_directories(file.parent_path());
            platform::testing::WriteToneWav(file, 0.1);
        }
        // The game's own sound manager template, on these clips.
        fs::create_directories(folder_ / "assets" / "UI");
        fs::copy_file(fs::path(NONOGRAM_TEST_ASSETS) / "UI" / "AudioManager.json",
                      folder_ / "assets" / "UI" / "AudioManager.json");
        StartFreshEngine();
    }
    ~SoundTest() override {
        // The engine has to go before its folder is deleted, as its store lives in there. The base
        // class would release it only after this body has run, hence the explicit resets, with the
        // bot that acts on the engine first.
        bot_.reset();
        engine_.reset();
        fs::remove_all(folder_);
    }

    // A new engine on the same assets and the same data folder (the next start of the game).
    void StartFreshEngine() {
        platform::EngineOptions options = Options();
        options.assetsRoot = (folder_ / "assets").string();
        // The store must be on disk here: volumes kept in memory would be lost with the old
        // engine, and a second start would find nothing.
        options.inMemoryStore = false;
        options.dataDir = (folder_ / "data").string();
        StartEngine(options);
    }

    // The node stays hidden until the key is set, so the player looks up its stored volume under
    // the right name when it starts. It belongs to the running engine: after StartFreshEngine the
    // tests ask for a new player instead of keeping the old pointer.
    AudioPlayer* Player(const std::string& saveKey, bool loop = false) {
        platform::Node* node = HiddenBox(saveKey, {0, 0, 10, 10});
        auto* player = node->AddComponent<AudioPlayer>();
        player->saveKey = saveKey;
        player->loop = loop;
        node->SetActive(true);
        engine_->RunFrame();
        return player;
    }

    // The manager as UI/AudioManager builds it.
    AudioManager* Manager() {
        platform::Node* node = engine_->Templates().Instantiate("UI/AudioManager", nullptr);
        // An EXPECT, because an ASSERT can't be used in a function that returns a value. The tests
        // therefore check the returned manager themselves before using it.
        EXPECT_NE(node, nullptr);
        engine_->RunFrame();
        return AudioManager::Ins();
    }

    // Returned by value, so a kept list holds the requests up to that moment and doesn't grow with
    // later ones.
    std::vector<platform::PlayRequest> Requests() { return engine_->Audio().PlayRequests(); }

    fs::path folder_;
};

// At volume 0 a new Play makes no request at all, rather than one at volume 0. After the restart
// the 0.25 comes back from the store, while a key that was never written still gives the default
// of 1.
TEST_F(SoundTest, AtVolumeZeroNothingPlaysAndAStoredVolumeComesBackAtTheNextStart) {
    AudioPlayer* player = Player("SoundVol");
    EXPECT_FLOAT_EQ(player->Vol(), 1.0f);  // defalutVol while nothing is stored
    player->SetVol(0);
    player->Play("Audio/btndown");
    EXPECT_TRUE(Requests().empty());

    player->SetVol(0.25f);
    player->Play("Audio/btndown");
    ASSERT_EQ(Requests().size(), 1u);
    EXPECT_TRUE(Requests()[0].oneShot);
    EXPECT_FLOAT_EQ(Requests()[0].volume, 0.25f);
    EXPECT_NE(Requests()[0].path.find("btndown"), std::string::npos);

    StartFreshEngine();
    EXPECT_FLOAT_EQ(Player("SoundVol")->Vol(), 0.25f);
    EXPECT_FLOAT_EQ(Player("OtherVol")->Vol(), 1.0f);  // each player its own key
}

TEST_F(SoundTest, AStoredVolumeThatIsNoNumberGivesTheDefaultAndALogLine) {
    // Written before the player exists, since the value is read when the player starts. The player
    // is built by hand because defalutVol must also be set before the node is shown.
    engine_->Database().SetString("SoundVol", "loud");
    platform::Node* node = HiddenBox("Player", {0, 0, 10, 10});
    auto* player = node->AddComponent<AudioPlayer>();
    player->saveKey = "SoundVol";
    player->defalutVol = 0.5f;
    node->SetActive(true);
    engine_->RunFrame();
    EXPECT_FLOAT_EQ(player->Vol(), 0.5f);
    EXPECT_TRUE(capture_.Contains("\"SoundVol\" is not a number"));
}

TEST_F(SoundTest, AMissingClipIsLoggedOnceAndSilent) {
    AudioPlayer* player = Player("SoundVol");
    player->Play("SoundEffect/NoSuchSound");
    player->Play("SoundEffect/NoSuchSound");
    EXPECT_TRUE(Requests().empty());
    int lines = 0;
    for (const std::string& line : capture_.Lines()) {
        if (line.find("SoundEffect/NoSuchSound") != std::string::npos) ++lines;
    }
    EXPECT_EQ(lines, 1);
}

TEST_F(SoundTest, TheMusicPlayerLoopsOneClipAndANewOneReplacesIt) {
    AudioPlayer* music = Player("MusicVol", /*loop=*/true);
    music->Play("Audio/Music1");
    music->Play("Audio/Music2");
    // Both requests stay in the list, as it records what was asked for and not what is still
    // playing. The player's source tells the latter: it holds the second clip.
    const auto requests = Requests();
    ASSERT_EQ(requests.size(), 2u);
    for (const auto& request : requests) {
        EXPECT_TRUE(request.loop);
        EXPECT_FALSE(request.oneShot);
    }
    EXPECT_NE(requests[1].path.find("Music2"), std::string::npos);
    ASSERT_NE(music->Source(), nullptr);
    EXPECT_NE(music->Source()->Clip()->Path().find("Music2"), std::string::npos);
}

TEST_F(SoundTest, MusicIsStreamedReplacedFollowsTheVolumeAndIsFreedWhenStopped) {
    platform::AudioSystem& system = engine_->Audio();
    // The baseline for the checks on decoded bytes: music must leave it unchanged because it is
    // streamed, while the effect at the end must raise it because it is decoded whole.
    const int64_t decodedBefore = system.Usage().decodedBytes;
    AudioPlayer* music = Player("MusicVol", /*loop=*/true);
    music->Play("Audio/Music1");
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_EQ(system.Usage().decodedBytes, decodedBefore) << "music is not decoded whole";
    EXPECT_EQ(system.Usage().streamedTracks, 1);
    music->Play("Audio/Music2");
    EXPECT_EQ(system.Usage().streamedTracks, 1) << "the old track goes with its replacement";
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_FLOAT_EQ(Requests().back().volume, 1.0f);

    // A muted player keeps its track at volume 0 (so an advert's end brings it back).
    music->SetVol(0);
    // Turning the volume to 0 doesn't stop a track that is already playing, unlike Play at volume
    // 0, which never starts one. Only Stop ends the track and frees its stream.
    EXPECT_FLOAT_EQ(music->Source()->Volume(), 0.0f);
    EXPECT_TRUE(music->IsPlaying());

    music->Stop();
    EXPECT_FALSE(music->IsPlaying());
    EXPECT_EQ(system.Usage().streamedTracks, 0);

    // Effects stay decoded (and cached) chunks.
    AudioPlayer* effects = Player("SoundVol");
    effects->Play("Audio/btndown");
    EXPECT_GT(system.Usage().decodedBytes, decodedBefore);
    EXPECT_EQ(system.Usage().streamedTracks, 0);
}

TEST_F(SoundTest, TheManagerPicksMusicFromItsListAndAVideoMutesItForAWhile) {
    AudioManager* audio = Manager();
    ASSERT_NE(audio, nullptr);
    ASSERT_TRUE(audio->MusicPlayer && audio->SfxPlayer && audio->VoicePlayer);
    EXPECT_TRUE(audio->MusicPlayer->loop);
    EXPECT_FALSE(audio->SfxPlayer->loop);

    // The pick is random, so the test accepts either clip of the list and fixes no seed.
    audio->PlayRandomMusic();
    ASSERT_EQ(Requests().size(), 1u);
    EXPECT_TRUE(audio->MusicStarted());
    const std::string first = Requests()[0].path;
    EXPECT_TRUE(first.find("Music1") != std::string::npos ||
                first.find("Music2") != std::string::npos);

    // Music at full volume: a video mutes it (stored) and its end brings music back.
    audio->VideoPlayStart();
    // musicIsOn remembers across the video that music was at full volume. The 0 is stored like any
    // other volume, so VideoPlayCancel has to set it back to 1 as well as play music again.
    EXPECT_TRUE(audio->musicIsOn);
    EXPECT_FLOAT_EQ(audio->MusicPlayer->Vol(), 0.0f);
    EXPECT_EQ(engine_->Database().GetString("MusicVol"), "0");
    engine_->Audio().ClearPlayRequests();
    audio->VideoPlayCancel();
    EXPECT_FLOAT_EQ(audio->MusicPlayer->Vol(), 1.0f);
    EXPECT_EQ(Requests().size(), 1u);

    // Music the player turned down stays as it is.
    audio->MusicPlayer->SetVol(0.5f);
    // At 0.5 the flag stays off, and with it off VideoPlayCancel neither changes the volume nor
    // plays anything. The list is cleared in between, so an empty one means the cancel itself
    // asked for nothing.
    audio->VideoPlayStart();
    EXPECT_FALSE(audio->musicIsOn);
    EXPECT_FLOAT_EQ(audio->MusicPlayer->Vol(), 0.5f);
    engine_->Audio().ClearPlayRequests();
    audio->VideoPlayCancel();
    EXPECT_FLOAT_EQ(audio->MusicPlayer->Vol(), 0.5f);
    EXPECT_TRUE(Requests().empty());
}

// MusicStarted tells whether music really went to the player, not whether PlayRandomMusic was
// called: at volume 0 no request is made and it stays false.
TEST_F(SoundTest, MutedMusicDoesNotCountAsStarted) {
    AudioManager* audio = Manager();
    ASSERT_NE(audio, nullptr);
    audio->MusicPlayer->SetVol(0);
    audio->PlayRandomMusic();
    EXPECT_FALSE(audio->MusicStarted());
    EXPECT_TRUE(Requests().empty());
}

TEST_F(SoundTest, ButtonsClickAndElementsSoundOnTheEffectsPlayer) {
    AudioManager* audio = Manager();
    ASSERT_NE(audio, nullptr);
    platform::Node* button = Box("Button", {340, 860, 400, 200});
    button->AddComponent<platform::Image>();
    auto* control = button->AddComponent<platform::Button>();
    button->AddComponent<AutoAudioBtn>();
    platform::Node* badge = Box("Badge", {0, 0, 50, 50});
    // Hidden before the component is added, so the badge has not yet appeared when the first frame
    // runs and the list is still empty after it.
    badge->SetActive(false);
    badge->AddComponent<PlaySfxOnAppear>()->clip = "SoundEffect/Tip";
    engine_->RunFrame();
    EXPECT_TRUE(Requests().empty());

    bot_->TapAt(button->CanvasCenter());
    ASSERT_EQ(Requests().size(), 1u);
    EXPECT_NE(Requests()[0].path.find("btndown"), std::string::npos);
    // Compares source ids to show that the click went through the effects player and so follows
    // its volume, not that of the music or the voice.
    EXPECT_EQ(Requests()[0].source, audio->SfxPlayer->Source()->Id());

    control->SetInteractable(false);
    bot_->TapAt(button->CanvasCenter());
    EXPECT_EQ(Requests().size(), 1u);

    badge->SetActive(true);
    badge->SetActive(false);
    badge->SetActive(true);
    // One click from the button and two appearances of the badge. The tap on the disabled button
    // added nothing, and the badge sounds each time it is shown, even with no frame in between.
    ASSERT_EQ(Requests().size(), 3u);
    EXPECT_NE(Requests()[2].path.find("Tip"), std::string::npos);
}

// PlaySfx is static and can be called before a manager exists. The sound is then dropped with a
// log line.
TEST_F(SoundTest, WithoutAManagerASoundIsLoggedAndNotPlayed) {
    AudioManager::PlaySfx("Audio/btndown");
    EXPECT_TRUE(Requests().empty());
    EXPECT_TRUE(capture_.Contains("no sound manager"));
}

}  // namespace
}  // namespace widgets
