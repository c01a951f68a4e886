// The least of the maker's game-platform centre that the client's callers need: the server
// configuration notification, the account and app identity, and the order and pay-result
// lists. Its server is reached only when its address is set; without one the configuration
// comes from the packaged file "ServerConfig" (when present) and requests answer as failed.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "foundation/core/MulticastDelegate.h"
#include "json/JToken.h"
#include "platform/web/WebClient.h"

namespace client {

class VelGameCenter {
  public:
    VelGameCenter();
    ~VelGameCenter();
    VelGameCenter(const VelGameCenter&) = delete;
    VelGameCenter& operator=(const VelGameCenter&) = delete;

    // The live centre (the client owns it), or null.
    static VelGameCenter* Ins();

    // Delivers the server configuration once it is known (merged into ServerConfig).
    foundation::MulticastDelegate<const json::JObject&> OnConfigInited;

    // `config`: "AppID", "UDID", "PkgType", "PkgVersion" and "DeviceInfo". Loads the server
    // configuration and raises OnConfigInited with it.
    void Init(const json::JObject& config);
    void SetAccount(std::string uid, std::string name);

    // (netErr, err, ret): netErr when the request did not reach the centre or its reply was
    // not a JSON object; err the centre's own error text; ret the reply's "R" member.
    using ApiCallback =
        std::function<void(bool netErr, const std::string& err, const json::JToken& ret)>;
    // A deflated JSON POST of {"P": params} to the centre's address + the request name in
    // lower case with "." as "/". Answers once, on the main loop; without an address it
    // answers a transfer error (logged).
    void RequestAPI(const std::string& api, const json::JObject& params, ApiCallback callback);
    // The base address of the centre's API, a setting ("VelGameServer" of the configuration).
    void SetServerURL(std::string url) { serverUrl_ = std::move(url); }
    // The request parameters every order request carries: appId, pkgType, udid, uid.
    json::JObject IdentityParams() const;
    void SetValid() { valid_ = true; }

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
    std::unique_ptr<platform::WebClient> web_;
    int pollHook_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    VelGameCenter* previous_ = nullptr;
};

}  // namespace client
