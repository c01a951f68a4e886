// The game's single entry to adverts: the shell's adverts by placement, the corner info of
// in-layout adverts, and in TV mode the maker's cross-promotion adverts.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "client/BaseModule.h"
#include "client/ads/TarnAds.h"
#include "client/native/NativeDelegate.h"
#include "platform/render/DrawList.h"

namespace platform {
class Node;
}

namespace client {

class AdsModule : public BaseModule {
  public:
    ~AdsModule() override;
    void Init(std::function<void()> cb) override;
    // In TV mode: creates the cross-promotion adverts and fetches one.
    void Ready() override;
    void Destroy() override {}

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
    void CloseTarnAd();

    // The corner info of a node's rectangle on the canvas.
    static std::string GetCornerInfo(const platform::Node& rect);
};

}  // namespace client
