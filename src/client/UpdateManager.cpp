#include "client/UpdateManager.h"

#include "platform/engine/Log.h"

namespace client {

void UpdateManager::CheckUpdate(const std::function<void(bool)>& done) {
    if (enabled_) {
        // No update service exists in this build; say so rather than pretend to check.
        platform::Log("UpdateManager: update checks are not part of this build");
    }
    if (done) done(false);
}

}  // namespace client
