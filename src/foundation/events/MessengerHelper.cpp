#include "foundation/events/MessengerHelper.h"

#include "foundation/events/Messenger.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"

namespace foundation {

namespace {
platform::Ref<MessengerHelper>& Current() {
    static platform::Ref<MessengerHelper> helper;
    return helper;
}
}  // namespace

void MessengerHelper::EnsureCreated() {
    if (Current()) return;
    platform::Engine* engine = platform::Engine::Current();
    if (engine == nullptr) return;
    platform::Node* node = engine->Root()->CreateChild(kNodeName);
    Current() = node->AddComponent<MessengerHelper>();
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
