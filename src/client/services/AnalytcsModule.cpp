#include "client/services/AnalytcsModule.h"

#include "client/Client.h"
#include "client/VelGameCenter.h"
#include "client/native/NativeModule.h"

namespace client {

void AnalytcsModule::Init(std::function<void()> cb) {
    Client* client = Client::Ins();
    if (client != nullptr && client->Native != nullptr) {
        NativeModule& native = *client->Native;
        native.RequestTracking([](const json::JObject&) {});
        const std::string deviceId = native.GetDeviceID();
        if (VelGameCenter* center = client->Center()) {
            center->Init(json::JObject{{"AppID", client->Config.VelGameAppID},
                                       {"PkgType", native.GetPkgType()},
                                       {"DeviceID", deviceId}});
            center->SetAccount(deviceId, "none");
        }
    }
    cb();
}

}  // namespace client
