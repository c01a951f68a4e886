#include "client/services/AdsModule.h"

#include "client/Client.h"
#include "client/native/NativeModule.h"
#include "platform/engine/Log.h"

namespace client {

void AdsModule::Init(std::function<void()> cb) {
    cb();
    Client* client = Client::Ins();
    if (client != nullptr && client->Native != nullptr) client->Native->InitAds();
}

void AdsModule::Ready() {
    Client* client = Client::Ins();
    if (client != nullptr && client->Config.TVMode) {
        platform::Log("AdsModule: cross-promotion adverts are not part of this build");
    }
}

}  // namespace client
