// Analytics: cleans event parameters and hands each event to the shell's "reportEvent"; at
// start-up asks for tracking permission and starts the platform centre with the app's and
// the device's identity, its account set to the device id.
#pragma once

#include <string>

#include "client/BaseModule.h"
#include "client/ClientContext.h"
#include "client/native/NativeModule.h"

namespace client {

class AnalytcsModule : public BaseModule {
  public:
    explicit AnalytcsModule(ClientContext& client) : client_(client) {}
    void Init(std::function<void()> cb) override;
    void Ready() override {}
    void Destroy() override {}
    void OnStart() {}
    void OnEnd() {}

    // `label` is unused. Texts and numbers pass unchanged; anything else goes as its text
    // (a boolean as "True" / "False"). A map with an absent value is logged and not sent.
    void Event(const std::string& id, const std::string& label, const EventParameters* param);
    void SetAccount(const std::string& id, const std::string& name);
    void SetValid();

    // The identity handed to the platform centre: AppID, UDID, PkgType, PkgVersion
    // (VersionCode "." patch version code) and DeviceInfo.
    static json::JObject VelGameConfig(int32_t versionCode, int32_t patchVersionCode,
                                       const std::string& appId, const std::string& udid,
                                       const std::string& pkgType, const json::JObject& info);

  private:
    ClientContext& client_;
};

}  // namespace client
