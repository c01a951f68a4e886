// What ModAd asks of the music while a full-screen advert runs. The scene's sound manager
// answers it; ModAd stays silent about music until one is handed in.
#pragma once

namespace economy {

class AdvertMusic {
  public:
    virtual ~AdvertMusic() = default;
    // The advert has started: the music goes quiet.
    virtual void VideoPlayStart() = 0;
    // The advert has ended: the music comes back (unless the player had turned it off).
    virtual void VideoPlayCancel() = 0;
};

}  // namespace economy
