#include "platform/audio/MixerLibrary.h"

#include <dlfcn.h>

#include <mutex>

namespace platform {
namespace {

// The library's ABI name on Linux; the one the headers we build against describe.
constexpr const char* kMixerSoname = "libSDL2_mixer-2.0.so.0";

struct Loaded {
    MixerLibrary library;
    std::string failure;
    bool ok = false;
};

template <typename Function>
bool Bind(void* handle, const char* name, Function& slot, std::string& failure) {
    void* symbol = dlsym(handle, name);
    if (symbol == nullptr) {
        failure = std::string(kMixerSoname) + " has no " + name;
        return false;
    }
    slot = reinterpret_cast<Function>(symbol);
    return true;
}

Loaded Load() {
    Loaded loaded;
    void* handle = dlopen(kMixerSoname, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* error = dlerror();
        loaded.failure = error != nullptr ? error : std::string("cannot open ") + kMixerSoname;
        return loaded;
    }
    MixerLibrary& m = loaded.library;
    std::string& f = loaded.failure;
    loaded.ok = Bind(handle, "Mix_Init", m.init, f) && Bind(handle, "Mix_Quit", m.quit, f) &&
                Bind(handle, "Mix_OpenAudio", m.openAudio, f) &&
                Bind(handle, "Mix_CloseAudio", m.closeAudio, f) &&
                Bind(handle, "Mix_QuerySpec", m.querySpec, f) &&
                Bind(handle, "Mix_AllocateChannels", m.allocateChannels, f) &&
                Bind(handle, "Mix_LoadWAV", m.loadWav, f) &&
                Bind(handle, "Mix_FreeChunk", m.freeChunk, f) &&
                Bind(handle, "Mix_PlayChannel", m.playChannel, f) &&
                Bind(handle, "Mix_HaltChannel", m.haltChannel, f) &&
                Bind(handle, "Mix_Playing", m.playing, f) &&
                Bind(handle, "Mix_Volume", m.volume, f);
    return loaded;
}

}  // namespace

const MixerLibrary* OpenMixerLibrary(std::string* why) {
    static std::once_flag once;
    static Loaded loaded;
    std::call_once(once, [] { loaded = Load(); });
    if (!loaded.ok) {
        if (why) *why = loaded.failure;
        return nullptr;
    }
    return &loaded.library;
}

}  // namespace platform
