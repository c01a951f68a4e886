// Finds the data modules (IMod components on its node and its active descendants, depth first)
// when it is created, loads them all in its first frame and saves them all when the
// application is paused, quits, or the controller goes away. Nothing is saved before every
// module has loaded: a module whose Load fails stops the walk and leaves _isLoad false.
#pragma once

#include <vector>

#include "foundation/modules/IMod.h"
#include "foundation/modules/Singleton.h"

namespace foundation {

class ModController : public Singleton<ModController> {
  public:
    void LoadAllMod();
    void SaveAllMod();

    const std::vector<IMod*>& Mods() const { return _mods; }
    bool IsLoaded() const { return _isLoad; }

    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

  private:
    std::vector<IMod*> _mods;
    bool _isLoad = false;
};

}  // namespace foundation
