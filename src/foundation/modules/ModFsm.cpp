#include "foundation/modules/ModFsm.h"

#include "platform/engine/Engine.h"

namespace foundation {

void ModFsm::Load() {
    fsmManager = std::make_unique<foundation::FsmManager>();
}

void ModFsm::Update() {
    if (!fsmManager) return;
    const platform::Time& time = GetEngine().GetTime();
    fsmManager->OnUpdate(time.deltaTime, time.unscaledDeltaTime);
}

void ModFsm::OnApplicationQuit() {
    if (fsmManager) fsmManager->Shutdown();
}

void ModFsm::OnDestroy() {
    // The manager belongs to the scene that loaded it; a new scene (or a test's new engine)
    // loads its own.
    if (fsmManager) fsmManager->Shutdown();
    fsmManager.reset();
}

}  // namespace foundation
