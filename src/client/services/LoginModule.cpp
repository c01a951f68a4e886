#include "client/services/LoginModule.h"

#include "client/Client.h"
#include "client/Defines.h"
#include "client/login/TRPassLogin.h"
#include "client/native/NativeModule.h"
#include "platform/engine/Log.h"

namespace client {

namespace {
void OpenAccountScreen(const char* panel) {
    platform::Log(std::string("LoginModule: the account screen (") + panel +
                  ") is not part of this build");
}
}  // namespace

LoginModule::~LoginModule() {
    Destroy();
}

void LoginModule::Init(std::function<void()> cb) {
    Client* client = Client::Ins();
    if (client == nullptr || client->Native == nullptr) {
        cb();
        return;
    }
    client->Native->RegisterEvent(std::string(Defines::LogoutEvent),
                                  NativeEventListener(this, &LoginModule::DoLogout));
    listening_ = true;
    if (!client->Config.UseTarn && !TRPassLogin::Username().empty()) {
        client->Config.UseTarn = true;
    }
    if (!client->Config.UseTarn) {
        cb();
        return;
    }
    TRPassLogin::SetAppID(client->Config.TarnAppID);
    TRPassLogin::AutoLogin([this, cb](const json::JObject& result) {
        LoginData = result;
        cb();
        if (!LoginData.IsAbsent() && !TRPassLogin::isBindCard) OpenAccountScreen("BindCard");
    });
}

void LoginModule::Destroy() {
    Client* client = Client::Ins();
    if (listening_ && client != nullptr && client->Native != nullptr) {
        client->Native->RemoveEvent(std::string(Defines::LogoutEvent),
                                    NativeEventListener(this, &LoginModule::DoLogout));
    }
    listening_ = false;
}

void LoginModule::Login(bool isAuto, std::function<void(const json::JObject&)> cb) {
    Client* client = Client::Ins();
    if (client == nullptr || client->Native == nullptr) return;
    if (client->Config.UseTarn) {
        OpenAccountScreen("Login");
        if (cb) cb(json::JObject(nullptr));
        return;
    }
    client->Native->Login(
        json::JObject{{"autoVisitor", isAuto}, {"deviceid", client->Native->GetDeviceID()}},
        std::move(cb));
}

void LoginModule::Logout() {
    Client* client = Client::Ins();
    if (client != nullptr && client->Native != nullptr) client->Native->Logout();
}

void LoginModule::OpenUserCenter() {
    Client* client = Client::Ins();
    if (client == nullptr) return;
    if (client->Config.UseTarn) {
        TRPassLogin::SetAppID(client->Config.TarnAppID);
        TRPassLogin::OpenUserCenter();
    } else if (client->Native != nullptr) {
        client->Native->OpenUserCenter();
    }
}

}  // namespace client
