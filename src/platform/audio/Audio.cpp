/*
 * Turns calls on sources and clips into calls on one shared mixer. The system, its clips and its
 * sources each hold the device by shared pointer, so the mixer stays open until the last of them
 * is gone, in whatever order they are destroyed. A decoded clip plays on a channel its source
 * takes at its first Play and keeps until destruction; a streamed one goes to the single music
 * stream, where musicOwner says whose it is. Play requests are recorded before any check for
 * sound, so the record is the same with the mixer closed.
 */
#include "platform/audio/Audio.h"

#include <SDL.h>

#include <algorithm>

#include "platform/audio/AudioDevice.h"

namespace platform {

// ---- AudioClip ----

AudioClip::AudioClip(std::shared_ptr<AudioDevice> device, std::string path, Handle* handle)
    : device_(std::move(device)), path_(std::move(path)), handle_(handle) {}

// A chunk or track is set only if the mixer was open when it loaded, and device_ keeps it open
// until this body ends, so the calls below need no mixerOpen check.
AudioClip::~AudioClip() {
    // Freeing a chunk halts every channel still playing it, freeing a track the music stream.
    if (handle_->chunk != nullptr) {
        // The size must be read before the chunk is freed; it takes back what LoadClip added.
        device_->usage.decodedBytes -= handle_->chunk->alen;
        device_->mixer->freeChunk(handle_->chunk);
    }
    if (handle_->music != nullptr) {
        --device_->usage.streamedTracks;
        device_->mixer->freeMusic(handle_->music);
    }
    delete handle_;
}

bool AudioClip::Streamed() const {
    return handle_->music != nullptr;
}

double AudioClip::LengthSeconds() const {
    const AudioDevice& device = *device_;
    const int frameBytes = device.outputChannels * device.bytesPerSample;
    if (handle_->chunk == nullptr || frameBytes == 0 || device.frequency == 0) return 0.0;
    return static_cast<double>(handle_->chunk->alen) / frameBytes / device.frequency;
}

// ---- AudioSource ----

AudioSource::AudioSource(std::shared_ptr<AudioDevice> device, int id)
    : device_(std::move(device)), id_(id) {}

// Silences the source first, then returns its channel to the free list for another source to take.
AudioSource::~AudioSource() {
    Stop();
    auto found = device_->channelOfSource.find(id_);
    if (found != device_->channelOfSource.end()) {
        device_->ReleaseSourceChannel(found->second);
        device_->channelOfSource.erase(found);
    }
}

// Swaps the pointer and halts nothing. The old clip plays on while someone else holds it; if this
// was the last reference, its destructor ends the sound.
void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    // Stored before the mixer check, so the volume holds with sound off and shows in later play
    // requests.
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (!device_->mixerOpen) return;
    auto found = device_->channelOfSource.find(id_);
    if (found != device_->channelOfSource.end())
        device_->mixer->volume(found->second, MixerVolume(volume_));
    if (device_->musicOwner == id_) device_->mixer->volumeMusic(MixerVolume(volume_));
    for (int channel = 0; channel < AudioDevice::kOneShotChannels; ++channel) {
        const AudioDevice::OneShot& shot = device_->oneShots[channel];
        // A slot keeps its owner after its sound ends, hence the playing check. With volume 0.5
        // and scale 0.5 the channel is set to 0.25 of full, which is 32 of 128.
        if (shot.owner == id_ && device_->mixer->playing(channel) != 0)
            device_->mixer->volume(channel, MixerVolume(volume_ * shot.scale));
    }
}

// Decoded clips go on here, streamed ones branch to PlayStreamed. Each path silences what the
// other may have left running for this source, so a source never sounds two clips of its own at
// once.
void AudioSource::Play() {
    if (clip_) device_->Record({clip_->Path(), id_, false, loop_, volume_});
    if (!device_->mixerOpen || !clip_) return;
    if (clip_->Streamed()) {
        PlayStreamed();
        return;
    }
    if (clip_->handle_->chunk == nullptr) return;
    // The previous clip may have been a streamed track.
    device_->HaltMusicOf(id_);
    auto found = device_->channelOfSource.find(id_);
    if (found == device_->channelOfSource.end()) {
        const int channel = device_->AcquireSourceChannel();
        if (channel < 0) {
            device_->log("audio: no channel left for " + clip_->Path());
            return;
        }
        // Later plays find this entry and reuse the channel; only the destructor gives it back.
        found = device_->channelOfSource.emplace(id_, channel).first;
    }
    const int channel = found->second;
    device_->mixer->haltChannel(channel);
    // Set before the start so that the first samples already have the right level. For the loop
    // count below, -1 repeats without end and 0 plays once.
    device_->mixer->volume(channel, MixerVolume(volume_));
    if (device_->mixer->playChannel(channel, clip_->handle_->chunk, loop_ ? -1 : 0) < 0)
        device_->log("audio: cannot play " + clip_->Path() + ": " + Mix_GetError());
}

// Play calls this after checking that the mixer is open and the clip has a track. Taking
// musicOwner makes IsPlaying false for the source that had the stream, and its Stop no longer
// reaches it.
void AudioSource::PlayStreamed() {
    auto found = device_->channelOfSource.find(id_);
    if (found != device_->channelOfSource.end()) device_->mixer->haltChannel(found->second);
    // The mixer has one music stream: starting this track ends whichever was on it.
    device_->musicOwner = id_;
    device_->mixer->volumeMusic(MixerVolume(volume_));
    if (device_->mixer->playMusic(clip_->handle_->music, loop_ ? -1 : 0) < 0) {
        device_->log("audio: cannot play " + clip_->Path() + ": " + Mix_GetError());
        // With nobody as owner, a later Stop or SetVolume of this source leaves the stream alone.
        device_->musicOwner = 0;
    }
}

// A streamed clip is recorded but makes no sound, as it has no chunk. The slot does not hold the
// clip: the caller must keep it alive until the sound ends, or its destructor cuts it off.
void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    const float scale = std::clamp(volumeScale, 0.0f, 1.0f);
    if (clip) device_->Record({clip->Path(), id_, true, false, volume_ * scale});
    if (!device_->mixerOpen || !clip || clip->handle_->chunk == nullptr) return;
    const int channel = device_->PickOneShotChannel();
    AudioDevice::OneShot& shot = device_->oneShots[channel];
    // The picked channel may still be playing another source's one-shot. Overwriting the slot
    // takes it from that source, whose Stop and SetVolume then pass it by.
    shot.owner = id_;
    shot.scale = scale;
    shot.started = ++device_->startCounter;
    device_->mixer->haltChannel(channel);
    device_->mixer->volume(channel, MixerVolume(volume_ * shot.scale));
    if (device_->mixer->playChannel(channel, clip->handle_->chunk, 0) < 0)
        device_->log("audio: cannot play " + clip->Path() + ": " + Mix_GetError());
}

// Halts the source's channel without giving it up, so the next Play needs no new one.
void AudioSource::Stop() {
    if (!device_->mixerOpen) return;
    auto found = device_->channelOfSource.find(id_);
    if (found != device_->channelOfSource.end()) device_->mixer->haltChannel(found->second);
    device_->HaltMusicOf(id_);
    for (int channel = 0; channel < AudioDevice::kOneShotChannels; ++channel) {
        AudioDevice::OneShot& shot = device_->oneShots[channel];
        if (shot.owner != id_) continue;
        device_->mixer->haltChannel(channel);
        shot.owner = 0;
    }
}

bool AudioSource::IsPlaying() const {
    if (!device_->mixerOpen) return false;
    // The mixer only knows that some track is playing; the owner check makes the answer about this
    // source.
    if (device_->musicOwner == id_ && device_->mixer->playingMusic() != 0) return true;
    auto found = device_->channelOfSource.find(id_);
    return found != device_->channelOfSource.end() && device_->mixer->playing(found->second) != 0;
}

// ---- AudioSystem ----

AudioSystem::AudioSystem(std::shared_ptr<AudioDevice> device) : device_(std::move(device)) {}

AudioSystem::~AudioSystem() = default;

std::unique_ptr<AudioSystem> AudioSystem::Create(LogSink log) {
    auto device = std::make_shared<AudioDevice>();
    // Open reports its fallbacks through log, so the sink must be in place first. A system comes
    // back even when no sound could be opened.
    device->log = SinkOrStandardError(std::move(log));
    device->Open();
    return std::unique_ptr<AudioSystem>(new AudioSystem(std::move(device)));
}

// Takes ownership of handle: it is deleted on failure and otherwise passes to the clip. Call it
// straight after the load, while Mix_GetError still describes that load.
std::shared_ptr<AudioClip> AudioSystem::Wrap(const std::string& path, AudioClip::Handle* handle) {
    if (device_->mixerOpen && handle->chunk == nullptr && handle->music == nullptr) {
        device_->log("audio: cannot load " + path + ": " + Mix_GetError());
        delete handle;
        return nullptr;
    }
    // With sound off the clip is an empty stand-in, so callers need no second path.
    return std::shared_ptr<AudioClip>(new AudioClip(device_, path, handle));
}

std::shared_ptr<AudioClip> AudioSystem::LoadClip(const std::string& path) {
    auto* handle = new AudioClip::Handle();
    if (device_->mixerOpen) {
        handle->chunk = device_->mixer->loadWav(path.c_str());
        if (handle->chunk != nullptr) device_->usage.decodedBytes += handle->chunk->alen;
    }
    return Wrap(path, handle);
}

std::shared_ptr<AudioClip> AudioSystem::LoadMusic(const std::string& path) {
    auto* handle = new AudioClip::Handle();
    if (device_->mixerOpen) {
        handle->music = device_->mixer->loadMusic(path.c_str());
        if (handle->music != nullptr) ++device_->usage.streamedTracks;
    }
    return Wrap(path, handle);
}

std::unique_ptr<AudioSource> AudioSystem::CreateSource() {
    // Ids start at 1 because 0 stands for no owner in the one-shot slots and in musicOwner.
    return std::unique_ptr<AudioSource>(new AudioSource(device_, device_->nextSourceId++));
}

std::string AudioSystem::DriverName() const {
    return device_->driver;
}

int AudioSystem::PlayingCount() const {
    if (!device_->mixerOpen) return 0;
    // Channel -1 asks for the count over all channels; the music stream adds one at most.
    return device_->mixer->playing(-1) + device_->mixer->playingMusic();
}

// Sources keep their channels and can play again. One-shot slots keep their owners, which does no
// harm since SetVolume checks that a channel is playing.
void AudioSystem::StopAll() {
    if (!device_->mixerOpen) return;
    device_->mixer->haltChannel(-1);
    device_->mixer->haltMusic();
    device_->musicOwner = 0;
}

AudioUsage AudioSystem::Usage() const {
    return device_->usage;
}

std::vector<PlayRequest> AudioSystem::PlayRequests() const {
    return {device_->requests.begin(), device_->requests.end()};
}

void AudioSystem::ClearPlayRequests() {
    device_->requests.clear();
}

}  // namespace platform
