// The maker's cross-promotion adverts: one advert record for another of the maker's games,
// fetched from the advert service, and its reward claim. The service's base address is a
// setting (the configuration's "TarnAdsURL"); without one the service stays off and says so.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client/ads/AdPlacement.h"
#include "json/JToken.h"
#include "platform/shell/PictureCache.h"
#include "platform/web/HttpTypes.h"

namespace platform {
class WebClient;
}

namespace client {

enum class TarnAdType { Install = 1, View = 2 };

struct TarnAdInfo {
    int32_t ID = 0;
    TarnAdType ADType = TarnAdType::Install;
    std::string ADUrl;
    std::string ImageUrl;
    bool IsRewarded = false;
    std::string texturePath;                 // the cache folder of this advert's picture
    platform::shell::Picture ADTexture;      // none until loaded
    platform::shell::Picture QRCodeTexture;  // the QR code of ADUrl, made with the picture

    // Raises for a missing "id", "type", "url" or "img".
    static TarnAdInfo From(const json::JToken& data, const std::string& dataFolder);
    json::JObject ToJson() const;
    // The cache file of the picture: texturePath then the decimal 32-bit hash of the address.
    // Only the integer id and the hash name it, never text of the reply.
    std::string CacheFile() const;

    // Calls onDone at once when a picture is held or there is no address; else loads it
    // through the cache (a failure is logged "Download Texture Fail! Error:" and leaves none).
    void LoadADTextureAysnc(platform::shell::PictureCache& cache, std::function<void()> onDone);
    void MergeQRCode(platform::shell::PictureCache& cache);
};

class TarnAds {
  public:
    using Done = std::function<void(bool ok, const json::JToken& data, const std::string& error)>;
    using AdDone =
        std::function<void(bool ok, const std::optional<TarnAdInfo>& info, const std::string&)>;

    // `appId` TarnAppID, `udid` the device id, `dataFolder` where pictures are cached.
    TarnAds(platform::WebClient& web, std::string baseUrl, std::string appId, std::string udid,
            std::string dataFolder);

    std::optional<TarnAdInfo> AdInfo;
    AdShowTime ShowTime;

    // The pictures of a replaced record are released once nothing shows them any more (an
    // open dialog keeps the record it opened with); the owner says how and when.
    std::function<void(const platform::shell::Picture&)> ReleasePicture;
    std::function<bool()> PicturesInUse;
    void ReleaseRetiredPictures();

    void Init() { GetAd(nullptr); }
    void GetAd(AdDone onDone);
    // On success the reward flag of the held record is set and onDone gets "data"."reward";
    // a failure shows its error in the message banner and answers false.
    void GetReward(std::function<void(bool)> onDone);
    // The claim for the advert of that id (a record the caller keeps may have been replaced).
    void GetReward(int32_t id, std::function<void(bool)> onDone);
    // The quiet window now (local week day and hour from the wall clock).
    bool IsShow(const json::JToken& adHideTime);

    void RequestAPI(const std::vector<std::pair<std::string, std::string>>& form,
                    const std::string& path, Done onDone);
    // What RequestAPI hands on for one of the service's replies to `path`.
    struct Reply {
        bool ok = false;
        json::JToken data;
        std::string error;
    };
    static Reply ReadReply(const std::string& path, const platform::HttpResponse& response);

  private:
    void Replace(TarnAdInfo next);

    platform::WebClient& web_;
    std::vector<platform::shell::Picture> retired_;
    std::string baseUrl_;
    std::string appId_;
    std::string udid_;
    std::string dataFolder_;
};

}  // namespace client
