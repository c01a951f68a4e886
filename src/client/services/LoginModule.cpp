#include "client/services/LoginModule.h"

#include "client/ClientConfig.h"
#include "client/Defines.h"
#include "client/login/TRPassLogin.h"
#include "client/login/TRPassUI.h"
#include "client/native/NativeModule.h"

namespace client {

LoginModule::~LoginModule() {
    Destroy();
}

void LoginModule::Init(std::function<void()> cb) {
    NativeModule* native = client_.GetNative();
    if (native == nullptr) {
        cb();
        return;
    }
    native->RegisterEvent(std::string(Defines::LogoutEvent),
                          NativeEventListener(this, &LoginModule::DoLogout));
    listening_ = true;
    ClientConfig& config = client_.GetConfig();
    if (!config.UseTarn && !TRPassLogin::Username().empty()) {
        config.UseTarn = true;
    }
    if (!config.UseTarn) {
        cb();
        return;
    }
    TRPassLogin::SetAppID(config.TarnAppID);
    TRPassLogin::AutoLogin([this, cb](const json::JObject& result) {
        LoginData = result;
        cb();
        // An account without a legal-name registration is asked for one before play. Every
        // later module starts at once, so by now cb has run the rest of the start-up and the
        // main menu is open: the screen lies over it rather than under it.
        if (!LoginData.IsAbsent() && !TRPassLogin::isBindCard()) {
            TRPassUI::Show(client_.GetConfig().TarnAppID, nullptr, TRPassUIType::BindCard, nullptr);
        }
    });
}

void LoginModule::Destroy() {
    NativeModule* native = client_.GetNative();
    if (listening_ && native != nullptr) {
        native->RemoveEvent(std::string(Defines::LogoutEvent),
                            NativeEventListener(this, &LoginModule::DoLogout));
    }
    listening_ = false;
}

void LoginModule::Login(bool isAuto, std::function<void(const json::JObject&)> cb) {
    NativeModule* native = client_.GetNative();
    if (native == nullptr) {
        if (cb) cb(json::JObject(nullptr));
        return;
    }
    const ClientConfig& config = client_.GetConfig();
    if (config.UseTarn) {
        // The screen calls cb exactly once, when it closes.
        TRPassUI::Show(config.TarnAppID, std::move(cb), TRPassUIType::Login, nullptr);
        return;
    }
    native->Login(json::JObject{{"autoVisitor", isAuto}, {"deviceid", native->GetDeviceID()}},
                  std::move(cb));
}

void LoginModule::Logout() {
    if (NativeModule* native = client_.GetNative()) native->Logout();
}

void LoginModule::OpenUserCenter() {
    const ClientConfig& config = client_.GetConfig();
    if (config.UseTarn) {
        TRPassLogin::SetAppID(config.TarnAppID);
        TRPassLogin::OpenUserCenter();
    } else if (NativeModule* native = client_.GetNative()) {
        native->OpenUserCenter();
    }
}

}  // namespace client
