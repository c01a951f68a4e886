#include "client/services/LoginModule.h"

#include "client/Client.h"
#include "client/Defines.h"
#include "client/login/TRPassLogin.h"
#include "client/login/TRPassUI.h"
#include "client/native/NativeModule.h"

namespace client {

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
        // An account without a legal-name registration is asked for one before play. Every
        // later module starts at once, so by now cb has run the rest of the start-up and the
        // main menu is open: the screen lies over it rather than under it.
        if (!LoginData.IsAbsent() && !TRPassLogin::isBindCard) {
            Client* current = Client::Ins();
            TRPassUI::Show(current != nullptr ? current->Config.TarnAppID : TRPassLogin::AppID,
                           nullptr, TRPassUIType::BindCard, nullptr);
        }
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
    if (client == nullptr || client->Native == nullptr) {
        if (cb) cb(json::JObject(nullptr));
        return;
    }
    if (client->Config.UseTarn) {
        // The screen calls cb exactly once, when it closes.
        TRPassUI::Show(client->Config.TarnAppID, std::move(cb), TRPassUIType::Login, nullptr);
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
