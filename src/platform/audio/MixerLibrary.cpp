/*
 * Fills a table of SDL_mixer functions from the shared library at run time, all or nothing. The
 * first call to OpenMixerLibrary does the work and later calls share its result, including a
 * failure, which is not tried again.
 */
#include "platform/audio/MixerLibrary.h"

#include "platform/SharedLibrary.h"

namespace platform {
namespace {

LoadedLibrary<MixerLibrary> Load() {
    LoadedLibrary<MixerLibrary> loaded;
    // SharedLibrary does not close its handle when it goes out of scope, so the pointers in the
    // table stay valid after this returns.
    SharedLibrary library("libSDL2_mixer-2.0.so.0");
    MixerLibrary& m = loaded.table;
    loaded.ok =
        library.Bind("Mix_Init", m.init) && library.Bind("Mix_Quit", m.quit) &&
        library.Bind("Mix_OpenAudio", m.openAudio) &&
        library.Bind("Mix_CloseAudio", m.closeAudio) &&
        library.Bind("Mix_QuerySpec", m.querySpec) &&
        library.Bind("Mix_AllocateChannels", m.allocateChannels) &&
        library.Bind("Mix_LoadWAV", m.loadWav) && library.Bind("Mix_FreeChunk", m.freeChunk) &&
        library.Bind("Mix_PlayChannel", m.playChannel) &&
        library.Bind("Mix_HaltChannel", m.haltChannel) && library.Bind("Mix_Playing", m.playing) &&
        library.Bind("Mix_Volume", m.volume) && library.Bind("Mix_LoadMUS", m.loadMusic) &&
        library.Bind("Mix_FreeMusic", m.freeMusic) && library.Bind("Mix_PlayMusic", m.playMusic) &&
        library.Bind("Mix_HaltMusic", m.haltMusic) &&
        library.Bind("Mix_PlayingMusic", m.playingMusic) &&
        library.Bind("Mix_VolumeMusic", m.volumeMusic);
    // The chain above stops at the first function that is missing, so this names that one, or says
    // why the library did not open.
    loaded.failure = library.Failure();
    return loaded;
}

}  // namespace

const MixerLibrary* OpenMixerLibrary(std::string* why) {
    return OpenOnce(&Load, why);
}

}  // namespace platform
