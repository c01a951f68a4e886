#include "menus/mainmenu/MenuStart.h"

#include <stdexcept>
#include <utility>

#include "client/Client.h"
#include "client/UpdateManager.h"
#include "client/native/NativeModule.h"
#include "foundation/core/Log.h"
#include "foundation/modules/EngineState.h"
#include "foundation/ui/UIMod.h"
#include "foundation/util/NumberText.h"
#include "foundation/util/TimeUtil.h"
#include "json/JObject.h"
#include "menus/mainmenu/Main_Board.h"
#include "menus/mainmenu/MiscConfig.h"
#include "menus/testboard/MainBoard.h"
#include "platform/engine/Engine.h"
#include "text/LString.h"
#include "text/Localization.h"
#include "text/LocalizedDict.h"
#include "text/LocalizedUtil.h"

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
    GameServices services;
    // The start-up of the scene now running; the scene a restart leaves is torn down after the
    // new one has started, and must not take the new run's texts, client or shell with it.
    MenuStart* currentStart = nullptr;
    MenuUpdateListener updateListener;
    bool testBoardAtStart = false;
    std::function<void()> gameAtStart;  // taken by the first show of the main menu
    int64_t passUpdateTime = 0;
    int hasPatch = 0;
};

StartState& State() {
    return foundation::EngineState<StartState>::Require("MenuStart");
}

}  // namespace

int64_t& MenuStart::passUpdateTime() {
    return State().passUpdateTime;
}

int& MenuStart::hasPatch() {
    return State().hasPatch;
}

void MenuStart::SetServices(GameServices services) {
    State().services = std::move(services);
}

void MenuStart::OpenTestBoardAtStart(bool open) {
    State().testBoardAtStart = open;
}

void MenuStart::OpenGameAtStart(std::function<void()> start) {
    State().gameAtStart = std::move(start);
}

bool MenuStart::GameOpensAtStart() {
    return static_cast<bool>(State().gameAtStart);
}

void MenuStart::Start() {
    State().currentStart = this;
    text::Localization::Init(text::Localization::StartupLanguage());
    // A restart starts this scene before the old one is torn down: the old language's texts
    // go first, so none of them is kept or reported as a duplicate of the new ones.
    text::LocalizedDict::Ins().UnLoad();
    // The three tables in their order, then the picture names (a table of their own).
    text::LString::LoadTables();
    GetEngine().GetHost().SetTitle(text::LocalizedUtil::T(text::LString::GAME_NAME));
    const GameServices& services = State().services;
    if (!services.openShell)
        throw std::logic_error("MenuStart: the program handed in no host shell");
    client::Client* created = client::Client::Create(services.openShell());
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
        // Taken before it runs: a restart of the client must not open the game again.
        if (std::function<void()> start = std::exchange(State().gameAtStart, nullptr)) start();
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
    // The shell draws on this scene's engine: the client that talks to it goes with the scene
    // (a restart has already ended it and makes both anew).
    if (state.services.closeShell) {
        client::Client::Destroy();
        state.services.closeShell();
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
