// Runs on SDL's dummy driver: sounds are mixed in real time into nothing, so "playing" is
// observable without a sound card.
#include "platform/audio/Audio.h"

#include "ToneWav.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace platform {
namespace {

using testing::WriteToneWav;

class AudioTest : public ::testing::Test {
  protected:
    // The driver has to be chosen before a test calls AudioSystem::Create, because SDL reads the
    // variable when audio is opened. The tone lasts 30 seconds so that sounds are still running
    // when the tests count them; a short one could end between Play and the check.
    void SetUp() override {
        // Whatever runs the test, it never reaches a real sound card.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The process id keeps test processes that run at the same time from deleting each other's
        // files.
        folder_ = std::filesystem::temp_directory_path() /
                  ("nonogram-audio-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        tone_ = (folder_ / "tone.wav").string();
        WriteToneWav(tone_, 30.0);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // The returned callback refers to the fixture, so whatever holds it has to be gone before the
    // fixture is. The tests keep their audio objects as locals, which are destroyed first.
    LogSink Sink() {
        return [this](const std::string& line) { lines_.push_back(line); };
    }

    std::filesystem::path folder_;
    std::string tone_;
    std::vector<std::string> lines_;
};

TEST_F(AudioTest, LoopingSourceAndOneShotsPlayTogetherAndStopPerSource) {
    auto audio = AudioSystem::Create(Sink());
    ASSERT_EQ(audio->DriverName(), "dummy");
    auto clip = audio->LoadClip(tone_);
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(clip->LengthSeconds(), 30.0, 0.05);

    auto music = audio->CreateSource();
    music->SetClip(clip);
    music->SetLoop(true);
    music->Play();
    auto effects = audio->CreateSource();
    effects->PlayOneShot(clip);
    effects->PlayOneShot(clip, 0.5f);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_FALSE(effects->IsPlaying()) << "one-shots are not the source's own clip";
    // One looping clip plus two one-shots: PlayingCount counts sounds, not sources.
    EXPECT_EQ(audio->PlayingCount(), 3);

    // Stopping the effects leaves the music alone, and the other way round.
    effects->Stop();
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_EQ(audio->PlayingCount(), 1);
    effects->PlayOneShot(clip);
    music->Stop();
    EXPECT_FALSE(music->IsPlaying());
    EXPECT_EQ(audio->PlayingCount(), 1);

    // Playing again restarts rather than stacking.
    music->Play();
    music->Play();
    // The one-shot from effects and a single instance of the music; a second Play that stacked
    // would make it 3.
    EXPECT_EQ(audio->PlayingCount(), 2);
    audio->StopAll();
    EXPECT_EQ(audio->PlayingCount(), 0);
    EXPECT_TRUE(lines_.empty());
}

TEST_F(AudioTest, OneShotsBeyondThePoolReplaceTheOldestNotTheMusic) {
    auto audio = AudioSystem::Create(Sink());
    auto clip = audio->LoadClip(tone_);
    ASSERT_NE(clip, nullptr);
    auto music = audio->CreateSource();
    music->SetClip(clip);
    music->Play();
    auto effects = audio->CreateSource();
    for (int i = 0; i < 40; ++i) effects->PlayOneShot(clip);
    EXPECT_TRUE(music->IsPlaying());
    // The music plus 16 one-shots. The other 24 of the 40 displaced earlier one-shots, and the
    // music's channel was not taken for any of them.
    EXPECT_EQ(audio->PlayingCount(), 17);
}

TEST_F(AudioTest, EveryPlayIsKeptAsARequestAndOnlyTheLatestAreKept) {
    auto audio = AudioSystem::Create(Sink());
    auto clip = audio->LoadClip(tone_);
    ASSERT_NE(clip, nullptr);
    auto music = audio->CreateSource();
    music->SetClip(clip);
    music->SetLoop(true);
    music->SetVolume(0.5f);
    music->Play();
    auto effects = audio->CreateSource();
    effects->PlayOneShot(clip, 0.5f);
    effects->PlayOneShot(nullptr);  // nothing to play: no request
    std::vector<PlayRequest> requests = audio->PlayRequests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].path, tone_);
    EXPECT_EQ(requests[0].source, music->Id());
    EXPECT_TRUE(requests[0].loop);
    EXPECT_FALSE(requests[0].oneShot);
    EXPECT_FLOAT_EQ(requests[0].volume, 0.5f);
    EXPECT_EQ(requests[1].source, effects->Id());
    EXPECT_TRUE(requests[1].oneShot);
    // The recorded volume of a one-shot: the scale of 0.5 on a source still at its default volume
    // of 1.
    EXPECT_FLOAT_EQ(requests[1].volume, 0.5f);

    // Together with the two earlier requests this makes 12 more than are kept, so the 12 oldest
    // drop out, the music's among them.
    for (int i = 0; i < AudioSystem::kPlayRequestsKept + 10; ++i) effects->PlayOneShot(clip);
    requests = audio->PlayRequests();
    ASSERT_EQ(requests.size(), static_cast<size_t>(AudioSystem::kPlayRequestsKept));
    EXPECT_TRUE(requests.front().oneShot);  // the music's request was among the oldest
    audio->ClearPlayRequests();
    EXPECT_TRUE(audio->PlayRequests().empty());
}

TEST_F(AudioTest, ManySourcesEachKeepTheirOwnChannel) {
    auto audio = AudioSystem::Create(Sink());
    auto clip = audio->LoadClip(tone_);
    ASSERT_NE(clip, nullptr);
    std::vector<std::unique_ptr<AudioSource>> sources;
    // With 40 sources there are more than the 16 one-shots that can sound together, which shows
    // that a source's own clip does not compete for that pool.
    for (int i = 0; i < 40; ++i) {
        sources.push_back(audio->CreateSource());
        sources.back()->SetClip(clip);
        sources.back()->Play();
    }
    for (const auto& source : sources) EXPECT_TRUE(source->IsPlaying());
    // A destroyed source stops its sound and gives its channel back.
    sources.erase(sources.begin(), sources.begin() + 10);
    EXPECT_EQ(audio->PlayingCount(), 30);
    sources.push_back(audio->CreateSource());
    sources.back()->SetClip(clip);
    sources.back()->Play();
    EXPECT_EQ(audio->PlayingCount(), 31);
}

// The mixer volumes (0..128) of every channel that is playing, lowest first.
std::vector<int> PlayingVolumes() {
    std::vector<int> volumes;
    // Passing -1 only asks: Mix_AllocateChannels returns the current number of channels and
    // Mix_Volume the current volume, and neither changes anything. The music stream is not a
    // channel, so it does not appear in the result.
    for (int channel = 0; channel < Mix_AllocateChannels(-1); ++channel)
        if (Mix_Playing(channel) != 0) volumes.push_back(Mix_Volume(channel, -1));
    std::sort(volumes.begin(), volumes.end());
    return volumes;
}

TEST_F(AudioTest, VolumeIsClampedAndReachesWhatIsPlaying) {
    auto audio = AudioSystem::Create(Sink());
    auto clip = audio->LoadClip(tone_);
    ASSERT_NE(clip, nullptr);
    auto source = audio->CreateSource();
    EXPECT_FLOAT_EQ(source->Volume(), 1.0f);
    // Pairs of the volume given and the volume kept; values outside 0 to 1 are moved to the nearer
    // end.
    const std::pair<float, float> cases[] = {{0.25f, 0.25f}, {2.0f, 1.0f}, {-1.0f, 0.0f}};
    for (auto [given, kept] : cases) {
        source->SetVolume(given);
        EXPECT_FLOAT_EQ(source->Volume(), kept);
    }

    source->SetClip(clip);
    // The last case above left the volume at 0, so it is raised again before anything is played.
    source->SetVolume(1.0f);
    source->Play();
    source->PlayOneShot(clip, 0.5f);
    // Full volume is 128 in SDL_mixer. The clip plays at 1.0 x 128 = 128 and the one-shot at 1.0 x
    // 0.5 x 128 = 64; halving the source's volume below halves both.
    EXPECT_EQ(PlayingVolumes(), std::vector<int>({64, 128}));
    // A change of the source's volume carries over to its one-shot, keeping the scale.
    source->SetVolume(0.5f);
    EXPECT_EQ(PlayingVolumes(), std::vector<int>({32, 64}));
}

TEST_F(AudioTest, MusicStreamsOneTrackAtATimeWithoutDecodingIt) {
    auto audio = AudioSystem::Create(Sink());
    auto first = audio->LoadMusic(tone_);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->Streamed());
    EXPECT_EQ(audio->Usage().decodedBytes, 0) << "a streamed track holds no samples";
    EXPECT_EQ(audio->Usage().streamedTracks, 1);

    auto menu = audio->CreateSource();
    menu->SetClip(first);
    menu->SetLoop(true);
    menu->SetVolume(0.5f);
    menu->Play();
    EXPECT_TRUE(menu->IsPlaying());
    EXPECT_EQ(Mix_PlayingMusic(), 1) << "on the music stream, not a channel";
    EXPECT_EQ(audio->PlayingCount(), 1);
    // 0.5 of the mixer's full 128. Setting the volume to 0.25 during playback must reach the
    // stream at once, giving 32.
    EXPECT_EQ(Mix_VolumeMusic(-1), 64);
    menu->SetVolume(0.25f);
    EXPECT_EQ(Mix_VolumeMusic(-1), 32);

    // Another source's track takes the stream over; the first source's volume no longer
    // reaches it, and its Stop does not end the new owner's music.
    auto game = audio->CreateSource();
    // The source holds the only reference to this track. It comes from the same file as first but
    // counts as a second track, so loading does not share tracks by path.
    game->SetClip(audio->LoadMusic(tone_));
    game->SetLoop(true);
    game->Play();
    EXPECT_EQ(audio->Usage().streamedTracks, 2);
    EXPECT_FALSE(menu->IsPlaying());
    EXPECT_TRUE(game->IsPlaying());
    EXPECT_EQ(audio->PlayingCount(), 1);
    // The stream takes on the new owner's volume, the default of 1.0, and not the 0.25 that menu
    // had left on it.
    EXPECT_EQ(Mix_VolumeMusic(-1), 128);
    menu->SetVolume(0.0f);
    menu->Stop();
    EXPECT_EQ(Mix_VolumeMusic(-1), 128);
    EXPECT_TRUE(game->IsPlaying());

    // Effects still play over the music as decoded chunks.
    auto effect = audio->LoadClip(tone_);
    ASSERT_NE(effect, nullptr);
    EXPECT_FALSE(effect->Streamed());
    EXPECT_GT(audio->Usage().decodedBytes, 0);
    game->PlayOneShot(effect);
    EXPECT_EQ(audio->PlayingCount(), 2);
    // The one-shot started from this clip may still be sounding, yet releasing the last handle
    // brings the decoded bytes to 0 at once: playing does not keep the samples counted.
    effect.reset();
    EXPECT_EQ(audio->Usage().decodedBytes, 0);

    const std::vector<PlayRequest> requests = audio->PlayRequests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].source, menu->Id());
    EXPECT_TRUE(requests[0].loop);
    // A request records the volume at the moment of Play; the later changes to 0.25 and 0 do not
    // alter it.
    EXPECT_FLOAT_EQ(requests[0].volume, 0.5f);
    EXPECT_EQ(requests[1].source, game->Id());

    game->Stop();
    EXPECT_FALSE(game->IsPlaying());
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    // The first track is held both by this handle and by menu, and the second by game alone, so
    // all three references must go before the count reaches 0. Stopping a source does not release
    // its clip.
    first.reset();
    menu->SetClip(nullptr);
    game->SetClip(nullptr);
    EXPECT_EQ(audio->Usage().streamedTracks, 0) << "a released track is freed";
    EXPECT_TRUE(lines_.empty());
}

TEST_F(AudioTest, StreamedMusicPlaysAgainAfterAnEffectOnTheSameSourceAndStopAllEndsIt) {
    auto audio = AudioSystem::Create(Sink());
    auto source = audio->CreateSource();
    auto effect = audio->LoadClip(tone_);
    // A source switching from a decoded clip to a track plays only the track, and back.
    source->SetClip(effect);
    source->Play();
    source->SetClip(audio->LoadMusic(tone_));
    source->Play();
    // Only the stream is left: starting the track ended the decoded clip that the same source was
    // playing on a channel.
    EXPECT_EQ(audio->PlayingCount(), 1);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    source->SetClip(effect);
    source->Play();
    EXPECT_EQ(audio->PlayingCount(), 1);
    EXPECT_EQ(Mix_PlayingMusic(), 0);

    source->SetClip(audio->LoadMusic(tone_));
    source->Play();
    // StopAll has to end the music stream as well as the channels, which SDL_mixer halts through
    // separate calls.
    audio->StopAll();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(audio->PlayingCount(), 0);
}

TEST_F(AudioTest, MissingOrBrokenFilesGiveNoClipAndALogLine) {
    auto audio = AudioSystem::Create(Sink());
    const std::string missing = (folder_ / "missing.wav").string();
    EXPECT_EQ(audio->LoadClip(missing), nullptr);
    // Exactly one line per failed load. The ASSERT also protects the index on the next line.
    ASSERT_EQ(lines_.size(), 1u);
    EXPECT_NE(lines_[0].find(missing), std::string::npos);

    const std::string broken = (folder_ / "broken.wav").string();
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // LoadClip opens the file.
    std::ofstream(broken) << "RIFF this is not a sound";
    EXPECT_EQ(audio->LoadClip(broken), nullptr);
    EXPECT_EQ(lines_.size(), 2u);

    // The same for music tracks.
    EXPECT_EQ(audio->LoadMusic(missing), nullptr);
    EXPECT_EQ(audio->LoadMusic(broken), nullptr);
    EXPECT_EQ(lines_.size(), 4u);
    EXPECT_EQ(audio->Usage().streamedTracks, 0);

    // A source with no clip, or a one-shot of none, does nothing.
    auto source = audio->CreateSource();
    source->Play();
    source->PlayOneShot(nullptr);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(audio->PlayingCount(), 0);
}

TEST_F(AudioTest, FallsBackToTheDummyDriverWhenTheDeviceCannotOpen) {
    const char* before = getenv("SDL_AUDIODRIVER");
    // Copied because the pointer from getenv may stop being valid once setenv changes the
    // variable.
    const std::string saved = before ? before : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    auto audio = AudioSystem::Create(Sink());
    // The variable is restored right after Create and before any check, so an ASSERT that leaves
    // the test early cannot leave the bogus driver name behind. An empty value is treated like an
    // unset one.
    if (saved.empty())
        unsetenv("SDL_AUDIODRIVER");
    else
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);

    EXPECT_EQ(audio->DriverName(), "dummy");
    // The fallback is reported once, and the line must name the driver that was used instead.
    ASSERT_EQ(lines_.size(), 1u);
    EXPECT_NE(lines_[0].find("dummy"), std::string::npos);
    auto clip = audio->LoadClip(tone_);
    ASSERT_NE(clip, nullptr);
    auto source = audio->CreateSource();
    source->SetClip(clip);
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioTest, ClipsAndSourcesMayOutliveTheSystem) {
    auto audio = AudioSystem::Create(Sink());
    auto clip = audio->LoadClip(tone_);
    auto source = audio->CreateSource();
    source->SetClip(clip);
    source->Play();
    // Drops only the test's handle to the system. The source and the clip still work afterwards,
    // so they may be released in any order relative to it.
    audio.reset();
    // The device stays open until its last user goes.
    EXPECT_TRUE(source->IsPlaying());
    source->Stop();
    source.reset();
    clip.reset();
}

}  // namespace
}  // namespace platform
