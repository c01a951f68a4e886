// The open SDL mixer and the assignment of its channels; private to the audio part.
//
// Channels 0..kOneShotChannels-1 are a shared pool for one-shots. Every source owns one
// further channel of its own for its clip, so "is this source playing" is an exact question
// and no one-shot can cut off a source's music. More channels are allocated as sources appear.
// Streamed tracks play on the mixer's single music stream, owned by the source that last
// started one.
#pragma once

#include <SDL_mixer.h>

#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/LogSink.h"
#include "platform/audio/Audio.h"
#include "platform/audio/MixerLibrary.h"

namespace platform {

struct AudioClip::Handle {
    // Both null when sound is off; at most one is set.
    Mix_Chunk* chunk = nullptr;
    Mix_Music* music = nullptr;
};

struct AudioDevice {
    static constexpr int kOneShotChannels = 16;
    static constexpr int kSourceChannelStep = 16;

    ~AudioDevice();

    // Brings up the SDL audio subsystem and the mixer, falling back to the dummy driver.
    void Open();

    int AcquireSourceChannel();
    void ReleaseSourceChannel(int channel);
    // A free one-shot channel, or the one that started longest ago when all are busy.
    int PickOneShotChannel();
    void Record(PlayRequest request);
    // Halts the music stream if `source` owns it.
    void HaltMusicOf(int source);

    LogSink log;
    // Set by Open when the mixer library could be loaded; every call below goes through it.
    const MixerLibrary* mixer = nullptr;
    bool subsystemUp = false;
    bool mixerOpen = false;
    std::string driver;
    int frequency = 0;
    int outputChannels = 0;
    int bytesPerSample = 0;

    int allocatedChannels = 0;
    std::vector<int> freeSourceChannels;
    struct OneShot {
        int owner = 0;  // source id, 0 when none
        float scale = 1.0f;
        uint64_t started = 0;
    };
    std::vector<OneShot> oneShots;
    std::unordered_map<int, int> channelOfSource;
    uint64_t startCounter = 0;
    int nextSourceId = 1;
    int musicOwner = 0;  // source id, 0 when none
    AudioUsage usage;
    std::deque<PlayRequest> requests;

  private:
    bool TryOpenMixer(std::string& error);
    void CloseMixer();
};

int MixerVolume(float volume);

}  // namespace platform
