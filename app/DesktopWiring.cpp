#include "DesktopWiring.h"

#include <memory>
#include <utility>

#include "client/ClientTexts.h"
#include "client/PlayerNotices.h"
#include "foundation/modules/EngineState.h"
#include "menus/mainmenu/MenuStart.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Engine.h"
#include "platform/shell/DesktopShell.h"
#include "widgets/CommonTip.h"
#include "widgets/WaitTip.h"

namespace {

// The client's messages reach the message banner and the waiting indicator of the tip layer.
class BannerNotices : public client::PlayerNotices {
  public:
    void ShowTip(const std::string& text) override { widgets::CommonTip::Show(text); }
    void ShowWait() override { widgets::WaitTip::Show(); }
    void HideWait() override { widgets::WaitTip::Hide(); }
};

// Lives as long as the engine: the shell is made when the start-up asks for it and ended with
// the scene that asked.
struct DesktopServices {
    BannerNotices notices;
    std::unique_ptr<platform::shell::DesktopShell> shell;
};

platform::shell::ShellBridge& OpenShell(platform::Engine& engine, DesktopServices& services) {
    if (!services.shell) {
        platform::shell::DesktopShellOptions options;
        options.dataDir = engine.DataFolder();
        options.engine = &engine;
        options.configJson = platform::shell::DesktopShell::ReadConfig(engine.GetAssets().Root());
        options.quit = [&engine] { engine.RequestQuit(); };
        services.shell = std::make_unique<platform::shell::DesktopShell>(std::move(options));
    }
    return *services.shell;
}

}  // namespace

void WireDesktopServices(platform::Engine& engine) {
    DesktopServices& services =
        foundation::EngineState<DesktopServices>::Require("WireDesktopServices");
    client::ClientTexts::UseNotices(&services.notices);
    menus::GameServices start;
    start.openShell = [&engine, &services]() -> platform::shell::ShellBridge& {
        return OpenShell(engine, services);
    };
    start.closeShell = [&services] { services.shell.reset(); };
    menus::MenuStart::SetServices(std::move(start));
}
