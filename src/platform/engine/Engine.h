// The one process-wide engine: owns the host (window or headless surface), the scene's node
// tree, the clocks, input, the component registry and the per-frame services. Game code
// reaches facilities through it; tests build a fresh Engine per case.
//
//   auto engine = platform::CreateHeadlessEngine({.assetsRoot = NONOGRAM_TEST_ASSETS});
//   platform::Node* box = engine->Root()->CreateChild("Box");
//   engine->RunFrame();                      // one frame of the loop below
//   engine->RunFrames(60);                   // a second of virtual time
//
// One frame, in order: poll host events (pointer, keys, window, pause/resume/focus/quit);
// dispatch pointer events; Start then Update on enabled components, then Update hooks;
// routines whose wait ended; FixedUpdate per whole 0.02 s of scaled time; LateUpdate, tweens,
// posted callbacks; draw (only when something changed); end-of-frame work and deferred
// destruction.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/AutomationHooks.h"
#include "platform/engine/Input.h"
#include "platform/engine/InstanceRegistry.h"
#include "platform/engine/Node.h"
#include "platform/engine/Time.h"
#include "platform/host/Host.h"
#include "platform/render/TextLayout.h"

namespace platform {

class ComponentRegistry;
class PointerDispatcher;
class RoutineScheduler;
class TweenManager;
class Assets;
class AudioSystem;
class PlayerDatabase;
class SecretVaults;
class TemplateLoader;

struct EngineOptions {
    std::string assetsRoot;                  // the folder holding UI/, Atlas/, Fonts/, ...
    std::string dataDir;                     // the player's data folder (stores, analytics)
    uint64_t seed = 0;                       // for Seed(); 0 asks for a time-based seed
    bool inMemoryStore = false;              // keep settings and saves in memory (tests)
    std::string applicationId = "nonogram";  // names the data folder under $XDG_DATA_HOME
    int pixelWidth = 540;                    // output size
    int pixelHeight = 960;
    double virtualFrameSeconds = 1.0 / 60.0;  // the headless clock's frame
    // The wall clock's start in Unix seconds (--now); it then advances with the engine's clock.
    // None: the machine's clock.
    std::optional<int64_t> wallClockStart;
};

enum class ApplicationEvent { Paused, Resumed, FocusLost, FocusGained, Quit };

// Where a frame hook runs: after the components' Update, after LateUpdate, or at the end.
enum class FramePhase { Update, LateUpdate, EndOfFrame };

class Engine {
  public:
    // `text` may be null (no fonts: Text draws nothing). `virtualClock` makes every frame last
    // exactly options.virtualFrameSeconds (headless runs).
    Engine(std::unique_ptr<Host> host, std::unique_ptr<TextSystem> text, EngineOptions options,
           bool virtualClock);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The live engine (the most recently created one still alive), or null.
    static Engine* Current();

    const EngineOptions& Options() const { return options_; }
    Host& GetHost() { return *host_; }
    // The keyboard has taken over: the mouse pointer hides until the mouse moves again.
    void HidePointerUntilMoved() { pointerHidden_ = true; }
    Renderer& GetRenderer() { return host_->GetRenderer(); }
    TextSystem* GetTextSystem() { return text_.get(); }
    bool IsHeadless() const { return host_->IsHeadless(); }
    bool UsesVirtualClock() const { return virtualClock_; }

    // ---- the scene ----
    // Covers the canvas (1080 x 1920); its local space is canvas space.
    Node* Root() { return root_.get(); }
    Node* Find(std::string_view path) { return root_->Find(path); }
    // Removes everything below the root (a new scene); takes effect at the end of the frame.
    void ClearScene();
    // A new scene: clears the old one and instantiates the template under the root; unused
    // assets of the old scene are unloaded once it is gone. Null when the template is missing.
    Node* LoadScene(std::string_view templatePath);

    // ---- time and input ----
    Time& GetTime() { return time_; }
    const Time& GetTime() const { return time_; }
    const Input& GetInput() const { return input_; }
    uint64_t Seed() const { return seed_; }
    // Seconds since 1970-01-01 UTC: the machine's clock, or the pinned start plus the engine's
    // time since start (virtual when headless).
    int64_t WallClockSeconds() const;
    // The machine's clock in seconds since 1970-01-01 UTC, for what runs without an engine.
    static int64_t MachineClockSeconds();

    // ---- facilities ----
    ComponentRegistry& Components() { return *registry_; }
    PointerDispatcher& Pointers() { return *pointers_; }
    RoutineScheduler& Routines() { return *routines_; }
    TweenManager& Tweens() { return *tweens_; }
    Assets& GetAssets() { return *assets_; }
    TemplateLoader& Templates() { return *templates_; }
    // Sound, opened on first use (the dummy driver when there is no sound device).
    AudioSystem& Audio();
    // Stored settings and saves in the player's data folder, opened on first use.
    PlayerDatabase& Database();
    // Where secrets kept beside the stored settings go (the desktop's secret store or this
    // installation's key), opened on first use.
    SecretVaults& Secrets();
    const std::string& ApplicationId() const { return options_.applicationId; }
    // Installed by the composition root for scripted play's reports (Automation).
    AutomationHooks& GetAutomationHooks() { return automationHooks_; }
    // The player's data folder (created when missing), or the empty text when there is none
    // (in-memory stores, no usable home folder).
    const std::string& DataFolder();
    // The single instances and per-run state of the layers above; emptied after the scene is
    // torn down, so nothing of this engine reaches the next one.
    InstanceRegistry& Instances() { return instances_; }

    // ---- the frame loop ----
    // One frame; returns whether it drew.
    bool RunFrame();
    void RunFrames(int count);
    // Desktop loop: frames until quit, sleeping while nothing happens.
    void Run();
    // The orderly quit path: OnApplicationQuit on every component and quit listeners run in
    // the next frame, then Run returns.
    void RequestQuit();
    bool QuitRequested() const { return quitRequested_; }
    bool HasQuit() const { return quitDone_; }

    // Something visible changed: draw in this frame's draw step.
    void MarkDirty() { dirty_ = true; }
    bool IsDirty() const { return dirty_; }
    // Keeps frames coming at full rate for `seconds` of real time (animations driven by
    // Update rather than by tweens or routines); decorative motion keeps them coming at the
    // decorative rate.
    void KeepAwake(double seconds);

    // While one lives (and is active), KeepAwake asks for decorative motion's rate
    // (Component::SetDecorative): the engine opens one round decorative components' updates;
    // a widget moving an ornament among other work can open its own.
    class DecorativeScope {
      public:
        explicit DecorativeScope(Engine& engine, bool active = true)
            : engine_(engine), active_(active) {
            engine_.decorativeDepth_ += active_ ? 1 : 0;
        }
        ~DecorativeScope() { engine_.decorativeDepth_ -= active_ ? 1 : 0; }
        DecorativeScope(const DecorativeScope&) = delete;
        DecorativeScope& operator=(const DecorativeScope&) = delete;

      private:
        Engine& engine_;
        bool active_;
    };

    // How the desktop loop paces frames after the one just run: at the full rate while
    // something real moves (input, tweens, routines, changes to show), at the decorative rate
    // while only decorative motion does, else woken only by events and the idle wake. A hidden
    // window shows nothing: its changes and decorative motion wait for it to come back.
    enum class Pace { Full, Decorative, Idle };
    Pace NextPace() const;
    int64_t PresentedFrames() const { return presentedFrames_; }
    // The draw list of the last drawn frame.
    const DrawList& LastDrawList() const { return drawList_; }
    // Draws now if anything changed since the last draw (before a screenshot).
    void DrawIfDirty();

    // ---- hooks for the layers above ----
    using HookId = int;
    HookId AddFrameHook(FramePhase phase, std::function<void()> hook);
    void RemoveFrameHook(HookId id);
    HookId AddApplicationListener(std::function<void(ApplicationEvent)> listener);
    void RemoveApplicationListener(HookId id);
    // Runs `task` on the main thread in the LateUpdate step of the next frame. Thread-safe.
    void Post(std::function<void()> task);

    // Who hears a file dropped on the window (its path); one at a time, none to ignore drops.
    void SetFileDropHandler(std::function<void(const std::string& path)> handler) {
        fileDropHandler_ = std::move(handler);
    }

    // Synthesises application events (tests, automation) as if the host had sent them.
    void SimulateApplicationEvent(ApplicationEvent event);

  private:
    friend class Node;
    friend class Component;
    friend class PointerDispatcher;
    friend class RoutineScheduler;
    friend class TemplateLoader;

    struct Hook {
        HookId id;
        FramePhase phase;
        std::function<void()> call;
    };
    struct AppListener {
        HookId id;
        std::function<void(ApplicationEvent)> call;
    };

    std::unique_ptr<Node> NewNode(std::string name);
    // Lifecycle bookkeeping called by Node and Component.
    void OnHierarchyActivated(Node* node);
    void OnHierarchyDeactivated(Node* node);
    void ActivateComponent(Component* component);
    void DeactivateComponent(Component* component);
    void ScheduleDestroy(Node* node);
    void ScheduleDestroy(Component* component);
    void DestroyNow(Node* node);
    void DestroyComponentsOf(Node* node);

    void PollEvents();
    void UpdatePointerCursor();
    void HandleApplicationEvent(ApplicationEvent event);
    void CollectActiveComponents();
    void RunHooks(FramePhase phase);
    void TakePosted();
    void RunPosted();
    void Draw();
    void FinishDestruction();
    void PerformQuit();

    EngineOptions options_;
    std::unique_ptr<Host> host_;
    std::unique_ptr<TextSystem> text_;
    bool virtualClock_;
    uint64_t seed_;
    std::unique_ptr<ComponentRegistry> registry_;
    std::unique_ptr<PointerDispatcher> pointers_;
    std::unique_ptr<RoutineScheduler> routines_;
    std::unique_ptr<TweenManager> tweens_;
    std::unique_ptr<Assets> assets_;
    std::unique_ptr<TemplateLoader> templates_;
    std::unique_ptr<AudioSystem> audio_;
    std::unique_ptr<PlayerDatabase> database_;
    std::unique_ptr<SecretVaults> secrets_;
    std::optional<std::string> dataFolder_;  // resolved on first use
    InstanceRegistry instances_;
    std::unique_ptr<Node> root_;
    Time time_;
    bool pointerHidden_ = false;
    Input input_;
    DrawList drawList_;
    bool dirty_ = true;
    bool windowHidden_ = false;
    int decorativeDepth_ = 0;
    bool unloadAfterDestruction_ = false;
    bool quitRequested_ = false;
    bool quitDone_ = false;
    bool inFrame_ = false;
    double lastFrameRealTime_ = -1;
    double awakeUntil_ = 0;
    double decorativeAwakeUntil_ = 0;
    int64_t presentedFrames_ = 0;
    double fixedAccumulator_ = 0;
    std::vector<Component*> frameComponents_;
    std::vector<Node*> pendingNodeDestroy_;
    std::vector<Component*> pendingComponentDestroy_;
    std::vector<Hook> hooks_;
    std::vector<AppListener> appListeners_;
    HookId nextHookId_ = 1;
    mutable std::mutex postedMutex_;
    std::vector<std::function<void()>> posted_;
    std::vector<std::function<void()>> postedReady_;  // posted before this frame began
    Engine* previousCurrent_ = nullptr;
    AutomationHooks automationHooks_;
    std::function<void(const std::string& path)> fileDropHandler_;
};

// Engines on the backends (EngineFactory.cpp): a headless engine with a virtual clock draws
// in software; the desktop engine opens a window. Both load fonts from assetsRoot/Fonts.
std::unique_ptr<Engine> CreateHeadlessEngine(EngineOptions options);
std::unique_ptr<Engine> CreateDesktopEngine(EngineOptions options, const std::string& title);

}  // namespace platform
