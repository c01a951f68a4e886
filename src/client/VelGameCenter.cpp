#include "client/VelGameCenter.h"

#include <utility>

#include "foundation/prefs/PrefsAccess.h"
#include "platform/engine/Log.h"

namespace client {

namespace {
VelGameCenter* current = nullptr;
}

VelGameCenter::VelGameCenter() : previous_(current) {
    current = this;
}

VelGameCenter::~VelGameCenter() {
    if (current == this) current = previous_;
}

VelGameCenter* VelGameCenter::Ins() {
    return current;
}

void VelGameCenter::Init(const json::JObject& config) {
    appId_ = config["AppID"].OptString();
    pkgType_ = config["PkgType"].OptString();
    deviceId_ = config["DeviceID"].OptString();
    // The centre's own server is not part of this build: the configuration it would send
    // comes from a packaged file, so switches can still be set without code.
    json::JObject server;
    if (const auto text = foundation::PrefsAccess::ReadTextAsset("ServerConfig")) {
        server = json::JObject::OptParse(*text);
    } else {
        platform::Log("VelGameCenter: no platform centre address; server configuration is empty");
    }
    if (server["CheckUpdateURL"].IsString()) checkUpdateUrl_ = server["CheckUpdateURL"].AsString();
    if (server["FeedBackURL"].IsString()) feedbackUrl_ = server["FeedBackURL"].AsString();
    serverConfig_ = server;
    OnConfigInited(server);
}

void VelGameCenter::SetAccount(std::string uid, std::string name) {
    userId_ = std::move(uid);
    userName_ = std::move(name);
}

}  // namespace client
