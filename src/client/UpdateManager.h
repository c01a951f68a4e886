// The least of the update manager that start-up and analytics need: it starts switched off,
// and while off CheckUpdate does nothing. Full-package and patch updates are not part of this
// build; its patch version code stays 0.
#pragma once

#include <cstdint>
#include <functional>

namespace client {

class UpdateManager {
  public:
    // `enabled` false at start-up; the game never switches it on in this build.
    void Init(bool enabled) { enabled_ = enabled; }
    bool Enabled() const { return enabled_; }
    int32_t PatchVersionCode() const { return 0; }
    // `done(hasUpdate)` runs at once with false while switched off.
    void CheckUpdate(const std::function<void(bool hasUpdate)>& done);

  private:
    bool enabled_ = false;
};

}  // namespace client
