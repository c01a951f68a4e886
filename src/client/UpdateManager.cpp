#include "client/UpdateManager.h"

#include "foundation/modules/EngineState.h"
#include "platform/engine/Log.h"

namespace client {

UpdateManager& UpdateManager::Ins() {
    return foundation::EngineState<UpdateManager>::Require("UpdateManager");
}

void UpdateManager::Init(int32_t versionCode, bool enable) {
    versionCode_ = versionCode;
    enabled_ = enable;
}

void UpdateManager::CheckUpdate(const std::string& /*url*/, const json::JObject& /*customData*/,
                                IUpdateListener* listener) {
    if (!enabled_) return;
    // No update service exists in this build; say so rather than pretend a check passed.
    if (listener != nullptr) listener->OnError("update checks are not part of this build");
}

void UpdateManager::GoToMainUpdate() {
    platform::Log("UpdateManager: full-package updates are not part of this build");
}

void UpdateManager::GotoPatchUpdate() {
    platform::Log("UpdateManager: patch updates are not part of this build");
}

}  // namespace client
