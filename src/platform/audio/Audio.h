// Sound playback: decoded clips and streamed music tracks, sources that play one clip (looping or
// not) with their own volume, and one-shots over whatever is playing. With no sound device the game
// runs on SDL's silent dummy driver; every call still works.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/LogSink.h"

namespace platform {

struct AudioDevice;  // the open mixer, shared by the system, its clips and its sources

// A sound (WAV, OGG, MP3, FLAC): either decoded whole into memory, for short effects, or a
// streamed music track that decodes as it plays, so minutes of music keep kilobytes resident.
// Only one streamed track plays at a time, process-wide: playing another replaces it.
class AudioClip {
  public:
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& Path() const { return path_; }
    // Length in seconds at the device's rate; 0 for a streamed track.
    double LengthSeconds() const;
    bool Streamed() const;

    struct Handle;

  private:
    friend class AudioSystem;
    friend class AudioSource;
    AudioClip(std::shared_ptr<AudioDevice> device, std::string path, Handle* handle);
    std::shared_ptr<AudioDevice> device_;
    std::string path_;
    Handle* handle_;
};

class AudioSource {
  public:
    ~AudioSource();
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    void SetClip(std::shared_ptr<AudioClip> clip);
    const std::shared_ptr<AudioClip>& Clip() const { return clip_; }
    // Takes effect at the next Play.
    void SetLoop(bool loop) { loop_ = loop; }
    bool Loop() const { return loop_; }
    // 0..1 (clamped); applies at once to the clip (streamed or not) and the one-shots this
    // source is playing.
    void SetVolume(float volume);
    float Volume() const { return volume_; }

    // Starts the clip from its beginning, replacing what this source was playing.
    void Play();
    // Plays `clip` once over whatever is playing, at Volume() * volumeScale.
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);
    // Stops the clip and this source's one-shots.
    void Stop();
    // Whether the source's own clip is playing (one-shots are not counted).
    bool IsPlaying() const;

    // This source's id in PlayRequest::source.
    int Id() const { return id_; }

  private:
    friend class AudioSystem;
    AudioSource(std::shared_ptr<AudioDevice> device, int id);
    void PlayStreamed();
    std::shared_ptr<AudioDevice> device_;
    int id_;
    std::shared_ptr<AudioClip> clip_;
    bool loop_ = false;
    float volume_ = 1.0f;
};

// A sound some source was asked to play, kept whether or not a device could play it: on the
// dummy driver or with sound off this is how tests (and a reviewer reading a dump) see what
// the game would have played.
struct PlayRequest {
    std::string path;  // the clip's file
    int source = 0;    // the asking source, in creation order from 1
    bool oneShot = false;
    bool loop = false;
    float volume = 0;  // the source's volume times the one-shot's scale
};

// What the loaded sounds hold: tests and benchmarks read it to see music is not decoded whole.
struct AudioUsage {
    int64_t decodedBytes = 0;  // the samples of every live decoded clip
    int streamedTracks = 0;    // live streamed tracks (each holds only its decoder's buffers)
};

// SDL's mixer is process-wide: create one system per process (the engine does, at start).
class AudioSystem {
  public:
    // Opens the sound device; falls back to the dummy driver, and to no sound at all, with one
    // log line each time it has to.
    static std::unique_ptr<AudioSystem> Create(LogSink log = {});
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // Null (with a log line naming the path) when the file is missing or not a sound.
    std::shared_ptr<AudioClip> LoadClip(const std::string& path);
    // A streamed track, for long music: the file is opened and checked, not decoded. Null (with
    // a log line) as for LoadClip.
    std::shared_ptr<AudioClip> LoadMusic(const std::string& path);
    std::unique_ptr<AudioSource> CreateSource();

    // The SDL driver in use ("pulseaudio", "alsa", "dummy", ...), empty when sound is off.
    std::string DriverName() const;
    // How many sounds are playing now, over all sources.
    int PlayingCount() const;
    void StopAll();
    AudioUsage Usage() const;

    // The most recent play requests, oldest first (the last kPlayRequestsKept of them).
    static constexpr int kPlayRequestsKept = 64;
    std::vector<PlayRequest> PlayRequests() const;
    void ClearPlayRequests();

  private:
    explicit AudioSystem(std::shared_ptr<AudioDevice> device);
    std::shared_ptr<AudioClip> Wrap(const std::string& path, AudioClip::Handle* handle);
    std::shared_ptr<AudioDevice> device_;
};

}  // namespace platform
