/*
 * Ties one FsmManager, stored with the live engine, to the component callbacks of this module.
 * Load creates it, Update passes it the frame times, and OnDestroy shuts it down and frees it.
 */
#include "foundation/modules/ModFsm.h"

#include "foundation/modules/EngineState.h"
#include "platform/engine/Engine.h"

namespace foundation {

FsmManager* ModFsm::FsmManager() {
    const Hosted* hosted = EngineState<Hosted>::Find();
    return hosted != nullptr ? hosted->fsmManager.get() : nullptr;
}

void ModFsm::Load() {
    EngineState<Hosted>::Require("ModFsm").fsmManager = std::make_unique<foundation::FsmManager>();
}

void ModFsm::Update() {
    foundation::FsmManager* manager = FsmManager();
    if (manager == nullptr) return;
    const platform::Time& time = GetEngine().GetTime();
    manager->OnUpdate(time.deltaTime, time.unscaledDeltaTime);
}

void ModFsm::OnApplicationQuit() {
    // The manager itself is kept, so FsmManager() still returns it until OnDestroy, whose second
    // Shutdown finds an empty list.
    if (foundation::FsmManager* manager = FsmManager()) manager->Shutdown();
}

void ModFsm::OnDestroy() {
    // The manager belongs to the scene that loaded it; a new scene loads its own.
    Hosted* hosted = EngineState<Hosted>::Find();
    if (hosted == nullptr || !hosted->fsmManager) return;
    hosted->fsmManager->Shutdown();
    hosted->fsmManager.reset();
}

}  // namespace foundation
