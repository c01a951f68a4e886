/*
 * Builds the engine, runs its frames and tears it down again. RunFrame is the centre: it advances
 * the clocks, takes in events, calls the components listed by CollectActiveComponents, draws if
 * needed and then finishes deferred destruction. Requests to draw gather in dirty_ and requests
 * for speed in the two awake times; NextPace weighs them, and Run turns the answer into a sleep
 * between frames. Posted work crosses from other threads through two lists, one under a mutex and
 * one owned by the frame. Sound, store and secrets are opened at the first request.
 */
#include "platform/engine/Engine.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>
#include <stdexcept>

#include "platform/audio/Audio.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/EngineGuard.h"
#include "platform/engine/Log.h"
#include "platform/engine/PointerDispatcher.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneWalk.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Tween.h"
#include "platform/secrets/SecretVault.h"
#include "platform/store/DataFolder.h"
#include "platform/store/PlayerDatabase.h"

namespace platform {
namespace {

// Time from start after which the store's writes wait for the disk: the first screens (the
// start scene, then the main menu a frame or two later) are shown well within it.
constexpr double kStoreSyncAfterSeconds = 0.5;

Engine*& CurrentSlot() {
    static Engine* current = nullptr;
    return current;
}

}  // namespace

using detail::Guarded;

Engine::Engine(std::unique_ptr<Host> host, std::unique_ptr<TextSystem> text, EngineOptions options,
               bool virtualClock)
    : options_(std::move(options)),
      host_(std::move(host)),
      text_(std::move(text)),
      virtualClock_(virtualClock),
      registry_(std::make_unique<ComponentRegistry>()),
      pointers_(std::make_unique<PointerDispatcher>(*this)),
      routines_(std::make_unique<RoutineScheduler>(*this)),
      tweens_(std::make_unique<TweenManager>(*this)) {
    // Thrown before this engine becomes the current one, because the destructor, which restores
    // the previous one, does not run for a constructor that throws.
    if (!host_) {
        throw std::invalid_argument("Engine needs a host");
    }
    seed_ =
        options_.seed != 0
            ? options_.seed
            : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    root_ = NewNode("");
    root_->isSceneRoot_ = true;
    root_->rect_ = RectTransform::Stretch();
    root_->rect_.pivot = {0, 0};
    root_->activeInHierarchy_ = true;
    registry_->Register<Canvas>("Canvas");
    // The sound system is handed over as a callback, so creating the assets does not open a sound
    // device.
    assets_ = std::make_unique<Assets>(options_.assetsRoot, &host_->GetRenderer(),
                                       [this] { return &Audio(); });
    templates_ = std::make_unique<TemplateLoader>(*this);
    // The engine that was current is remembered so that the destructor can put it back.
    previousCurrent_ = CurrentSlot();
    CurrentSlot() = this;
    // Gives input its canvas mapping now, so positions convert correctly even before the first
    // frame.
    input_.BeginFrame(host_->GetRenderer());
}

Engine::~Engine() {
    // Routines and tweens stop first, so neither can run against nodes that are being torn down.
    routines_->StopAll();
    tweens_->KillAll();
    // Tear the scene down through the normal lifecycle so OnDisable/OnDestroy run once.
    for (Node* child : [&] {
             // The children are copied into a separate list because destroying one changes the
             // list it hangs in.
             std::vector<Node*> children;
             for (const auto& c : root_->Children()) children.push_back(c.get());
             return children;
         }()) {
        DestroyNow(child);
    }
    root_.reset();
    // What the scene's components registered goes after them; their teardown may still read it.
    instances_.Clear();
    assets_.reset();  // textures go back to the renderer, clips to the mixer
    if (database_) database_->Checkpoint();
    if (CurrentSlot() == this) {
        CurrentSlot() = previousCurrent_;
    }
}

Engine* Engine::Current() {
    return CurrentSlot();
}

int64_t Engine::WallClockSeconds() const {
    // A pinned clock moves with unscaledTime in whole seconds: a start of 1000 and 2.9 s of engine
    // time give 1002. Because frame times are clamped, a long stall moves it less than real time.
    if (options_.wallClockStart) {
        return *options_.wallClockStart + static_cast<int64_t>(std::floor(time_.unscaledTime));
    }
    return MachineClockSeconds();
}

int64_t Engine::MachineClockSeconds() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

AudioSystem& Engine::Audio() {
    if (!audio_) {
        audio_ = AudioSystem::Create([](const std::string& line) { Log(line); });
    }
    return *audio_;
}

const std::string& Engine::DataFolder() {
    // The optional tells "not resolved yet" from "resolved to no folder"; testing for an empty
    // string instead would repeat the lookup on every call.
    if (!dataFolder_) {
        std::optional<std::string> folder;
        if (!options_.inMemoryStore) {
            folder = ResolveDataFolder(options_.applicationId, options_.dataDir,
                                       [](const std::string& line) { Log(line); });
        }
        dataFolder_ = folder.value_or(std::string());
    }
    return *dataFolder_;
}

PlayerDatabase& Engine::Database() {
    if (!database_) {
        const LogSink log = [](const std::string& line) { Log(line); };
        const std::string& folder = DataFolder();
        database_ =
            folder.empty() ? PlayerDatabase::OpenInMemory(log) : PlayerDatabase::Open(folder, log);
    }
    return *database_;
}

SecretVaults& Engine::Secrets() {
    if (!secrets_) {
        secrets_ = OpenInstallationVaults(options_.applicationId, DataFolder(),
                                          [](const std::string& line) { Log(line); });
    }
    return *secrets_;
}

std::unique_ptr<Node> Engine::NewNode(std::string name) {
    return std::unique_ptr<Node>(new Node(this, std::move(name)));
}

void Engine::ClearScene() {
    // Walking the live child list relies on Destroy only marking nodes; they leave the tree in
    // FinishDestruction.
    for (const auto& child : root_->Children()) {
        child->Destroy();
    }
}

Node* Engine::LoadScene(std::string_view templatePath) {
    ClearScene();
    // The old scene still exists while the new one is built, so the unloading of assets is left to
    // a flag for later. The clearing comes first, so a missing template still empties the scene.
    unloadAfterDestruction_ = true;
    return templates_->Instantiate(templatePath, root_.get());
}

// ---- the frame ----

void Engine::CollectActiveComponents() {
    // This list is shared and refilled by each call, also when application events are delivered.
    // Callers that run component code must iterate over a copy.
    frameComponents_.clear();
    // Iterative pre-order walk over active nodes: the order components were attached in.
    std::vector<Node*> stack{root_.get()};
    while (!stack.empty()) {
        Node* node = stack.back();
        stack.pop_back();
        for (const auto& c : node->components_) {
            if (c->enabled_ && !c->destroyPending_) {
                frameComponents_.push_back(c.get());
            }
        }
        // Pushed in reverse because the stack hands back the last one first: children A, B go on
        // as B, A, so A and its whole subtree come before B.
        for (auto it = node->children_.rbegin(); it != node->children_.rend(); ++it) {
            if ((*it)->activeInHierarchy_ && !(*it)->destroyPending_) {
                stack.push_back(it->get());
            }
        }
    }
}

void Engine::RunHooks(FramePhase phase) {
    // A snapshot: a hook may add or remove hooks.
    std::vector<Hook> hooks;
    for (const Hook& hook : hooks_) {
        if (hook.phase == phase) hooks.push_back(hook);
    }
    for (const Hook& hook : hooks) {
        // A hook removed by an earlier one in this pass is skipped; one added during the pass
        // waits for the next pass of its phase.
        const bool stillThere = std::any_of(hooks_.begin(), hooks_.end(),
                                            [&](const Hook& h) { return h.id == hook.id; });
        if (!stillThere) continue;
        Guarded("a frame hook", hook.call);
    }
}

void Engine::TakePosted() {
    // The lock covers only the handover. Tasks posted after this point stay in posted_ until the
    // next frame, so one posted from an Update in frame 10 runs in frame 11.
    std::lock_guard lock(postedMutex_);
    for (auto& task : posted_) {
        postedReady_.push_back(std::move(task));
    }
    posted_.clear();
}

void Engine::RunPosted() {
    std::vector<std::function<void()>> tasks;
    // The list is swapped out first, and no lock is held while tasks run, so a task may itself
    // call Post without deadlocking.
    tasks.swap(postedReady_);
    for (auto& task : tasks) {
        Guarded("a posted task", task);
    }
}

bool Engine::RunFrame() {
    if (inFrame_) {
        throw std::logic_error("RunFrame called from inside a frame");
    }
    inFrame_ = true;
    // Clears the flag on every way out, an exception included; otherwise one failed frame would
    // make all later ones throw.
    struct FrameGuard {
        bool& flag;
        ~FrameGuard() { flag = false; }
    } frameGuard{inFrame_};
    // Clocks.
    double dt;
    if (virtualClock_) {
        dt = options_.virtualFrameSeconds;
    } else {
        const double now = host_->NowSeconds();
        // The first real frame has no predecessor (the last time starts at -1), so it borrows the
        // virtual frame length.
        dt = lastFrameRealTime_ < 0 ? options_.virtualFrameSeconds : now - lastFrameRealTime_;
        lastFrameRealTime_ = now;
    }
    // The upper bound keeps a long sleep from arriving as one huge step, which would also set off
    // a burst of fixed steps; the lower one turns a clock that went backwards into zero.
    dt = std::clamp(dt, 0.0, static_cast<double>(time_.maximumDeltaTime));
    time_.unscaledDeltaTime = static_cast<float>(dt);
    time_.deltaTime = static_cast<float>(dt * time_.timeScale);
    time_.unscaledTime += dt;
    time_.time += time_.deltaTime;
    ++time_.frameCount;

    // 1-2. Events and pointer dispatch.
    input_.BeginFrame(host_->GetRenderer());
    // Taken before the events are polled, so whatever an event handler posts waits for the next
    // frame.
    TakePosted();
    PollEvents();
    pointers_->DispatchQueued();
    UpdatePointerCursor();

    // 3. Start, then Update; then the per-frame services of the layers above.
    CollectActiveComponents();
    // A copy, since a callback can deliver application events and so refill frameComponents_. The
    // raw pointers rely on destruction being held back until the end of the frame.
    std::vector<Component*> components = frameComponents_;
    for (Component* c : components) {
        if (!c->started_ && c->IsActiveAndEnabled()) {
            // Set before the call, so a Start that fails is not tried again. This loop finishes
            // before the next begins: each Start due here runs ahead of the frame's first Update.
            c->started_ = true;
            Guarded(c, "Start", [c] { c->Start(); });
        }
    }
    for (Component* c : components) {
        if (c->started_ && c->IsActiveAndEnabled() && !c->destroyPending_) {
            // While this lives, a KeepAwake made by a decorative component counts towards the
            // decorative rate, not the full one.
            DecorativeScope decorative(*this, c->decorative_);
            Guarded(c, "Update", [c] { c->Update(); });
        }
    }
    RunHooks(FramePhase::Update);

    // 4. Routines whose wait has ended.
    routines_->ResumeDue();

    // 5. Fixed steps of scaled time.
    fixedAccumulator_ += time_.deltaTime;
    // Scaled time is saved up and spent in whole steps: with steps of 0.02 s, 0.05 s saved gives
    // two steps and leaves 0.01 s for later frames. The components are collected once for all
    // steps of the frame.
    if (fixedAccumulator_ >= time_.fixedDeltaTime) {
        CollectActiveComponents();
        components = frameComponents_;
        const float frameDelta = time_.deltaTime;
        time_.inFixedTimeStep = true;
        // During a step deltaTime reads as the fixed step; the frame's own value must be back
        // before LateUpdate and the tweens use it.
        time_.deltaTime = time_.fixedDeltaTime;
        while (fixedAccumulator_ >= time_.fixedDeltaTime) {
            fixedAccumulator_ -= time_.fixedDeltaTime;
            time_.fixedTime += time_.fixedDeltaTime;
            for (Component* c : components) {
                if (c->started_ && c->IsActiveAndEnabled() && !c->destroyPending_) {
                    DecorativeScope decorative(*this, c->decorative_);
                    Guarded(c, "FixedUpdate", [c] { c->FixedUpdate(); });
                }
            }
        }
        time_.inFixedTimeStep = false;
        time_.deltaTime = frameDelta;
    }

    // 6. LateUpdate, then posted tasks.
    CollectActiveComponents();
    // Collected afresh, because Update and routines may have changed the tree. A component that
    // appeared since the Start loop is in the list but waits, as started_ is still false.
    components = frameComponents_;
    for (Component* c : components) {
        if (c->started_ && c->IsActiveAndEnabled() && !c->destroyPending_) {
            DecorativeScope decorative(*this, c->decorative_);
            Guarded(c, "LateUpdate", [c] { c->LateUpdate(); });
        }
    }
    RunHooks(FramePhase::LateUpdate);
    tweens_->Update(time_.deltaTime, time_.unscaledDeltaTime);
    RunPosted();

    // 7. Draw only when something changed, and only for a window that is seen.
    const bool drew = dirty_ && !windowHidden_;
    // While the window is hidden dirty_ stays set, so the change is drawn once the window is back.
    if (drew) {
        Draw();
    }
    // The start-up's writes did not wait for the disk (PlayerDatabase::SyncEveryWrite); once
    // the first screens are shown they go to it, and every write after them waits.
    if (database_ && presentedFrames_ > 0 && time_.unscaledTime >= kStoreSyncAfterSeconds) {
        // This is reached in each frame once the time has passed, so the call must tolerate being
        // repeated.
        database_->SyncEveryWrite();
    }

    // 8. End of frame.
    routines_->ResumeEndOfFrame();
    RunHooks(FramePhase::EndOfFrame);
    FinishDestruction();
    // Quitting comes last, so the frame that got the request still completes its updates, drawing
    // and destruction.
    if (quitRequested_ && !quitDone_) {
        PerformQuit();
    }
    return drew;
}

void Engine::RunFrames(int count) {
    for (int i = 0; i < count && !quitDone_; ++i) {
        RunFrame();
    }
}

void Engine::Draw() {
    // Cleared before the building starts, so a MarkDirty made while drawing survives and asks for
    // another frame.
    dirty_ = false;
    assets_->CutPendingSprites();
    Renderer& renderer = host_->GetRenderer();
    BuildDrawList(*root_, drawList_, &renderer, text_.get(), renderer.CanvasScale());
    renderer.Present(drawList_);
    ++presentedFrames_;
}

void Engine::DrawIfDirty() {
    // Unlike the frame's own draw step, this ignores windowHidden_, and it draws if nothing has
    // been presented yet.
    if (dirty_ || presentedFrames_ == 0) {
        Draw();
    }
}

void Engine::KeepAwake(double seconds) {
    double& until = decorativeDepth_ > 0 ? decorativeAwakeUntil_ : awakeUntil_;
    // The later end wins, so a short request cannot cut a longer one: at 10.0 s with an end of
    // 10.5, asking for 0.25 s leaves 10.5.
    until = std::max(until, time_.unscaledTime + seconds);
}

Engine::Pace Engine::NextPace() const {
    const double now = time_.unscaledTime;
    // Changes in a hidden window are left out here, because dirty_ stays set while hidden and
    // would otherwise hold the loop at full rate.
    if ((dirty_ && !windowHidden_) || input_.held_ || now < awakeUntil_ ||
        routines_->WantsNextFrame() || tweens_->HasPlaying()) {
        return Pace::Full;
    }
    {
        std::lock_guard lock(postedMutex_);
        // Tasks that arrived since this frame's TakePosted need another frame soon. Other threads
        // may be adding to the list, hence the lock.
        if (!posted_.empty()) return Pace::Full;
    }
    if (!windowHidden_ && (now < decorativeAwakeUntil_ || tweens_->HasPlaying(true))) {
        return Pace::Decorative;
    }
    return Pace::Idle;
}

void Engine::Run() {
    constexpr double kFrameSeconds = 1.0 / 60.0;
    // Sparkles and idle spins stay lively at this rate, at a third of the drawing.
    constexpr double kDecorativeFrameSeconds = 1.0 / 20.0;
    // Idle frames still run five times a second so Update-driven clocks (a timer label) move
    // on; each wake costs the window system's event round trip, so not more often.
    constexpr double kIdleWakeSeconds = 0.2;
    while (!quitDone_) {
        const double start = host_->NowSeconds();
        RunFrame();
        if (quitDone_) break;
        // A virtual clock does not follow real time, so its frames run back to back without
        // sleeping.
        if (virtualClock_) continue;
        const double elapsed = host_->NowSeconds() - start;
        double wait = kIdleWakeSeconds;
        switch (NextPace()) {
            case Pace::Full:
                // The frame's own cost comes off the wait: after 5 ms of work about 11.7 ms
                // remain. A frame that overran gives a negative wait and the next one starts at
                // once.
                wait = kFrameSeconds - elapsed;
                break;
            case Pace::Decorative:
                wait = kDecorativeFrameSeconds - elapsed;
                break;
            case Pace::Idle:
                break;
        }
        const double routineWake = routines_->SecondsUntilNextWake();
        // A routine due sooner shortens the sleep: one due in 0.05 s cuts an idle wait of 0.2 s to
        // 0.05. A negative value means no routine sets a wake time.
        if (routineWake >= 0 && routineWake < wait) wait = routineWake;
        if (wait > 0) host_->WaitForEvent(wait);
    }
}

// ---- hooks ----

Engine::HookId Engine::AddFrameHook(FramePhase phase, std::function<void()> hook) {
    // Hooks and application listeners draw from one counter, so an id given to the wrong remove
    // function matches nothing.
    const HookId id = nextHookId_++;
    hooks_.push_back({id, phase, std::move(hook)});
    return id;
}

void Engine::RemoveFrameHook(HookId id) {
    std::erase_if(hooks_, [id](const Hook& h) { return h.id == id; });
}

Engine::HookId Engine::AddApplicationListener(std::function<void(ApplicationEvent)> listener) {
    const HookId id = nextHookId_++;
    appListeners_.push_back({id, std::move(listener)});
    return id;
}

void Engine::RemoveApplicationListener(HookId id) {
    std::erase_if(appListeners_, [id](const AppListener& l) { return l.id == id; });
}

void Engine::Post(std::function<void()> task) {
    std::lock_guard lock(postedMutex_);
    posted_.push_back(std::move(task));
}

}  // namespace platform
