/*
 * Routes sound requests to three AudioPlayers and silences or restores them around focus changes
 * and videos. Awake fills in the player references, and the playing and muting methods do nothing
 * for a player that is still missing. musicIsOn carries the decision of VideoPlayStart over to
 * VideoPlayCancel, so the two are called as a pair, in that order.
 */
#include "widgets/audio/AudioManager.h"

#include "foundation/core/Log.h"
#include "foundation/util/Random.h"
#include "platform/engine/Node.h"

namespace widgets {

void AudioManager::Awake() {
    // A template placed inside another cannot name its own nodes by path, so the players are
    // found by their names below the manager unless fields named others.
    const std::pair<const char*, platform::Ref<AudioPlayer>*> players[] = {
        {"MusicPlayer", &MusicPlayer}, {"SfxPlayer", &SfxPlayer}, {"VoicePlayer", &VoicePlayer}};
    for (const auto& [name, player] : players) {
        if (!*player) {
            if (platform::Node* child = GetNode()->Find(name))
                *player = child->GetComponent<AudioPlayer>();
        }
        if (!*player) foundation::Log("AudioManager on " + GetNode()->Path() + ": no " + name);
    }
}

void AudioManager::OnApplicationFocus(bool focused) {
    for (AudioPlayer* player : {MusicPlayer.Get(), SfxPlayer.Get(), VoicePlayer.Get()}) {
        // SetMuted is used rather than SetVol, which would overwrite the volume kept in the
        // settings.
        if (player != nullptr) player->SetMuted(!focused);
    }
}

void AudioManager::PlayRandomMusic() {
    AudioPlayer* music = MusicPlayer.Get();
    if (music == nullptr || MusicList.empty()) return;
    const int pick = foundation::Random::Range(0, static_cast<int>(MusicList.size()));
    if (!(music->Vol() > 0)) return;
    music->Play(MusicList[static_cast<size_t>(pick)]);
    // Not reached at volume 0, so a caller that checks MusicStarted can try again later. Play
    // returns no result, so this is set even if the entry gave no clip.
    musicStarted_ = true;
}

void AudioManager::VideoPlayStart() {
    AudioPlayer* music = MusicPlayer.Get();
    if (music == nullptr) return;
    // Music is taken down only from full volume: at 0.6 it plays on, and the matching
    // VideoPlayCancel does nothing.
    if (music->Vol() < 1) {
        musicIsOn = false;
        return;
    }
    musicIsOn = true;
    music->SetVol(0);
}

void AudioManager::VideoPlayCancel() {
    AudioPlayer* music = MusicPlayer.Get();
    if (!musicIsOn || music == nullptr) return;
    // The volume has to come back first, because at 0 PlayRandomMusic returns without playing.
    music->SetVol(1);
    PlayRandomMusic();
}

void AudioManager::PlaySfx(const std::string& path) {
    AudioManager* manager = Ins();
    if (manager == nullptr || !manager->SfxPlayer) {
        foundation::Log("no sound manager in the scene: " + path + " is not played");
        return;
    }
    manager->SfxPlayer->Play(path);
}

void AudioManager::DeclareFields(platform::FieldVisitor& f) {
    f.ComponentField("MusicPlayer", MusicPlayer);
    f.ComponentField("SfxPlayer", SfxPlayer);
    f.ComponentField("VoicePlayer", VoicePlayer);
    f.Field("MusicList", MusicList);
    f.Field("musicIsOn", musicIsOn);
}

}  // namespace widgets
