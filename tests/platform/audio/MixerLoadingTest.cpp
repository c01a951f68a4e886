// Its own executable, which does not link SDL_mixer: the audio part must open it itself.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include "platform/audio/Audio.h"

namespace platform {
namespace {

bool MixerLoaded() {
    void* handle = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_NOLOAD);
    if (handle != nullptr) dlclose(handle);  // drops only the reference NOLOAD just took
    return handle != nullptr;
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
