/*
 * Plays clips through an engine source held from Awake to OnDestroy, at a volume read from the
 * settings. vol_ is the chosen level and muted_ a switch over it: SetVol and SetMuted give the
 * source 0 while muted and vol_ otherwise. Play by path loads the clip and passes it to the other
 * overload, which either replaces the current clip or layers a one-shot.
 */
#include "widgets/audio/AudioPlayer.h"

#include <algorithm>
#include <cmath>

#include "foundation/core/Log.h"
#include "foundation/util/NumberText.h"
#include "platform/audio/Audio.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Engine.h"
#include "platform/store/PlayerDatabase.h"

namespace widgets {

// Both are defined here, where Audio.h is included, because the header only forward-declares
// AudioSource and unique_ptr needs the complete type to delete it.
AudioPlayer::AudioPlayer() = default;
AudioPlayer::~AudioPlayer() = default;

float AudioPlayer::ReadStoredVolume() const {
    platform::SettingsStore& settings = GetEngine().Database();
    if (!settings.HasKey(saveKey)) return defalutVol;
    const std::string text = settings.GetString(saveKey);
    const std::optional<float> stored = foundation::NumberText::ParseFloat(text);
    if (!stored || !std::isfinite(*stored)) {
        foundation::Log("sound volume \"" + saveKey + "\" is not a number (\"" + text +
                        "\"); using " + foundation::NumberText::FormatFloat(defalutVol));
        return defalutVol;
    }
    return *stored;
}

void AudioPlayer::Awake() {
    source_ = GetEngine().Audio().CreateSource();
    source_->SetLoop(loop);
    // ReadStoredVolume checks only that the value is a finite number, so a stored "2.5" is brought
    // down to 1 here.
    vol_ = std::clamp(ReadStoredVolume(), 0.0f, 1.0f);
    source_->SetVolume(vol_);
}

void AudioPlayer::OnDestroy() {
    source_.reset();
}

void AudioPlayer::SetVol(float volume) {
    // std::clamp would let NaN through, and it would then reach the source and the settings.
    if (!std::isfinite(volume)) {
        foundation::Log("sound volume \"" + saveKey + "\": ignoring a volume that is no number");
        return;
    }
    vol_ = std::clamp(volume, 0.0f, 1.0f);
    // A volume set while muted is kept and stored, but is heard only after SetMuted(false).
    if (source_) source_->SetVolume(muted_ ? 0 : vol_);
    if (GetNode() != nullptr) {
        GetEngine().Database().SetString(saveKey, foundation::NumberText::FormatFloat(vol_));
    }
}

void AudioPlayer::SetMuted(bool muted) {
    muted_ = muted;
    if (source_) source_->SetVolume(muted_ ? 0 : vol_);
}

void AudioPlayer::Play(const std::string& path) {
    if (GetNode() == nullptr) return;
    // Music is long: streamed, it keeps a decoder's buffers resident instead of every sample.
    platform::Assets& assets = GetEngine().GetAssets();
    Play(loop ? assets.LoadMusicTrack(path) : assets.LoadAudioClip(path));
}

void AudioPlayer::Play(const std::shared_ptr<platform::AudioClip>& clip) {
    // This tests vol_ and not muted_, so music started while muted runs silently and becomes
    // audible on unmuting. A clip refused at volume 0 is not remembered: raising the volume later
    // does not start it.
    if (!clip || !(vol_ > 0) || !source_) return;
    if (loop) {
        source_->Stop();
        source_->SetClip(clip);
        source_->SetLoop(true);
        source_->Play();
    } else {
        source_->PlayOneShot(clip);
    }
}

void AudioPlayer::Stop() {
    if (!source_) return;
    source_->Stop();
    // A streamed track is only this player's: letting go of it frees the track and its file.
    if (source_->Clip() && source_->Clip()->Streamed()) source_->SetClip(nullptr);
}

bool AudioPlayer::IsPlaying() const {
    return source_ && source_->IsPlaying();
}

void AudioPlayer::DeclareFields(platform::FieldVisitor& f) {
    f.Field("saveKey", saveKey);
    f.Field("defalutVol", defalutVol);
    f.Field("loop", loop);
}

}  // namespace widgets
