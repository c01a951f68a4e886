/*
 * Turns a released Escape key into the native module's Quit, and does nothing while no client is
 * live or it has no native module.
 */
#include "client/native/NativeBackPress.h"

#include "client/ClientContext.h"
#include "client/native/NativeModule.h"
#include "platform/engine/Engine.h"

namespace client {

void NativeBackPress::Update() {
    if (!phonePlatform || !GetEngine().GetInput().KeyUpThisFrame("Escape")) return;
    ClientContext* client = ClientContext::Live();
    if (NativeModule* native = client != nullptr ? client->GetNative() : nullptr) native->Quit();
}

}  // namespace client
