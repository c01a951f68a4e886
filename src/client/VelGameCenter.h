// The least of the maker's game-platform centre that the client's callers need: the server
// configuration notification, the account and app identity, and the order and pay-result
// lists. Its server is reached only when its address is set; without one the configuration
// comes from the packaged file "ServerConfig" (when present) and requests answer as failed.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "foundation/core/MulticastDelegate.h"
#include "json/JToken.h"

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

    // `config`: "AppID", "PkgType", "DeviceID" and optionally "ServerURL". Loads the server
    // configuration and raises OnConfigInited with it.
    void Init(const json::JObject& config);
    void SetAccount(std::string uid, std::string name);
    void SetValid() { valid_ = true; }

    const std::string& AppID() const { return appId_; }
    const std::string& PkgType() const { return pkgType_; }
    const std::string& UserID() const { return userId_; }
    const std::string& UserName() const { return userName_; }
    bool IsValid() const { return valid_; }
    const std::optional<std::string>& CheckUpdateURL() const { return checkUpdateUrl_; }
    const std::optional<std::string>& FeedBackURL() const { return feedbackUrl_; }
    const json::JObject& ServerConfig() const { return serverConfig_; }

  private:
    std::string appId_;
    std::string pkgType_;
    std::string deviceId_;
    std::string userId_;
    std::string userName_;
    bool valid_ = false;
    std::optional<std::string> checkUpdateUrl_;
    std::optional<std::string> feedbackUrl_;
    json::JObject serverConfig_;
    VelGameCenter* previous_ = nullptr;
};

}  // namespace client
