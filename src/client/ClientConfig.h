// The client's switches and values: a few read once from the ciphered packaged asset
// "ClientConfig", the rest re-read from three JSON layers after every merge. Lookup order is
// ThirdConfig (shell event "Config.Update"), then ServerConfig (the platform centre), then
// NativeConfig (the shell's init answer and prices); a null or missing member falls through.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/core/MulticastDelegate.h"
#include "json/JToken.h"

namespace client {

class ClientConfig {
  public:
    std::optional<std::string> Version;
    int32_t VersionCode = 0;
    bool TVMode = false;
    bool Log = false;
    bool ShowFPS = false;
    std::string VelGameAppID;
    bool SupportIAP = false;
    bool SupportFeedback = true;
    bool SupportUserCenter = true;
    bool SupportCDKey = false;
    bool SupportQRCode = false;
    bool SupportShare = true;
    bool SupportLeaderboard = false;
    bool SupportSNS = false;
    bool SupportMoreGame = false;
    bool SupportScan = false;
    std::optional<std::string> CheckUpdateURL;
    std::optional<std::string> FeedbackURL;
    std::string ShareURL;
    std::string TypeName = "test";
    bool CanAutoLogin = false;
    bool SupportPay = false;
    bool SupportQuit = false;
    bool SupportReview = false;
    bool UseTarn = false;
    std::string TarnAppID;
    bool IsShiboyun = false;
    bool IsConnectSNS = false;
    json::JArray AdHideTime = nullptr;  // absent unless a layer holds an array
    float cd_Time = 28800;
    float cd_Time2 = 300;
    int32_t finADInterval = 1;
    bool Quick = false;
    bool is_show_facebook = true;
    foundation::MulticastDelegate<> OnChange;
    json::JObject NativeConfig;
    json::JObject ServerConfig;
    json::JObject ThirdConfig;

    ClientConfig() = default;
    ClientConfig(const ClientConfig&) = delete;
    ClientConfig& operator=(const ClientConfig&) = delete;
    ~ClientConfig();

    // Reads, deciphers and applies the packaged asset; a missing or undecipherable asset
    // leaves every field at its start value (and says so in the log).
    void Load(std::string_view assetName = "ClientConfig");
    void Set(const json::JObject& data);

    // The layered lookup (possibly a JNone).
    json::JToken operator[](std::string_view name) const;

    // An absent `config` merges nothing but still notifies OnChange.
    void UpdateNativeConfig(const json::JObject& config);
    void UpdateServerConfig(const json::JObject& config);
    void UpdateThirdConfig(const json::JObject& config);
    void Update();

    json::JObject ToJson() const;

  private:
    void MergeInto(json::JObject& layer, const json::JObject& config);
    bool subscribed_ = false;
};

}  // namespace client
