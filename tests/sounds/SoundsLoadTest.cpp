// The names the game plays its sounds by, loaded from the shipped assets/ the way the game
// loads them: the asset loader must find each file and the mixer decode it to its full length.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/engine/Assets.h"

namespace platform {
namespace {

struct ShippedSound {
    const char* path;
    double minSeconds;
    double maxSeconds;
};

// Effects are short one-shots; the music loops are long enough not to sound repetitive.
const ShippedSound kSounds[] = {
    {"SoundEffect/Fill", 0.02, 1.0},   {"SoundEffect/LineFin", 0.02, 1.0},
    {"SoundEffect/LoseHP", 0.02, 1.0}, {"SoundEffect/Tip", 0.02, 1.0},
    {"SoundEffect/Win", 0.02, 1.0},    {"SoundEffect/FlyPic", 0.02, 1.0},
    {"Audio/btndown", 0.02, 1.0},      {"Audio/Music1", 60.0, 120.0},
    {"Audio/Music2", 60.0, 120.0},
};

TEST(ShippedSounds, EveryNamedSoundLoadsThroughTheAssetLoaderAndDecodesFully) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);  // never a real sound card
    std::vector<std::string> lines;
    std::unique_ptr<AudioSystem> audio =
        AudioSystem::Create([&lines](const std::string& line) { lines.push_back(line); });
    ASSERT_FALSE(audio->DriverName().empty()) << "no sound device, not even the dummy one";
    Assets assets(NONOGRAM_TEST_ASSETS, nullptr, [&audio] { return audio.get(); });
    for (const ShippedSound& sound : kSounds) {
        SCOPED_TRACE(sound.path);
        std::shared_ptr<AudioClip> clip = assets.LoadAudioClip(sound.path);
        ASSERT_NE(clip, nullptr) << (lines.empty() ? "" : lines.back());
        EXPECT_GE(clip->LengthSeconds(), sound.minSeconds);
        EXPECT_LE(clip->LengthSeconds(), sound.maxSeconds);
    }
}

}  // namespace
}  // namespace platform
