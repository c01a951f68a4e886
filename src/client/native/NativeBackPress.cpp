#include "client/native/NativeBackPress.h"

#include "client/Client.h"
#include "client/native/NativeModule.h"
#include "platform/engine/Engine.h"

namespace client {

void NativeBackPress::Update() {
    if (!phonePlatform || !GetEngine().GetInput().KeyUpThisFrame("Escape")) return;
    Client* client = Client::Ins();
    if (client != nullptr && client->Native != nullptr) client->Native->Quit();
}

}  // namespace client
