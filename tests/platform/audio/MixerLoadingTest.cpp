// Its own executable, which does not link SDL_mixer: the audio part must open it itself.
#include <gtest/gtest.h>

#include "../LibraryLoaded.h"
#include "platform/audio/Audio.h"

namespace platform {
namespace {

bool MixerLoaded() {
    return testing::LibraryLoaded("libSDL2_mixer-2.0.so.0");
}

TEST(MixerLoading, SdlMixerIsOpenedByTheFirstAudioSystemAndSoundWorks) {
    EXPECT_FALSE(MixerLoaded());
    std::vector<std::string> lines;
    auto audio = AudioSystem::Create([&lines](const std::string& line) { lines.push_back(line); });
    EXPECT_TRUE(MixerLoaded());
    // A real (or the silent dummy) device: sound is on, not off for want of the library.
    EXPECT_FALSE(audio->DriverName().empty());
    for (const std::string& line : lines) EXPECT_EQ(line.find("sound is off"), std::string::npos);
}

}  // namespace
}  // namespace platform
