// Base of the framework's modules (the FSM manager, the entity registry): a priority, an
// initialisation that may take several frames, a per-frame update and a shutdown.
#pragma once

#include <functional>
#include <vector>

namespace foundation {

class BrambleModule {
  public:
    // Initialisation steps, one per frame, in order.
    using InitSteps = std::vector<std::function<void()>>;

    virtual ~BrambleModule() = default;
    virtual int Priority() const { return 0; }
    virtual InitSteps OnInit() { return {}; }
    virtual void OnUpdate(float elapseSeconds, float realElapseSeconds) = 0;
    virtual void Shutdown() = 0;
};

}  // namespace foundation
