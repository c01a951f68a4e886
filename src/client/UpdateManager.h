// The least of the update manager that start-up, the menu and analytics need. It starts
// switched off, and while off a check returns at once with no report to its listener. This
// build has no update service behind it: switched on, a check reports an error, and the
// full-package and patch paths only say they are not part of this build. Its patch version
// code stays 0.
#pragma once

#include <cstdint>
#include <string>

#include "json/JObject.h"

namespace client {

// What a check reports (the menu module listens).
class IUpdateListener {
  public:
    virtual ~IUpdateListener() = default;
    virtual void OnPassUpdate() = 0;
    virtual void OnFindMainUpdate(const std::string& info) = 0;
    virtual void OnFindPatchUpdate(const std::string& info, float size) = 0;
    virtual void OnError(const std::string& error) = 0;
    virtual void OnPatchDownloadProgress(const std::string& /*patchName*/,
                                         float /*currentProgress*/, int /*currentPatch*/,
                                         int /*totalPatch*/) {}
    virtual void OnPatchDownloadFail(const std::string& /*error*/) {}
    virtual void OnPatchDownloadFinish() {}
    virtual void OnVerifyStart() {}
    virtual void OnVerifyFail() {}
    virtual void OnVerifySuccess() {}
};

class UpdateManager {
  public:
    // The live engine's one manager (a new engine's starts switched off); raises
    // std::logic_error while no engine runs.
    static UpdateManager& Ins();

    // `enable` false at start-up; the game never switches it on in this build.
    void Init(int32_t versionCode, bool enable);
    bool Enabled() const { return enabled_; }
    int32_t VersionCode() const { return versionCode_; }
    int32_t PatchVersionCode() const { return 0; }

    // Asks `url` whether an update is due, with `customData` (app id, package type, device id).
    // Switched off: returns at once and reports nothing.
    void CheckUpdate(const std::string& url, const json::JObject& customData,
                     IUpdateListener* listener);
    // The full-package and patch update paths.
    void GoToMainUpdate();
    void GotoPatchUpdate();

  private:
    bool enabled_ = false;
    int32_t versionCode_ = 0;
};

}  // namespace client
