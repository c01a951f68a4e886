#include "platform/audio/Audio.h"

#include <SDL.h>

#include <algorithm>

#include "platform/audio/AudioDevice.h"

namespace platform {

// ---- AudioClip ----

AudioClip::AudioClip(std::shared_ptr<AudioDevice> device, std::string path, Handle* handle)
    : device_(std::move(device)), path_(std::move(path)), handle_(handle) {}

AudioClip::~AudioClip() {
    // Freeing a chunk halts every channel still playing it.
    if (handle_->chunk != nullptr) device_->mixer->freeChunk(handle_->chunk);
    delete handle_;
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

AudioSource::~AudioSource() {
    Stop();
    auto found = device_->channelOfSource.find(id_);
    if (found != device_->channelOfSource.end()) {
        device_->ReleaseSourceChannel(found->second);
        device_->channelOfSource.erase(found);
    }
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (!device_->mixerOpen) return;
    auto found = device_->channelOfSource.find(id_);
    if (found != device_->channelOfSource.end())
        device_->mixer->volume(found->second, MixerVolume(volume_));
    for (int channel = 0; channel < AudioDevice::kOneShotChannels; ++channel) {
        const AudioDevice::OneShot& shot = device_->oneShots[channel];
        if (shot.owner == id_ && device_->mixer->playing(channel) != 0)
            device_->mixer->volume(channel, MixerVolume(volume_ * shot.scale));
    }
}

void AudioSource::Play() {
    if (clip_) device_->Record({clip_->Path(), id_, false, loop_, volume_});
    if (!device_->mixerOpen || !clip_ || clip_->handle_->chunk == nullptr) return;
    auto found = device_->channelOfSource.find(id_);
    if (found == device_->channelOfSource.end()) {
        const int channel = device_->AcquireSourceChannel();
        if (channel < 0) {
            device_->log("audio: no channel left for " + clip_->Path());
            return;
        }
        found = device_->channelOfSource.emplace(id_, channel).first;
    }
    const int channel = found->second;
    device_->mixer->haltChannel(channel);
    device_->mixer->volume(channel, MixerVolume(volume_));
    if (device_->mixer->playChannel(channel, clip_->handle_->chunk, loop_ ? -1 : 0) < 0)
        device_->log("audio: cannot play " + clip_->Path() + ": " + Mix_GetError());
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    const float scale = std::clamp(volumeScale, 0.0f, 1.0f);
    if (clip) device_->Record({clip->Path(), id_, true, false, volume_ * scale});
    if (!device_->mixerOpen || !clip || clip->handle_->chunk == nullptr) return;
    const int channel = device_->PickOneShotChannel();
    AudioDevice::OneShot& shot = device_->oneShots[channel];
    shot.owner = id_;
    shot.scale = scale;
    shot.started = ++device_->startCounter;
    device_->mixer->haltChannel(channel);
    device_->mixer->volume(channel, MixerVolume(volume_ * shot.scale));
    if (device_->mixer->playChannel(channel, clip->handle_->chunk, 0) < 0)
        device_->log("audio: cannot play " + clip->Path() + ": " + Mix_GetError());
}

void AudioSource::Stop() {
    if (!device_->mixerOpen) return;
    auto found = device_->channelOfSource.find(id_);
    if (found != device_->channelOfSource.end()) device_->mixer->haltChannel(found->second);
    for (int channel = 0; channel < AudioDevice::kOneShotChannels; ++channel) {
        AudioDevice::OneShot& shot = device_->oneShots[channel];
        if (shot.owner != id_) continue;
        device_->mixer->haltChannel(channel);
        shot.owner = 0;
    }
}

bool AudioSource::IsPlaying() const {
    if (!device_->mixerOpen) return false;
    auto found = device_->channelOfSource.find(id_);
    return found != device_->channelOfSource.end() && device_->mixer->playing(found->second) != 0;
}

// ---- AudioSystem ----

AudioSystem::AudioSystem(std::shared_ptr<AudioDevice> device) : device_(std::move(device)) {}

AudioSystem::~AudioSystem() = default;

std::unique_ptr<AudioSystem> AudioSystem::Create(LogSink log) {
    auto device = std::make_shared<AudioDevice>();
    device->log = SinkOrStandardError(std::move(log));
    device->Open();
    return std::unique_ptr<AudioSystem>(new AudioSystem(std::move(device)));
}

std::shared_ptr<AudioClip> AudioSystem::LoadClip(const std::string& path) {
    auto* handle = new AudioClip::Handle();
    if (device_->mixerOpen) {
        handle->chunk = device_->mixer->loadWav(path.c_str());
        if (handle->chunk == nullptr) {
            device_->log("audio: cannot load " + path + ": " + Mix_GetError());
            delete handle;
            return nullptr;
        }
    }
    // With sound off the clip is an empty stand-in, so callers need no second path.
    return std::shared_ptr<AudioClip>(new AudioClip(device_, path, handle));
}

std::unique_ptr<AudioSource> AudioSystem::CreateSource() {
    return std::unique_ptr<AudioSource>(new AudioSource(device_, device_->nextSourceId++));
}

std::string AudioSystem::DriverName() const {
    return device_->driver;
}

int AudioSystem::PlayingCount() const {
    return device_->mixerOpen ? device_->mixer->playing(-1) : 0;
}

void AudioSystem::StopAll() {
    if (device_->mixerOpen) device_->mixer->haltChannel(-1);
}

std::vector<PlayRequest> AudioSystem::PlayRequests() const {
    return {device_->requests.begin(), device_->requests.end()};
}

void AudioSystem::ClearPlayRequests() {
    device_->requests.clear();
}

}  // namespace platform
