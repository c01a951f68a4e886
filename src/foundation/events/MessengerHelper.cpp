/*
 * Keeps a queue-driving component per engine, created on demand by the messenger's calls, and
 * passes its frame update and its disabling back to the messenger.
 */
#include "foundation/events/MessengerHelper.h"

#include "foundation/events/Messenger.h"
#include "foundation/modules/EngineState.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"

namespace foundation {

namespace {
// The design's static `messengerHelper`, kept per engine.
struct CurrentHelper {
    platform::Ref<MessengerHelper> helper;
};
}  // namespace

void MessengerHelper::EnsureCreated() {
    CurrentHelper* current = EngineState<CurrentHelper>::Get();
    // Once a helper is stored, later calls end here, so the messenger can call this on each use.
    if (current == nullptr || current->helper) return;
    platform::Node* node = platform::Engine::Current()->Root()->CreateChild(kNodeName);
    current->helper = node->AddComponent<MessengerHelper>();
}

void MessengerHelper::Update() {
    Messenger::Update();
}

void MessengerHelper::OnDisable() {
    Messenger::Cleanup();
}

void MessengerHelper::CleanMessenger() {
    Messenger::Cleanup();
}

}  // namespace foundation
