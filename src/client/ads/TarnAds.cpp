/*
 * Fetches one advert record from the advert service, keeps it in AdInfo and claims its reward.
 * GetAd and GetReward both go through RequestAPI, which posts a form, has ReadReply sort the
 * answer into data or an error, and turns an exception in the handler into a failed answer.
 * Replace swaps in a new record and retires pictures it no longer needs, which are released once
 * nothing uses them. IsShow works out the local day and hour for the quiet window.
 */
#include "client/ads/TarnAds.h"

#include "client/ClientTexts.h"
#include "foundation/util/WallClock.h"
#include "platform/engine/Log.h"
#include "platform/web/WebClient.h"

namespace client {

namespace {

// FNV-1a: a stable 32-bit hash of the address, so a cached picture is found on later runs.
int32_t AddressHash(const std::string& text) {
    // Unsigned, so the multiplication wraps modulo 2^32 as the hash requires.
    uint32_t hash = 2166136261u;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 16777619u;
    }
    // The signed result can be negative, in which case the cache file name has a minus sign
    // between the id and the digits.
    return static_cast<int32_t>(hash);
}

}  // namespace

TarnAdInfo TarnAdInfo::From(const json::JToken& data, const std::string& dataFolder) {
    TarnAdInfo info;
    info.ID = data["id"].AsInt();
    info.ADType = static_cast<TarnAdType>(data["type"].AsInt());
    info.ADUrl = data["url"].AsString();
    info.ImageUrl = data["img"].AsString();
    // The one optional member: a reply without "rewarded" counts as not yet claimed.
    info.IsRewarded = data["rewarded"].OptBool(false);
    info.texturePath = dataFolder + "/ADImages/" + std::to_string(info.ID);
    return info;
}

json::JObject TarnAdInfo::ToJson() const {
    return json::JObject{{"id", ID},
                         {"type", static_cast<int32_t>(ADType)},
                         {"url", ADUrl},
                         {"img", ImageUrl},
                         {"rewarded", IsRewarded}};
}

std::string TarnAdInfo::CacheFile() const {
    return texturePath + std::to_string(AddressHash(ImageUrl));
}

void TarnAdInfo::LoadADTextureAysnc(platform::shell::PictureCache& cache,
                                    std::function<void()> onDone) {
    if (ADTexture.texture != 0 || ImageUrl.empty()) {
        if (onDone) onDone();
        return;
    }
    // The record is copied into adverts' holders; the answer finds it again by id.
    const int32_t id = ID;
    cache.Load(ImageUrl, CacheFile(),
               [this, id, &cache, onDone](const platform::shell::Picture& picture,
                                          const std::string& error) {
                   // Replace assigns into the same optional, so this object can hold another
                   // advert by now. With a different id the picture is dropped, yet onDone still
                   // runs so the caller is not left waiting.
                   if (ID == id) {
                       if (picture.texture == 0) {
                           platform::Log("Download Texture Fail! Error:" + error);
                       } else {
                           ADTexture = picture;
                           // Needs ADTexture set first, because MergeQRCode returns without a code
                           // when there is no picture.
                           MergeQRCode(cache);
                       }
                   }
                   if (onDone) onDone();
               });
}

void TarnAdInfo::MergeQRCode(platform::shell::PictureCache& cache) {
    // The code encodes ADUrl, so an advert without an address gets none.
    if (ADUrl.empty() || ADTexture.texture == 0) return;
    QRCodeTexture = cache.QrPicture(ADUrl, 20);
}

TarnAds::TarnAds(platform::WebClient& web, std::string baseUrl, std::string appId, std::string udid,
                 std::string dataFolder)
    : web_(web),
      baseUrl_(std::move(baseUrl)),
      appId_(std::move(appId)),
      udid_(std::move(udid)),
      dataFolder_(std::move(dataFolder)) {
    while (!baseUrl_.empty() && baseUrl_.back() == '/') baseUrl_.pop_back();
}

void TarnAds::RequestAPI(const std::vector<std::pair<std::string, std::string>>& form,
                         const std::string& path, Done onDone) {
    if (baseUrl_.empty()) {
        platform::Log("TarnAds: no advert service address; " + path + " not sent");
        if (onDone) onDone(false, json::JToken(), "no advert service address");
        return;
    }
    web_.PostForm(baseUrl_ + path, form, [path, onDone](const platform::HttpResponse& response) {
        const Reply reply = ReadReply(path, response);
        // ReadReply runs even without a listener, so failures it logs are still recorded.
        if (!onDone) return;
        if (!reply.ok) {
            onDone(false, reply.data, reply.error);
            return;
        }
        // A record lacking a member raises in the reader of its data: a failure then.
        try {
            onDone(true, reply.data, "");
        } catch (const std::exception& error) {
            platform::Log("TarnAds: " + path + ": " + error.what());
            // onDone is called a second time here, now as a failure, after its success call
            // raised. Handlers must therefore cope with a failed answer following a success call
            // that broke off.
            onDone(false, json::JToken(), error.what());
        }
    });
}

TarnAds::Reply TarnAds::ReadReply(const std::string& path, const platform::HttpResponse& response) {
    Reply out;
    // No HTTP answer came at all, so there is no body to read and the transport's own error is
    // passed on.
    if (!response.transferred) {
        platform::Log("TarnAds: " + path + " failed: " + response.error);
        out.error = response.error;
        return out;
    }
    try {
        const json::JObject reply =
            json::JObject::OptParse(response.BodyText(), json::JObject(nullptr));
        // A body that can't be parsed falls back to the null object given to OptParse and is
        // reported as an empty reply.
        if (reply.IsAbsent()) {
            // Code 1 is the service's success; for other codes the error text is the reply's
            // "msg".
            out.error = "返回值为空";
        } else if (reply["code"].AsInt() == 1) {
            out.ok = true;
            out.data = reply["data"];
        } else {
            out.error = reply["msg"].AsString();
        }
    } catch (const std::exception& error) {
        platform::Log("TarnAds: " + path + ": " + error.what());
        out.error = error.what();
    }
    return out;
}

void TarnAds::GetAd(AdDone onDone) {
    RequestAPI({{"app_id", appId_}, {"udid", udid_}}, "/api/Adv/get_adv",
               [this, onDone](bool ok, const json::JToken& data, const std::string& error) {
                   if (!ok) {
                       if (onDone) onDone(false, std::nullopt, error);
                       return;
                   }
                   // A record lacking a member raises here; RequestAPI turns it into a failure.
                   Replace(TarnAdInfo::From(data, dataFolder_));
                   if (onDone) onDone(true, AdInfo, "");
               });
}

void TarnAds::Replace(TarnAdInfo next) {
    if (AdInfo) {
        // All three must match: the picture comes from ImageUrl and the QR code from ADUrl, so a
        // change in either makes the old pictures wrong for the same id.
        if (AdInfo->ID == next.ID && AdInfo->ImageUrl == next.ImageUrl &&
            AdInfo->ADUrl == next.ADUrl) {
            // The same advert again: its pictures stay, nothing is loaded twice.
            next.ADTexture = AdInfo->ADTexture;
            next.QRCodeTexture = AdInfo->QRCodeTexture;
        } else {
            for (const auto& picture : {AdInfo->ADTexture, AdInfo->QRCodeTexture}) {
                // Set aside, not released at once, because an open dialog may still be drawing
                // them.
                if (picture.texture != 0) retired_.push_back(picture);
            }
        }
    }
    AdInfo = std::move(next);
    ReleaseRetiredPictures();
}

void TarnAds::ReleaseRetiredPictures() {
    // While pictures are in use the list is kept for a later call. An unset PicturesInUse counts
    // as not in use.
    if (retired_.empty() || (PicturesInUse && PicturesInUse())) return;
    for (const auto& picture : retired_) {
        if (ReleasePicture) ReleasePicture(picture);
    }
    retired_.clear();
}

void TarnAds::GetReward(std::function<void(bool)> onDone) {
    if (!AdInfo) {
        // With no advert held there is no id to claim, so the answer is false at once and no
        // request goes out.
        if (onDone) onDone(false);
        return;
    }
    GetReward(AdInfo->ID, std::move(onDone));
}

void TarnAds::GetReward(int32_t id, std::function<void(bool)> onDone) {
    RequestAPI({{"app_id", appId_}, {"udid", udid_}, {"adv_id", std::to_string(id)}},
               "/api/Adv/get_adv_reward",
               [this, id, onDone](bool ok, const json::JToken& data, const std::string& error) {
                   if (!ok) {
                       platform::Log("TarnAds: reward not claimed: " + error);
                       ClientTexts::Tip(error);
                       if (onDone) onDone(false);
                       return;
                   }
                   // Read before the flag is set: if this raises, the held record stays unclaimed
                   // and RequestAPI reports a failure.
                   const bool reward = data["reward"].AsBool();
                   // The id is compared because a fetch may have replaced the record while the
                   // claim was under way. The flag is set on a successful reply even when "reward"
                   // is false.
                   if (AdInfo && AdInfo->ID == id) AdInfo->IsRewarded = true;
                   if (onDone) onDone(reward);
               });
}

bool TarnAds::IsShow(const json::JToken& adHideTime) {
    const int64_t now = foundation::WallClock::NowUnixSeconds();
    const int64_t local = now + foundation::WallClock::LocalOffsetSeconds(now);
    // Rounds down for times before 1970 too, where plain division would round towards zero: local
    // -1 gives (-1 - 86399) / 86400 = -1, the day before.
    const int64_t days = local >= 0 ? local / 86400 : (local - 86399) / 86400;
    // Adding 11 keeps the sum positive and places day 0 at 11 % 7 = 4, Thursday. Day -1 gives (-1
    // + 11) % 7 = 3, Wednesday.
    const int32_t weekDay = static_cast<int32_t>(((days % 7) + 11) % 7);  // 1970-01-01: Thursday
    const int32_t hour = static_cast<int32_t>((local - days * 86400) / 3600);
    if (!adHideTime.IsAbsent() && !adHideTime.IsNone()) {
        try {
            // A malformed value leaves the previous ShowTime in place; the error is swallowed here
            // because IsShowAt parses the value again and logs it.
            ShowTime = AdShowTime::From(adHideTime);
        } catch (const std::exception&) {
        }
    }
    return IsShowAt(adHideTime, weekDay, hour);
}

}  // namespace client
