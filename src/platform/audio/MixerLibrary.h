// SDL_mixer, opened when the first audio system starts: screens that play nothing never load
// it, nor its decoder chain (FluidSynth, GLib, JACK, libsndfile, FLAC, Vorbis, Opus, MP3, ...).
#pragma once

#include <SDL_mixer.h>

#include <string>

namespace platform {

struct MixerLibrary {
    int (*init)(int flags) = nullptr;
    void (*quit)() = nullptr;
    int (*openAudio)(int frequency, Uint16 format, int channels, int chunkSize) = nullptr;
    void (*closeAudio)() = nullptr;
    int (*querySpec)(int* frequency, Uint16* format, int* channels) = nullptr;
    int (*allocateChannels)(int count) = nullptr;
    Mix_Chunk* (*loadWav)(const char* file) = nullptr;
    void (*freeChunk)(Mix_Chunk* chunk) = nullptr;
    int (*playChannel)(int channel, Mix_Chunk* chunk, int loops) = nullptr;
    int (*haltChannel)(int channel) = nullptr;
    int (*playing)(int channel) = nullptr;
    int (*volume)(int channel, int volume) = nullptr;
    Mix_Music* (*loadMusic)(const char* file) = nullptr;
    void (*freeMusic)(Mix_Music* music) = nullptr;
    int (*playMusic)(Mix_Music* music, int loops) = nullptr;
    int (*haltMusic)() = nullptr;
    int (*playingMusic)() = nullptr;
    int (*volumeMusic)(int volume) = nullptr;
};

// The library, opened once for the whole process (and never closed: SDL keeps its audio
// callback); null when it cannot be loaded, with the reason in `why`. Thread-safe.
const MixerLibrary* OpenMixerLibrary(std::string* why = nullptr);

}  // namespace platform
