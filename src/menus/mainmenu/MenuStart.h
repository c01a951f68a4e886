// The start of a run, on the menu scene's node beside ModMenu: language, text tables, the
// client, then (once the client is ready) the configuration, the main menu and the update
// check. Also the update listener and the resume rule of the menu module.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/Component.h"

namespace platform::shell {
class ShellBridge;
}

namespace menus {

class MenuStart : public platform::Component {
  public:
    // The design's static fields, kept per engine (a new engine starts at 0); each raises
    // std::logic_error while no engine runs, as do SetShell and OpenTestBoardAtStart.
    static int64_t& passUpdateTime();  // last update check that found nothing to install
    static int& hasPatch();            // 0 none, 1 being installed, 2 installed: restart

    // The host shell the client talks to; the desktop shell over the live engine unless a
    // test installs its own (which must outlive the run).
    static void SetShell(platform::shell::ShellBridge* shell);
    // The developer's test panel instead of the main menu once the client is ready (a
    // command-line option of the desktop program; no screen of the game opens it).
    static void OpenTestBoardAtStart(bool open);

    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

    static void CheckUpdateIfNeed();

    // Update listener reactions.
    static void OnPassUpdate();
    static void OnFindMainUpdate(const std::string& info);
    static void OnFindPatchUpdate(const std::string& info, float size);
    static void OnError(const std::string& error);

  private:
    static void RestartIfUpdate();
    void OnClientReady();
};

}  // namespace menus
