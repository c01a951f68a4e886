/*
 * Owns the running engine's client from creation to teardown. Create stores a new client and loads
 * its configuration; Init builds a module for each slot through the factory, then starts them one
 * by one, each continuation starting the next, and ends with Ready on the whole list. Teardown
 * runs Destroy on the modules while they can still find the client, then frees them before the
 * client itself.
 */
#include "client/Client.h"

#include "client/EventModule.h"
#include "client/VelGameCenter.h"
#include "client/native/NativeModule.h"
#include "client/services/AdsModule.h"
#include "client/services/AnalytcsModule.h"
#include "client/services/IAPModule.h"
#include "client/services/LoginModule.h"
#include "client/services/NotificationModule.h"
#include "client/services/WordFilterModule.h"
#include "foundation/modules/EngineState.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/shell/DeviceIdentity.h"
#include "platform/web/WebClient.h"

namespace client {

ClientContext* ClientContext::Live() {
    return Client::Ins();
}

Client* Client::Ins() {
    const Owner* owner = foundation::EngineState<Owner>::Find();
    return owner != nullptr ? owner->client.get() : nullptr;
}

Client* Client::Create(platform::shell::ShellBridge& shell, ModuleFactory factory) {
    Destroy();
    Owner& owner = foundation::EngineState<Owner>::Require("Client");
    owner.client.reset(new Client(shell, std::move(factory)));
    // Stored in the owner before loading, so Ins() already returns this client while the
    // configuration is read.
    owner.client->Config.Load();
    return owner.client.get();
}

Client::Owner::~Owner() {
    TearDown(client);
}

Client::Client(platform::shell::ShellBridge& shell, ModuleFactory factory)
    : shell_(shell),
      factory_(factory ? std::move(factory) : ModuleFactory(&Client::DefaultModule)),
      center_(std::make_unique<VelGameCenter>()) {
    // Pause and resume reach the client only if an engine is running at construction; otherwise
    // appListener_ stays 0, which the destructor reads as nothing to remove.
    if (platform::Engine* engine = platform::Engine::Current()) {
        appListener_ = engine->AddApplicationListener([this](platform::ApplicationEvent event) {
            if (event == platform::ApplicationEvent::Paused) OnApplicationPause(true);
            if (event == platform::ApplicationEvent::Resumed) OnApplicationPause(false);
        });
    }
}

platform::WebClient& Client::Web() {
    // Transfers and polling hook are made together on the first call, so later calls add no second
    // hook.
    if (!web_) {
        web_ = platform::WebClient::Create([](const std::string& line) { platform::Log(line); });
        if (platform::Engine* engine = platform::Engine::Current()) {
            webHook_ = engine->AddFrameHook(platform::FramePhase::Update, [this] { web_->Poll(); });
        }
    }
    return *web_;
}

Client::~Client() {
    // Both callbacks capture this client, so they must be removed before its members go.
    if (platform::Engine* engine = platform::Engine::Current()) {
        if (appListener_ != 0) engine->RemoveApplicationListener(appListener_);
        if (webHook_ != 0) engine->RemoveFrameHook(webHook_);
    }
    // After TearDown this list is already empty, so no module gets Destroy a second time.
    for (auto& module : modList) module->Destroy();
}

void Client::Destroy() {
    if (Owner* owner = foundation::EngineState<Owner>::Find()) TearDown(owner->client);
}

void Client::TearDown(std::unique_ptr<Client>& owned) {
    if (!owned) return;
    // Modules still reach Client::Ins() while they are torn down.
    Client& client = *owned;
    for (auto& module : client.modList) module->Destroy();
    // A module's destructor that still looks for another module finds none rather than one
    // already freed.
    client.Native = nullptr;
    client.Event = nullptr;
    client.Ads = nullptr;
    client.Analytcs = nullptr;
    client.Login = nullptr;
    client.IAP = nullptr;
    client.Notification = nullptr;
    client.WordFilter = nullptr;
    // Modules are freed from a local list, so their destructors run while the client's shell,
    // configuration and centre still exist and modList already reads empty.
    auto gone = std::move(client.modList);
    gone.clear();
    owned.reset();
}

void Client::RestartGame() {
    platform::Engine* engine = platform::Engine::Current();
    // The old client is gone before the scene load is asked for, so Ins() returns null until
    // something calls Create again.
    Destroy();
    if (engine != nullptr) engine->LoadScene("Menu");
}

std::unique_ptr<BaseModule> Client::DefaultModule(ModuleSlot slot, Client& client) {
    switch (slot) {
        case ModuleSlot::Native:
            return std::make_unique<NativeModule>(client.Shell(), NativeDelegate::Poster(),
                                                  &platform::shell::PlatformDeviceIdentifier,
                                                  &client);
        case ModuleSlot::Event:
            return std::make_unique<EventModule>();
        case ModuleSlot::Ads:
            return std::make_unique<AdsModule>(client);
        case ModuleSlot::Analytcs:
            return std::make_unique<AnalytcsModule>(client);
        case ModuleSlot::Login:
            return std::make_unique<LoginModule>(client);
        case ModuleSlot::IAP:
            return std::make_unique<IAPModule>(client);
        case ModuleSlot::Notification:
            return std::make_unique<NotificationModule>(client);
        case ModuleSlot::WordFilter:
            return std::make_unique<WordFilterModule>();
    }
    return nullptr;
}

// modList owns the module and the slot's typed field only points at it. A module of another class
// leaves that field null but still joins the list and gets Init, Ready and Destroy; a null module
// is not listed.
void Client::AddModule(ModuleSlot slot) {
    std::unique_ptr<BaseModule> module = factory_(slot, *this);
    BaseModule* raw = module.get();
    switch (slot) {
        case ModuleSlot::Native:
            Native = dynamic_cast<NativeModule*>(raw);
            break;
        case ModuleSlot::Event:
            Event = dynamic_cast<EventModule*>(raw);
            break;
        case ModuleSlot::Ads:
            Ads = dynamic_cast<AdsModule*>(raw);
            break;
        case ModuleSlot::Analytcs:
            Analytcs = dynamic_cast<AnalytcsModule*>(raw);
            break;
        case ModuleSlot::Login:
            Login = dynamic_cast<LoginModule*>(raw);
            break;
        case ModuleSlot::IAP:
            IAP = dynamic_cast<IAPModule*>(raw);
            break;
        case ModuleSlot::Notification:
            Notification = dynamic_cast<NotificationModule*>(raw);
            break;
        case ModuleSlot::WordFilter:
            WordFilter = dynamic_cast<WordFilterModule*>(raw);
            break;
    }
    if (module) modList.push_back(std::move(module));
}

void Client::Init(std::function<void()> cb) {
    platform::Log("客户端开始初始化");
    for (ModuleSlot slot :
         {ModuleSlot::Native, ModuleSlot::Event, ModuleSlot::Ads, ModuleSlot::Analytcs,
          ModuleSlot::Login, ModuleSlot::IAP, ModuleSlot::Notification, ModuleSlot::WordFilter}) {
        // All slots are filled before the first Init, so an early module can already reach later
        // ones, though those have not started.
        AddModule(slot);
    }
    initDone_ = std::move(cb);
    InitFrom(0);
}

// Walks the list by continuation rather than by loop, so a module may finish later without
// blocking. With eight modules, InitFrom(0) to InitFrom(7) each start one and InitFrom(8) goes on
// to Ready; an empty list gets there at once.
void Client::InitFrom(size_t index) {
    if (index < modList.size()) {
        // A continuation called twice would start the rest of the walk twice; only the first
        // call counts.
        auto called = std::make_shared<bool>(false);
        modList[index]->Init([this, index, called] {
            if (*called) return;
            *called = true;
            InitFrom(index + 1);
        });
        return;
    }
    for (auto& module : modList) module->Ready();
    platform::Log("客户端初始化结束");
    if (initDone_) {
        auto done = std::move(initDone_);
        done();
    }
    // Set after the continuation, so IsInited() is still false while that runs, and a pause during
    // start-up is ignored.
    Inited = true;
}

void Client::OnApplicationPause(bool pause) {
    if (!IsInited() || Notification == nullptr) return;
    if (pause) {
        Notification->Register();
    } else {
        Notification->Clean();
    }
}

}  // namespace client
