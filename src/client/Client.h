// The one long-lived client: it owns the service modules, the client configuration and the
// platform centre, and starts the modules strictly one after another.
//
//   client::Client::Create(shell);           // loads the configuration
//   client::Client::Ins()->Init([] { ... }); // every module has reached Ready
//
// The engine has no objects that survive a scene load, so the client lives beside the node
// tree rather than on it, in the engine's registry: a scene load leaves it alone, Destroy ends
// it, and it goes with its engine at the latest. Its modules are handed the client as their
// ClientContext when it makes them.
#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "client/BaseModule.h"
#include "client/ClientConfig.h"
#include "client/ClientContext.h"
#include "platform/shell/ShellBridge.h"

namespace platform {
class WebClient;
}

namespace client {

class NativeModule;
class EventModule;
class AdsModule;
class AnalytcsModule;
class LoginModule;
class IAPModule;
class NotificationModule;
class WordFilterModule;
class VelGameCenter;

// The start-up order, which is also the order of modList.
enum class ModuleSlot { Native, Event, Ads, Analytcs, Login, IAP, Notification, WordFilter };

class Client final : public ClientContext {
  public:
    // Makes the module of a slot; tests hand their own to watch the walk. A module of another
    // kind than the slot's leaves the typed field empty.
    using ModuleFactory = std::function<std::unique_ptr<BaseModule>(ModuleSlot, Client&)>;

    // The live engine's client, or null (also while no engine runs).
    static Client* Ins();
    static bool IsInited() { return Ins() != nullptr && Ins()->Inited; }

    // Replaces any earlier client (which is destroyed first). Raises std::logic_error while
    // no engine runs.
    static Client* Create(platform::shell::ShellBridge& shell, ModuleFactory factory = {});
    // Destroys the current client: Destroy of each module in list order. Nothing while no
    // engine runs (the client went with its engine).
    static void Destroy();
    // Destroys every root object of the scene and the client, then loads "Menu".
    static void RestartGame();

    ~Client();
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    void Init(std::function<void()> cb);

    bool Inited = false;
    std::vector<std::unique_ptr<BaseModule>> modList;
    ClientConfig Config;
    NativeModule* Native = nullptr;
    EventModule* Event = nullptr;
    AdsModule* Ads = nullptr;
    AnalytcsModule* Analytcs = nullptr;
    LoginModule* Login = nullptr;
    IAPModule* IAP = nullptr;
    NotificationModule* Notification = nullptr;
    WordFilterModule* WordFilter = nullptr;

    VelGameCenter* Center() override { return center_.get(); }
    platform::shell::ShellBridge& Shell() { return shell_; }
    // The client's web transfers, made on first use and polled once per frame.
    platform::WebClient& Web() override;

    ClientConfig& GetConfig() override { return Config; }
    NativeModule* GetNative() override { return Native; }
    AdsModule* GetAds() override { return Ads; }
    AnalytcsModule* GetAnalytcs() override { return Analytcs; }
    LoginModule* GetLogin() override { return Login; }
    IAPModule* GetIAP() override { return IAP; }

    // The default modules of each slot.
    static std::unique_ptr<BaseModule> DefaultModule(ModuleSlot slot, Client& client);

    // Pause (true) schedules reminders, resume cleans them; only once the client is ready.
    void OnApplicationPause(bool pause);

  private:
    Client(platform::shell::ShellBridge& shell, ModuleFactory factory);
    // Destroy of each module in list order, then the client; Ins() still reads it meanwhile.
    static void TearDown(std::unique_ptr<Client>& owned);
    void AddModule(ModuleSlot slot);
    void InitFrom(size_t index);

    // The design's static `Ins`, kept per engine.
    struct Owner {
        std::unique_ptr<Client> client;
        // An engine that goes with its client still up tears it down the way Destroy does.
        ~Owner();
    };

    platform::shell::ShellBridge& shell_;
    ModuleFactory factory_;
    std::unique_ptr<VelGameCenter> center_;
    std::function<void()> initDone_;
    int appListener_ = 0;
    std::unique_ptr<platform::WebClient> web_;
    int webHook_ = 0;
};

}  // namespace client
