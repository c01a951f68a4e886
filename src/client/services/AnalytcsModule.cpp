/*
 * Converts event parameters to texts and numbers for the native module's ReportEvent, and passes
 * account calls to the platform centre. Init reads the device id from the native module, starts
 * the centre with it and then sets it as the account, in that order. A missing native module or
 * centre is skipped, and Init still calls cb.
 */
#include "client/services/AnalytcsModule.h"

#include "client/ClientConfig.h"
#include "client/UpdateManager.h"
#include "client/VelGameCenter.h"
#include "platform/engine/Log.h"

namespace client {

// The two codes are joined as text: version code 12 with patch 3 gives PkgVersion "12.3".
json::JObject AnalytcsModule::VelGameConfig(int32_t versionCode, int32_t patchVersionCode,
                                            const std::string& appId, const std::string& udid,
                                            const std::string& pkgType, const json::JObject& info) {
    return json::JObject{
        {"AppID", appId},
        {"UDID", udid},
        {"PkgType", pkgType},
        {"PkgVersion", std::to_string(versionCode) + "." + std::to_string(patchVersionCode)},
        {"DeviceInfo", info}};
}

void AnalytcsModule::Init(std::function<void()> cb) {
    if (NativeModule* bridge = client_.GetNative()) {
        NativeModule& native = *bridge;
        // The answer is ignored, and the steps below do not wait for it.
        native.RequestTracking([](const json::JObject&) {});
        const std::string udid = native.GetDeviceID();
        if (VelGameCenter* center = client_.Center()) {
            const ClientConfig& config = client_.GetConfig();
            center->Init(VelGameConfig(config.VersionCode, UpdateManager::Ins().PatchVersionCode(),
                                       config.VelGameAppID, udid, native.GetPkgType(),
                                       native.GetDeviceInfo()));
        }
        SetAccount(udid, "none");
    }
    cb();
}

void AnalytcsModule::Event(const std::string& id, const std::string&,
                           const EventParameters* param) {
    NativeModule* native = client_.GetNative();
    if (native == nullptr) return;
    // No parameters at all is passed on as null, which stays distinct from an empty map.
    if (param == nullptr) {
        native->ReportEvent(id, nullptr);
        return;
    }
    // Values are converted into a copy that is sent after the loop, so returning at a missing
    // value never reports a partial event.
    EventParameters map;
    map.reserve(param->size());
    for (const auto& [key, value] : *param) {
        if (value.IsAbsent() || value.IsNone()) {
            platform::Log("AnalytcsModule: event " + id + " has no value for " + key +
                          "; not reported");
            return;
        }
        if (value.IsString() || value.IsNumber()) {
            map.emplace_back(key, value);
        } else {
            map.emplace_back(key, json::JToken(value.ToString()));
        }
    }
    native->ReportEvent(id, &map);
}

void AnalytcsModule::SetAccount(const std::string& id, const std::string& name) {
    if (VelGameCenter* center = client_.Center()) center->SetAccount(id, name);
}

void AnalytcsModule::SetValid() {
    if (VelGameCenter* center = client_.Center()) center->SetValid();
}

}  // namespace client
