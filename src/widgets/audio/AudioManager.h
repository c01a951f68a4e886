// The sound manager: the game's three players (music, which loops; sound effects; voice), each
// keeping its own stored volume, and the music list the menu picks its music from. One lives
// in each scene that plays sound ("UI/AudioManager" inside it); AudioManager::Ins() finds it.
// The players are the fields' nodes, else the children named MusicPlayer, SfxPlayer and
// VoicePlayer.
//
//   widgets::AudioManager::PlaySfx("SoundEffect/Fill");     // logged and silent without one
//   if (auto* audio = widgets::AudioManager::Ins()) audio->PlayRandomMusic();
//
// A full-screen video advert mutes the music (VideoPlayStart) and brings it back when it ends
// (VideoPlayCancel), unless the player had turned the music down already.
#pragma once

#include <string>
#include <vector>

#include "foundation/modules/Singleton.h"
#include "platform/engine/Ref.h"
#include "widgets/audio/AudioPlayer.h"

namespace widgets {

class AudioManager : public foundation::Singleton<AudioManager> {
  public:
    platform::Ref<AudioPlayer> MusicPlayer;
    platform::Ref<AudioPlayer> SfxPlayer;
    platform::Ref<AudioPlayer> VoicePlayer;
    std::vector<std::string> MusicList;
    bool musicIsOn = false;

    // A uniformly chosen entry of MusicList on the music player.
    void PlayRandomMusic();
    void VideoPlayStart();
    void VideoPlayCancel();
    // Whether some music was handed to the music player (a muted player takes none), so the
    // menu starts it once and not at every return.
    bool MusicStarted() const { return musicStarted_; }

    // `path` on the live manager's sound-effect player.
    static void PlaySfx(const std::string& path);

    void Awake() override;
    // Silent while another window has the focus, as other desktop games are.
    void OnApplicationFocus(bool focused) override;
    void DeclareFields(platform::FieldVisitor& f) override;

  private:
    bool musicStarted_ = false;
};

}  // namespace widgets
