// The data module that hosts the state machines: its Load creates the FsmManager, every frame
// it advances the machines by the frame's scaled and real time, and at quit it shuts them down.
// The manager belongs to the live engine: a new engine has none until its module loads.
#pragma once

#include <memory>

#include "foundation/fsm/FsmManager.h"
#include "foundation/modules/IMod.h"
#include "platform/engine/Component.h"

namespace foundation {

class ModFsm : public platform::Component, public IMod {
  public:
    // The manager created at load; null before that and while no engine runs.
    static foundation::FsmManager* FsmManager();

    void Load() override;
    void Save() override {}

    void Update() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

  private:
    // The design's static `fsmManager`, kept per engine.
    struct Hosted {
        std::unique_ptr<foundation::FsmManager> fsmManager;
    };
};

}  // namespace foundation
