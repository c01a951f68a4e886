#include "menus/mainmenu/MenuStart.h"

#include "client/Client.h"
#include "client/ClientTexts.h"
#include "client/UpdateManager.h"
#include "client/native/NativeModule.h"
#include "foundation/core/Log.h"
#include "foundation/modules/EngineState.h"
#include "foundation/ui/UIMod.h"
#include "foundation/util/NumberText.h"
#include "foundation/util/TimeUtil.h"
#include "json/JObject.h"
#include "menus/mainmenu/MainBoard.h"
#include "menus/mainmenu/MiscConfig.h"
#include "menus/testboard/TestBoard.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Engine.h"
#include "platform/shell/DesktopShell.h"
#include "text/LString.h"
#include "text/Localization.h"
#include "text/LocalizedDict.h"
#include "text/LocalizedUtil.h"
#include "widgets/CommonTip.h"
#include "widgets/WaitTip.h"

namespace menus {

namespace {

// An update check that passed less than this long ago is not repeated.
constexpr int64_t kUpdateCheckInterval = 3 * 3600;

// The update manager's reports reach the menu module's reactions.
class MenuUpdateListener : public client::IUpdateListener {
  public:
    void OnPassUpdate() override { MenuStart::OnPassUpdate(); }
    void OnFindMainUpdate(const std::string& info) override { MenuStart::OnFindMainUpdate(info); }
    void OnFindPatchUpdate(const std::string& info, float size) override {
        MenuStart::OnFindPatchUpdate(info, size);
    }
    void OnError(const std::string& error) override { MenuStart::OnError(error); }
};

// What the start-up keeps across the scenes of one engine; a new engine starts with none of it.
struct StartState {
    platform::shell::ShellBridge* installedShell = nullptr;
    // The start-up of the scene now running; the scene a restart leaves is torn down after the
    // new one has started, and must not take the new run's texts, client or shell with it.
    MenuStart* currentStart = nullptr;
    std::unique_ptr<platform::shell::DesktopShell> desktopShell;
    MenuUpdateListener updateListener;
    bool testBoardAtStart = false;
    int64_t passUpdateTime = 0;
    int hasPatch = 0;
};

StartState& State() {
    return foundation::EngineState<StartState>::Require("MenuStart");
}

platform::shell::ShellBridge& Shell(platform::Engine& engine) {
    StartState& state = State();
    if (state.installedShell != nullptr) return *state.installedShell;
    std::unique_ptr<platform::shell::DesktopShell>& desktopShell = state.desktopShell;
    if (!desktopShell) {
        platform::shell::DesktopShellOptions options;
        options.dataDir = engine.DataFolder();
        options.engine = &engine;
        options.configJson = platform::shell::DesktopShell::ReadConfig(engine.GetAssets().Root());
        options.quit = [&engine] { engine.RequestQuit(); };
        desktopShell = std::make_unique<platform::shell::DesktopShell>(std::move(options));
    }
    return *desktopShell;
}

// The client shows its messages only through these hooks; from here on they reach the message
// banner and the waiting indicator.
void ConnectClientTexts() {
    client::ClientTexts::ShowTip = [](const std::string& text) { widgets::CommonTip::Show(text); };
    client::ClientTexts::ShowWait = [] { widgets::WaitTip::Show(); };
    client::ClientTexts::HideWait = [] { widgets::WaitTip::Hide(); };
}

}  // namespace

int64_t& MenuStart::passUpdateTime() {
    return State().passUpdateTime;
}

int& MenuStart::hasPatch() {
    return State().hasPatch;
}

void MenuStart::SetShell(platform::shell::ShellBridge* shell) {
    State().installedShell = shell;
}

void MenuStart::OpenTestBoardAtStart(bool open) {
    State().testBoardAtStart = open;
}

void MenuStart::Start() {
    State().currentStart = this;
    text::Localization::Init(text::Localization::StartupLanguage());
    // The three tables in their order, then the picture names (a table of their own).
    text::LString::LoadTables();
    GetEngine().GetHost().SetTitle(text::LocalizedUtil::T(text::LString::GAME_NAME));
    ConnectClientTexts();

    client::Client* created = client::Client::Create(Shell(GetEngine()));
    client::UpdateManager::Ins().Init(created->Config.VersionCode, false);
    platform::Ref<platform::Component> self(this);
    created->Init([self] {
        if (auto* start = static_cast<MenuStart*>(self.Get())) start->OnClientReady();
    });
}

void MenuStart::OnClientReady() {
    MiscConfig::Load();
    if (State().testBoardAtStart) {
        MainBoard::Show();
    } else {
        Main_Board::Show();
    }
    CheckUpdateIfNeed();
}

void MenuStart::OnApplicationPause(bool paused) {
    if (paused) return;
    if (passUpdateTime() != 0 && client::Client::IsInited()) CheckUpdateIfNeed();
}

void MenuStart::OnDestroy() {
    StartState& state = State();
    if (state.currentStart != this) return;
    state.currentStart = nullptr;
    text::LocalizedDict::Ins().UnLoad();
    // The desktop shell draws on this scene's engine: the client that talks to it goes with
    // the scene (a restart has already ended it and makes both anew).
    if (state.desktopShell && state.installedShell == nullptr) {
        client::Client::Destroy();
        state.desktopShell.reset();
    }
    Main_Board::_UiGroup().reset();
}

void MenuStart::CheckUpdateIfNeed() {
    if (foundation::TimeUtil::Timestamp() - passUpdateTime() <= kUpdateCheckInterval) return;
    client::Client* c = client::Client::Ins();
    if (c == nullptr) return;
    json::JObject data;
    data["appId"] = c->Config.VelGameAppID;
    if (c->Native != nullptr) {
        data["pkgType"] = c->Native->GetPkgType();
        data["udid"] = c->Native->GetDeviceID();
    }
    client::UpdateManager& updates = client::UpdateManager::Ins();
    foundation::Log(updates.Enabled() ? "asking for updates"
                                      : "asking for updates (switched off in this build)");
    updates.CheckUpdate(c->Config.CheckUpdateURL.value_or(""), data, &State().updateListener);
}

void MenuStart::OnPassUpdate() {
    passUpdateTime() = foundation::TimeUtil::Timestamp();
    if (hasPatch() == 1) hasPatch() = 2;
    RestartIfUpdate();
}

void MenuStart::RestartIfUpdate() {
    if (hasPatch() != 2) return;
    hasPatch() = 0;
    client::Client::RestartGame();
}

void MenuStart::OnFindMainUpdate(const std::string& /*info*/) {
    client::UpdateManager::Ins().GoToMainUpdate();
}

void MenuStart::OnFindPatchUpdate(const std::string& info, float size) {
    foundation::Log("Find patch: " + info + ", " + foundation::NumberText::FormatFloat(size));
    hasPatch() = 1;
    client::UpdateManager::Ins().GotoPatchUpdate();
}

void MenuStart::OnError(const std::string& error) {
    foundation::Log("热更新出错: " + error);
}

}  // namespace menus
