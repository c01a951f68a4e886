// The start of a run, on the menu scene's node beside ModMenu: language, text tables, the
// client, then (once the client is ready) the configuration, the main menu and the update
// check. Also the update listener and the resume rule of the menu module.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Component.h"

namespace platform::shell {
class ShellBridge;
}

namespace menus {

// The host shell the client talks to, as the program builds it: made when the start-up reaches
// the client (the same shell again after a restart) and ended with the scene that made it.
struct GameServices {
    std::function<platform::shell::ShellBridge&()> openShell;
    std::function<void()> closeShell;
};

}  // namespace menus

namespace menus {

class MenuStart : public platform::Component {
  public:
    // The design's static fields, kept per engine (a new engine starts at 0); each raises
    // std::logic_error while no engine runs, as do SetServices and OpenTestBoardAtStart.
    static int64_t& passUpdateTime();  // last update check that found nothing to install
    static int& hasPatch();            // 0 none, 1 being installed, 2 installed: restart

    // What the program builds for the run (app/ hands it in before the scene loads); raises
    // std::logic_error at start when it was not handed in.
    static void SetServices(GameServices services);
    // The developer's test panel instead of the main menu once the client is ready (a
    // command-line option of the desktop program; no screen of the game opens it).
    static void OpenTestBoardAtStart(bool open);
    // A game to open over the main menu the first time it is shown in this engine (the desktop
    // program's --play); the menu then offers nothing of its own at that show.
    static void OpenGameAtStart(std::function<void()> start);
    static bool GameOpensAtStart();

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
