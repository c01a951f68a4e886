// The game's single entry to adverts: the shell's adverts by placement, the corner info of
// in-layout adverts, and in TV mode the maker's cross-promotion adverts.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "client/BaseModule.h"
#include "client/ClientContext.h"
#include "client/ads/TarnAds.h"
#include "client/native/NativeDelegate.h"
#include "platform/render/DrawList.h"

namespace platform {
class Engine;
class Node;
namespace shell {
class PictureCache;
}
}  // namespace platform

namespace client {

class AdsModule : public BaseModule {
  public:
    explicit AdsModule(ClientContext& client) : client_(client) {}
    ~AdsModule() override;
    void Init(std::function<void()> cb) override;
    // In TV mode: creates the cross-promotion adverts and fetches one.
    void Ready() override;
    void Destroy() override;

    std::unique_ptr<TarnAds> Tarn;  // the cross-promotion service (TarnAds), TV mode only
    bool IsRemoveAds = false;
    // The advert record the cross-promotion service holds (TarnAdInfo), if any.
    const std::optional<client::TarnAdInfo>* HeldTarnAdInfo() const {
        return Tarn ? &Tarn->AdInfo : nullptr;
    }

    void ShowBanner(const std::string& placement, NativeCallback start, NativeCallback finish);
    void HideBanner();
    void ShowInter(const std::string& placement, NativeCallback start, NativeCallback finish);
    bool IsVideoReady(const std::string& placement);
    void ShowVideo(const std::string& placement, NativeCallback start, NativeCallback finish);
    // The rectangle of a layout node (null: logged, nothing called).
    void ShowNative(const platform::Node* rect, const std::string& placement);
    void HideNative();
    void ShowFloat(const platform::Node* rect, const std::string& placement);
    void HideFloat();
    void ShowBox(const platform::Node* rect, const std::string& placement);
    void HideBox();
    void UpdateAdsConfig();

    bool IsTarnAdReady();
    // Outside TV mode nothing happens and onReward is never called. A held advert that is not
    // rewarded yet opens the dialog at once; otherwise one is fetched behind the waiting
    // indicator, and a failed fetch shows its error and calls onReward(false).
    void ShowTarnAd(std::function<void(bool rewarded)> onReward);
    // Fetches the next advert (TV mode only).
    void CloseTarnAd();
    // Where the adverts' pictures are read and cached (TV mode only).
    platform::shell::PictureCache* Pictures() const { return pictures_.get(); }

    // The desktop key that opens the cross-promotion advert in TV mode: no screen of the game
    // offers one, and a TV remote's own key is the shell's business.
    static constexpr const char* kTarnAdKey = "F9";

    // The corner info of a node's rectangle on the canvas.
    static std::string GetCornerInfo(const platform::Node& rect);

  private:
    NativeModule* Native() const;

    ClientContext& client_;
    std::unique_ptr<platform::shell::PictureCache> pictures_;
    platform::Engine* keyEngine_ = nullptr;
    int keyHook_ = 0;
    bool fetchingToShow_ = false;
};

}  // namespace client
