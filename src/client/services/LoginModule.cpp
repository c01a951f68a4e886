#include "client/services/LoginModule.h"

#include "client/Client.h"
#include "client/Defines.h"
#include "client/native/NativeModule.h"
#include "platform/engine/Log.h"

namespace client {

LoginModule::~LoginModule() {
    Destroy();
}

void LoginModule::Init(std::function<void()> cb) {
    Client* client = Client::Ins();
    if (client != nullptr && client->Native != nullptr) {
        client->Native->RegisterEvent(std::string(Defines::LogoutEvent),
                                      NativeEventListener(this, &LoginModule::OnLogout));
        listening_ = true;
        if (client->Config.UseTarn) {
            platform::Log("LoginModule: account service is not part of this build");
        }
    }
    cb();
}

void LoginModule::Destroy() {
    Client* client = Client::Ins();
    if (listening_ && client != nullptr && client->Native != nullptr) {
        client->Native->RemoveEvent(std::string(Defines::LogoutEvent),
                                    NativeEventListener(this, &LoginModule::OnLogout));
    }
    listening_ = false;
}

void LoginModule::OnLogout(const json::JObject&) {}

}  // namespace client
