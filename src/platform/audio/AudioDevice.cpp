/*
 * Opens and closes the mixer and hands out its channels. Open comes first: it loads the library,
 * tries the real device, then the dummy driver, and fills in the output format and the channel
 * pools. The flags subsystemUp and mixerOpen record how far opening got, so CloseMixer can undo a
 * partial start as well as a full one.
 */
#include "platform/audio/AudioDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

constexpr int kSampleRate = 44100;
// Sample frames per mixing step: 1024 at 44100 Hz is about 23 ms.
constexpr int kChunkSamples = 1024;

}  // namespace

// Scales 0..1 to the mixer's 0..128, so 0.5 gives 64. The clamp matters: SDL_mixer takes a
// negative volume as a query and would change nothing.
int MixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

AudioDevice::~AudioDevice() {
    CloseMixer();
}

// When openAudio fails the subsystem stays up with its flag set; the caller must run CloseMixer
// before trying again.
bool AudioDevice::TryOpenMixer(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    subsystemUp = true;
    if (mixer->openAudio(kSampleRate, MIX_DEFAULT_FORMAT, 2, kChunkSamples) != 0) {
        error = Mix_GetError();
        return false;
    }
    mixerOpen = true;
    return true;
}

// Goes down in the reverse order of opening and clears each flag, so calling it again, as the
// destructor does after a failed Open, does nothing.
void AudioDevice::CloseMixer() {
    if (mixerOpen) {
        mixer->haltChannel(-1);
        mixer->haltMusic();
        mixer->closeAudio();
        mixer->quit();
        mixerOpen = false;
    }
    if (subsystemUp) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystemUp = false;
    }
}

void AudioDevice::Open() {
    std::string error;
    mixer = OpenMixerLibrary(&error);
    if (mixer == nullptr) {
        log("audio: sound is off: " + error);
        return;
    }
    if (!TryOpenMixer(error)) {
        log("audio: no sound device (" + error + "); playing on the silent dummy driver");
        // SDL picks its driver when the audio subsystem starts, so it has to be down before the
        // hint can count.
        CloseMixer();
        // An override: SDL_AUDIODRIVER in the environment would beat a normal hint.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        const bool opened = TryOpenMixer(error);
        // Later systems should try the real device again.
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        if (!opened) {
            log("audio: sound is off: " + error);
            CloseMixer();
            return;
        }
    }
    // Decoders load on demand; a missing one only means that kind of file will not load.
    mixer->init(MIX_INIT_OGG | MIX_INIT_MP3 | MIX_INIT_FLAC);
    const char* name = SDL_GetCurrentAudioDriver();
    driver = name != nullptr ? name : "";
    // The device may differ from what was asked for, so the actual values are read back; 16-bit
    // samples give 2 bytes.
    Uint16 format = 0;
    mixer->querySpec(&frequency, &format, &outputChannels);
    bytesPerSample = SDL_AUDIO_BITSIZE(format) / 8;

    // The first 16 channels are for one-shots and the rest for sources. Pushing from the highest
    // down leaves the lowest at the back: of 32 channels, 16 is handed out first.
    allocatedChannels = mixer->allocateChannels(kOneShotChannels + kSourceChannelStep);
    oneShots.assign(kOneShotChannels, OneShot{});
    for (int channel = allocatedChannels - 1; channel >= kOneShotChannels; --channel)
        freeSourceChannels.push_back(channel);
}

// Grows the pool by 16 when it runs dry: from 32 to 48 channels, with 32 handed out next. Gives -1
// when the mixer is closed or adds no channels.
int AudioDevice::AcquireSourceChannel() {
    if (!mixerOpen) return -1;
    if (freeSourceChannels.empty()) {
        const int before = allocatedChannels;
        allocatedChannels = mixer->allocateChannels(before + kSourceChannelStep);
        for (int channel = allocatedChannels - 1; channel >= before; --channel)
            freeSourceChannels.push_back(channel);
        if (freeSourceChannels.empty()) return -1;
    }
    const int channel = freeSourceChannels.back();
    freeSourceChannels.pop_back();
    return channel;
}

void AudioDevice::ReleaseSourceChannel(int channel) {
    if (!mixerOpen || channel < 0) return;
    // Halted before it is listed as free, so the next source does not inherit a sound.
    mixer->haltChannel(channel);
    freeSourceChannels.push_back(channel);
}

// Needs no mixer. The 65th request pushes out the oldest.
void AudioDevice::Record(PlayRequest request) {
    requests.push_back(std::move(request));
    while (requests.size() > static_cast<size_t>(AudioSystem::kPlayRequestsKept))
        requests.pop_front();
}

void AudioDevice::HaltMusicOf(int source) {
    if (!mixerOpen || musicOwner != source) return;
    mixer->haltMusic();
    musicOwner = 0;
}

// Needs an open mixer, since Open fills oneShots. Start numbers only grow, so the smallest marks
// the oldest: if all are busy and channels 0, 1 and 2 hold 7, 3 and 9 with the others higher,
// channel 1 is picked.
int AudioDevice::PickOneShotChannel() {
    int oldest = 0;
    for (int channel = 0; channel < kOneShotChannels; ++channel) {
        if (mixer->playing(channel) == 0) return channel;
        if (oneShots[channel].started < oneShots[oldest].started) oldest = channel;
    }
    return oldest;
}

}  // namespace platform
