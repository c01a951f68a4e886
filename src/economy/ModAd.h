// The advert module: the one door through which game code shows adverts. It runs one
// full-screen advert at a time, stands the game's time still (time scale 0) and quiets the
// music while one runs, turns a rewarded video's finish report into watched-to-the-end or not,
// and shows the "sleepInter" interstitial after 90 s of game time without a key or touch.
// A process-wide instance (ModAd::Ins()) loaded by the scene's module controller; the adverts
// themselves are the client's advert service's.
//
//   if (!economy::ModAd::Ins()->IsVideoReady()) { /* "AD_NOT_READY" on the banner */ }
//   economy::ModAd::Ins()->ShowVideo("energy_cover", [](bool watched) { if (watched) ...; });
#pragma once

#include <functional>
#include <string>

#include "foundation/modules/IMod.h"
#include "foundation/modules/Singleton.h"

namespace client {
class AdsModule;
}
namespace records {
struct DateTime;
struct SetData;
}  // namespace records

namespace economy {

class AdvertMusic;

class ModAd : public foundation::Singleton<ModAd>, public foundation::IMod {
  public:
    static constexpr float kIdleSeconds = 90;
    static constexpr const char* kSleepPlacement = "sleepInter";
    static constexpr const char* kStartPlacement = "kai_ju_cha_ping";

    bool isShowInter = false;  // an interstitial is running
    bool isShowVideo = false;  // a rewarded video is running

    // Starts the idle watch.
    void Load() override;
    void Save() override {}

    bool IsVideoReady();
    // Nothing, and no answer, while another full-screen advert runs or is being asked for.
    // Otherwise `callback` gets true only when the video was watched to the end.
    void ShowVideo(const std::string& placement, std::function<void(bool watched)> callback);
    // Nothing while another full-screen advert runs or is being asked for.
    void ShowInter(const std::string& placement);
    // ShowInter when a uniform draw in [0, 1] is not above `pro`.
    void ShowInterWithPro(const std::string& placement, float pro);
    void ShowBanner();
    void HideBanner();

    // The game-start interstitial: unless it is the player's first day, and only once
    // set.lastAD has passed, it is shown and lastAD moves cdTime seconds past `now`. Answers
    // whether the advert was asked for.
    bool ShowStartInter(records::SetData& set, float cdTime, const records::DateTime& now);
    // The same with the settings record, the client's cd_Time and the clock of the game.
    bool ShowStartInter();

    // Who quiets the music; null (the default) is the sound manager of the scene, if any.
    void SetMusic(AdvertMusic* music) { music_ = music; }
    // Game seconds since the last key or touch (the idle watch's count).
    float IdleSeconds() const { return idleSeconds_; }

    void Update() override;

  private:
    client::AdsModule* Ads() const;
    // Between the request and the service's start report no second advert may slip in.
    bool Busy() const { return isShowInter || isShowVideo || requested_; }
    // The advert service when a full-screen advert may be asked for now (the request then
    // holds the turn), else null.
    client::AdsModule* TakeTurn();
    void AdvertStarted(bool& running);
    void AdvertEnded(bool& running);
    void ReportIdleAdvert();

    AdvertMusic* music_ = nullptr;
    bool watching_ = false;
    bool requested_ = false;
    float idleSeconds_ = 0;
};

}  // namespace economy
