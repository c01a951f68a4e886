// One player of sounds with its own volume, kept in the engine's plain stored settings under
// `saveKey` so the player's choice survives a restart. A looping player (music) plays one clip
// at a time, streamed from its file when played by path, and a new clip replaces the old one; any
// other player plays each clip once over what is already playing. Nothing plays while the volume is
// 0, and a clip that is missing is logged once by the asset loader and stays silent.
//
//   {"type": "AudioPlayer", "saveKey": "MusicVol", "loop": true}
//   player->Play("SoundEffect/Fill");
//   player->SetVol(0);          // stored at once
#pragma once

#include <memory>
#include <string>

#include "platform/engine/Component.h"

namespace platform {
class AudioClip;
class AudioSource;
}  // namespace platform

namespace widgets {

class AudioPlayer : public platform::Component {
  public:
    AudioPlayer();
    ~AudioPlayer() override;

    std::string saveKey = "Vol";
    float defalutVol = 1;
    bool loop = false;

    float Vol() const { return vol_; }
    // Applies the volume (clamped to 0..1) and stores it under saveKey.
    void SetVol(float volume);
    // Silences the player without touching its stored volume (the window has lost the focus).
    void SetMuted(bool muted);

    void Play(const std::string& path);
    void Play(const std::shared_ptr<platform::AudioClip>& clip);
    void Stop();
    // Whether the looping clip is playing (one-shots are not counted).
    bool IsPlaying() const;
    // The engine's source behind this player; null before the player is awake.
    platform::AudioSource* Source() const { return source_.get(); }

    void Awake() override;
    void OnDestroy() override;
    void DeclareFields(platform::FieldVisitor& f) override;

  private:
    float ReadStoredVolume() const;

    std::unique_ptr<platform::AudioSource> source_;
    float vol_ = 1;
    bool muted_ = false;
};

}  // namespace widgets
