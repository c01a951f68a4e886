/*
 * Awake collects the module pointers, Start loads through them, and pause, quit and destruction
 * all end in SaveAllMod, which does nothing until _isLoad is set.
 */
#include "foundation/modules/ModController.h"

#include "foundation/core/Log.h"
#include "platform/engine/Node.h"

namespace foundation {

void ModController::Awake() {
    _mods = GetNode()->GetComponentsInChildren<IMod>(false);
}

void ModController::Start() {
    LoadAllMod();
}

void ModController::LoadAllMod() {
    for (IMod* mod : _mods) mod->Load();
    Log("ModLoad_Finish");
    _isLoad = true;
}

void ModController::SaveAllMod() {
    if (!_isLoad) return;
    for (IMod* mod : _mods) mod->Save();
}

void ModController::OnApplicationPause(bool paused) {
    if (paused) SaveAllMod();
}

void ModController::OnApplicationQuit() {
    SaveAllMod();
}

void ModController::OnDestroy() {
    // The base call clears the registration first, so Ins() no longer returns this controller
    // while the modules save.
    Singleton<ModController>::OnDestroy();
    SaveAllMod();
}

}  // namespace foundation
