#include "client/services/LifecycleModules.h"

#include <sstream>

#include "client/Client.h"
#include "client/Defines.h"
#include "client/native/NativeModule.h"
#include "foundation/prefs/PrefsAccess.h"
#include "platform/engine/Log.h"

namespace client {

IAPModule::~IAPModule() {
    Destroy();
}

void IAPModule::Init(std::function<void()> cb) {
    Client* client = Client::Ins();
    if (client != nullptr && client->Native != nullptr) {
        client->Native->RegisterEvent(std::string(Defines::IAPUpdateEvent),
                                      NativeEventListener(this, &IAPModule::OnPriceUpdate));
        client->Native->RegisterEvent(std::string(Defines::IAPResultEvent),
                                      NativeEventListener(this, &IAPModule::OnResult));
        listening_ = true;
    }
    cb();
}

void IAPModule::Destroy() {
    Client* client = Client::Ins();
    if (listening_ && client != nullptr && client->Native != nullptr) {
        client->Native->RemoveEvent(std::string(Defines::IAPUpdateEvent),
                                    NativeEventListener(this, &IAPModule::OnPriceUpdate));
        client->Native->RemoveEvent(std::string(Defines::IAPResultEvent),
                                    NativeEventListener(this, &IAPModule::OnResult));
    }
    listening_ = false;
}

void IAPModule::OnPriceUpdate(const json::JObject& data) {
    Client* client = Client::Ins();
    if (client == nullptr || data.IsAbsent()) return;
    client->Config.UpdateNativeConfig(json::JObject{{"IAPPrice", data}});
}

void IAPModule::OnResult(const json::JObject&) {
    platform::Log("IAPModule: pay results are not fetched in this build");
}

void NotificationModule::Init(std::function<void()> cb) {
    Clean();
    cb();
}

void NotificationModule::Register() {
    platform::Log("NotificationModule: reminders are not scheduled in this build");
}

void NotificationModule::Clean() {
    Client* client = Client::Ins();
    if (client != nullptr && client->Native != nullptr) client->Native->CleanNotification();
}

void WordFilterModule::Ready() {
    words_.clear();
    const auto text = foundation::PrefsAccess::ReadTextAsset("WordFilter");
    if (!text) {
        platform::Log("WordFilterModule: word list WordFilter is missing");
        return;
    }
    std::istringstream lines(*text);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) words_.push_back(line);
    }
}

}  // namespace client
