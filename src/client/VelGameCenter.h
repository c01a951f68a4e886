// The least of the maker's game-platform centre that the client's callers need: the server
// configuration notification, the account and app identity, and requests to the centre (the
// order list, order registration, pay results, redeem codes).
//
// The centre's address is a setting: SetServerURL, else "VelGameServer" of the client
// configuration when Init runs. With an address, Init asks the centre for the server
// configuration ("Client.GetConfig"); without one, or when the centre cannot say, the
// configuration comes from the packaged file "ServerConfig" (when present).
//
// The centre answers every request with a JSON object: {"R": result} on success,
// {"E": "text"} when it refuses the request.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "foundation/core/MulticastDelegate.h"
#include "json/JToken.h"
#include "platform/web/WebClient.h"

namespace platform {
class Engine;
}

namespace client {

class VelGameCenter {
  public:
    VelGameCenter();
    ~VelGameCenter();
    VelGameCenter(const VelGameCenter&) = delete;
    VelGameCenter& operator=(const VelGameCenter&) = delete;

    // The live engine's newest centre (the client owns it), or null. A centre made while no
    // engine runs is nobody's Ins().
    static VelGameCenter* Ins();

    // Delivers the server configuration once it is known (merged into ServerConfig).
    foundation::MulticastDelegate<const json::JObject&> OnConfigInited;

    // `config`: "AppID", "UDID", "PkgType", "PkgVersion" and "DeviceInfo". Loads the server
    // configuration and raises OnConfigInited with it, at once from the packaged file or,
    // with an address, when the centre answers.
    void Init(const json::JObject& config);
    void SetAccount(std::string uid, std::string name);

    // netErr: why the request did not get a usable reply (no address, no connection, time-out,
    // an HTTP error status, a reply that is not a JSON object), empty otherwise. err: the
    // centre's own refusal text. ret: the reply's "R" member, none when either is set.
    using ApiCallback = std::function<void(const std::string& netErr, const std::string& err,
                                           const json::JToken& ret)>;
    // A POST of {"P": params} in the "deflate" content coding to the centre's address + the
    // request name in lower case with "." as "/". Answers exactly once, on the main loop, and
    // never after the centre is gone.
    void RequestAPI(const std::string& api, const json::JObject& params, ApiCallback callback);
    // What RequestAPI hands its callback for one of the centre's replies to `api`.
    struct ApiReply {
        std::string netErr, err;
        json::JToken ret;
    };
    static ApiReply ReadReply(const std::string& api, const platform::HttpResponse& response);
    void SetServerURL(std::string url) { serverUrl_ = std::move(url); }
    const std::string& ServerURL() const { return serverUrl_; }
    void SetRequestTimeout(double seconds) { requestTimeout_ = seconds; }
    // The request parameters every order request carries: appId, pkgType, udid, uid.
    json::JObject IdentityParams() const;
    void SetValid() { valid_ = true; }

    // The centre's transfers, made on first use and polled once per frame.
    platform::WebClient& Web();

    const std::string& AppID() const { return appId_; }
    const std::string& PkgType() const { return pkgType_; }
    const std::string& UserID() const { return userId_; }
    const std::string& UserName() const { return userName_; }
    const std::string& PkgVersion() const { return pkgVersion_; }
    bool IsValid() const { return valid_; }
    const std::optional<std::string>& CheckUpdateURL() const { return checkUpdateUrl_; }
    const std::optional<std::string>& FeedBackURL() const { return feedbackUrl_; }
    const json::JObject& ServerConfig() const { return serverConfig_; }

  private:
    void ApplyServerConfig(const json::JObject& server);

    std::string appId_;
    std::string pkgType_;
    std::string deviceId_;
    std::string pkgVersion_;
    std::string userId_;
    std::string userName_;
    bool valid_ = false;
    std::optional<std::string> checkUpdateUrl_;
    std::optional<std::string> feedbackUrl_;
    json::JObject serverConfig_;
    std::string serverUrl_;
    double requestTimeout_ = 15.0;
    std::unique_ptr<platform::WebClient> web_;
    platform::Engine* pollEngine_ = nullptr;
    int pollHook_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace client
