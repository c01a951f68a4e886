// The data module that hosts the state machines: its Load creates the FsmManager, every frame
// it advances the machines by the frame's scaled and real time, and at quit it shuts them down.
#pragma once

#include <memory>

#include "foundation/fsm/FsmManager.h"
#include "foundation/modules/IMod.h"
#include "platform/engine/Component.h"

namespace foundation {

class ModFsm : public platform::Component, public IMod {
  public:
    // The manager created at load; null before that.
    static foundation::FsmManager* FsmManager() { return fsmManager.get(); }

    void Load() override;
    void Save() override {}

    void Update() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

  private:
    static inline std::unique_ptr<foundation::FsmManager> fsmManager;
};

}  // namespace foundation
