/*
 * Runs coroutines in steps from the frame loop. Start stores a routine in an entry and resumes it
 * at once; when it waits, WaitAwaiter writes the wait's kind and deadline into the entry that the
 * thread-local pointers name, and control returns to Resume. ResumeDue and ResumeEndOfFrame later
 * pick the entries whose wait is over and resume the innermost coroutine of each. Stopping only
 * marks an entry; Sweep destroys it once it is not executing.
 */
#include "platform/engine/Routine.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/EngineGuard.h"
#include "platform/engine/Log.h"

namespace platform {

// The has flags record that an owner was given at all. An empty Ref alone could mean either a
// process-wide routine or an owner that has since been destroyed, and only the latter must end the
// routine.
struct RoutineEntry {
    uint64_t id = 0;
    Routine top;                   // owns the coroutine frame (and nested ones through it)
    std::coroutine_handle<> leaf;  // the innermost routine, where the next wait is
    bool hasOwner = false;
    Ref<Node> owner;
    bool hasComponent = false;
    Ref<Component> component;
    std::string ownerPath;  // for the log line when it fails
    WaitKind kind = WaitKind::None;
    // Measured on the scaled or the unscaled clock, depending on kind.
    double wakeAt = 0;
    int64_t frameRequested = 0;
    std::function<bool()> condition;
    // True while the coroutine is on the call stack; Sweep must not destroy its frame then.
    bool running = false;
    bool stopped = false;
};

namespace {

// The routine being resumed on this thread and its scheduler (routines run on the main
// thread only; nesting happens when a routine starts another one).
thread_local RoutineEntry* tCurrentEntry = nullptr;
thread_local RoutineScheduler* tCurrentScheduler = nullptr;

// Absorbs rounding in summed frame times: a wait until 0.5 counts as over at 0.4999995 instead of
// costing another frame.
constexpr double kWakeEpsilon = 1e-6;

}  // namespace

// ---- Routine ----

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        // The old frame is destroyed before the new one is taken over. Without the self-check, a
        // self-move would destroy the very frame it is meant to keep.
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    // Destroying a suspended frame also destroys its locals, including a nested Routine it is
    // awaiting, so dropping the outermost routine frees the whole chain.
    if (handle_) handle_.destroy();
}

// Returning the handle transfers control straight into the awaited routine. The entry's leaf has
// to follow, or the next Resume would wake the awaiting routine while the inner one is still
// waiting.
std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<> awaiting) noexcept {
    handle_.promise().continuation = awaiting;
    if (tCurrentEntry != nullptr) {
        tCurrentEntry->leaf = handle_;
    }
    return handle_;
}

void Routine::await_resume() {
    // Rethrows at the co_await, so the awaiting routine can catch the error. If it does not, its
    // own promise stores the error and passes it outwards, up to Resume.
    if (handle_ && handle_.promise().error) {
        std::rethrow_exception(handle_.promise().error);
    }
}

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    // A nested routine hands control back to the one awaiting it and makes that the leaf again.
    // The outermost has no continuation, so the no-op coroutine returns control to Resume. Either
    // way the frame stays suspended at its end, where done() and the stored error can still be
    // read.
    std::coroutine_handle<> next = h.promise().continuation;
    if (next) {
        if (tCurrentEntry != nullptr) {
            tCurrentEntry->leaf = next;
        }
        return next;
    }
    return std::noop_coroutine();
}

void WaitAwaiter::await_suspend(std::coroutine_handle<>) const {
    RoutineEntry* entry = tCurrentEntry;
    RoutineScheduler* scheduler = tCurrentScheduler;
    if (entry == nullptr || scheduler == nullptr) {
        throw std::logic_error("a routine waited without being started on the scheduler");
    }
    const Time& time = scheduler->engine_.GetTime();
    entry->kind = kind;
    // ResumeDue compares this with the current frame, so that a wait cannot end in the frame where
    // it began.
    entry->frameRequested = time.frameCount;
    entry->condition = condition;
    if (kind == WaitKind::Scaled) {
        entry->wakeAt = time.time + seconds;
    } else if (kind == WaitKind::Real) {
        entry->wakeAt = time.unscaledTime + seconds;
    }
}

// ---- handles ----

void RoutineHandle::Stop() {
    // The weak pointer expires with the scheduler, so a handle that outlives it does nothing
    // instead of using a dangling pointer.
    if (scheduler_ != nullptr && !alive_.expired()) {
        scheduler_->Stop(id_);
    }
}

bool RoutineHandle::IsRunning() const {
    return scheduler_ != nullptr && !alive_.expired() && scheduler_->IsRunning(id_);
}

// ---- the scheduler ----

RoutineScheduler::RoutineScheduler(Engine& engine) : engine_(engine) {}

RoutineScheduler::~RoutineScheduler() {
    // Destroying frames runs the destructors of routine locals. Clearing here does so while the
    // other members still exist; alive_ is declared after entries_ and would otherwise be
    // destroyed first.
    entries_.clear();
}

RoutineHandle RoutineScheduler::Start(Routine routine, Node* owner) {
    // Set only by the component overload for this one call, never for routines it starts.
    Component* component = std::exchange(pendingComponent_, nullptr);
    if (!routine.handle_) {
        return {};
    }
    if (owner != nullptr && !owner->ActiveInHierarchy()) {
        Log("routine not started: node \"" + owner->Path() + "\" is not active");
        return {};
    }
    RoutineEntry& entry = entries_.emplace_back();
    entry.id = nextId_++;
    // Must be read before the move below, which empties routine.handle_.
    entry.leaf = routine.handle_;
    entry.top = std::move(routine);
    entry.hasOwner = owner != nullptr;
    entry.owner = owner;
    entry.ownerPath = owner != nullptr ? owner->Path() : std::string();
    if (component != nullptr) {
        entry.hasComponent = true;
        entry.component = component;
    }
    // Copied because Sweep removes the entry if the routine ended without waiting; the returned
    // handle then reports that it is not running.
    const uint64_t id = entry.id;
    Resume(entry);
    Sweep();
    return RoutineHandle(this, id, alive_);
}

// The previous pointers are restored afterwards because a routine may start another one, which
// nests a second Resume inside the first. Entries live in a std::list, so this reference stays
// valid while nested starts append to it.
void RoutineScheduler::Resume(RoutineEntry& entry) {
    RoutineEntry* previousEntry = tCurrentEntry;
    RoutineScheduler* previousScheduler = tCurrentScheduler;
    tCurrentEntry = &entry;
    tCurrentScheduler = this;
    entry.kind = WaitKind::None;
    entry.running = true;
    entry.leaf.resume();
    entry.running = false;
    tCurrentEntry = previousEntry;
    tCurrentScheduler = previousScheduler;
    auto& promise = entry.top.handle_.promise();
    // Tests the outermost routine rather than the leaf: a nested one that finishes only passes
    // control on, and the entry is over when top is done.
    if (entry.top.handle_.done()) {
        if (promise.error) {
            const std::string where =
                "a routine" + (entry.hasOwner ? " on " + entry.ownerPath : std::string());
            try {
                std::rethrow_exception(promise.error);
            } catch (const std::exception& error) {
                detail::ReportCaught(where, error.what());
            } catch (...) {
                detail::ReportCaught(where, "");
            }
        }
        entry.stopped = true;
    }
}

// Disabling a component does not end its routine, but a pending destruction does, before the
// object is really gone. For the node, becoming inactive in the hierarchy is enough.
bool RoutineScheduler::OwnerGone(const RoutineEntry& entry) const {
    if (entry.hasComponent) {
        const Component* component = entry.component.Get();
        if (component == nullptr || component->IsDestroyPending()) return true;
    }
    if (!entry.hasOwner) {
        return false;
    }
    Node* owner = entry.owner.Get();
    return owner == nullptr || !owner->ActiveInHierarchy() || owner->IsDestroyPending();
}

void RoutineScheduler::Sweep() {
    entries_.remove_if([](const RoutineEntry& e) { return e.stopped && !e.running; });
}

void RoutineScheduler::ResumeDue() {
    const Time& time = engine_.GetTime();
    // Resumed routines can add and remove entries, so the pass walks a snapshot of ids and looks
    // each one up again. The break after Resume leaves the list before a possibly invalid iterator
    // is advanced. Routines started during the pass are not in the snapshot.
    std::vector<uint64_t> ids;
    for (const RoutineEntry& e : entries_) ids.push_back(e.id);
    for (uint64_t id : ids) {
        for (RoutineEntry& e : entries_) {
            if (e.id != id) continue;
            if (e.stopped || e.running) break;
            if (OwnerGone(e)) {
                e.stopped = true;
                break;
            }
            // A Wait(0) begun in frame 7 is passed over for the rest of frame 7 and is due in
            // frame 8.
            if (e.frameRequested >= time.frameCount) break;
            bool due = false;
            switch (e.kind) {
                case WaitKind::Scaled:
                    due = time.time + kWakeEpsilon >= e.wakeAt;
                    break;
                case WaitKind::Real:
                    due = time.unscaledTime + kWakeEpsilon >= e.wakeAt;
                    break;
                case WaitKind::NextFrame:
                    due = true;
                    break;
                case WaitKind::Until:
                    try {
                        // An empty condition counts as met. The condition runs outside the
                        // coroutine, so the routine cannot catch what it throws; a std::exception
                        // is logged and ends the routine.
                        due = !e.condition || e.condition();
                    } catch (const std::exception& error) {
                        detail::ReportCaught("a routine's wait condition", error.what());
                        e.stopped = true;
                    }
                    break;
                case WaitKind::EndOfFrame:
                case WaitKind::None:
                    break;
            }
            if (due && !e.stopped) Resume(e);
            break;
        }
    }
    Sweep();
}

void RoutineScheduler::ResumeEndOfFrame() {
    // The snapshot resumes each routine at most once per call, so one that loops on EndOfFrame
    // waits for the next call. There is no frameRequested test, so a wait begun earlier in a frame
    // can end in that same frame.
    std::vector<uint64_t> ids;
    for (const RoutineEntry& e : entries_) {
        if (e.kind == WaitKind::EndOfFrame) ids.push_back(e.id);
    }
    for (uint64_t id : ids) {
        for (RoutineEntry& e : entries_) {
            if (e.id != id) continue;
            if (e.stopped || e.running || e.kind != WaitKind::EndOfFrame) break;
            if (OwnerGone(e)) {
                e.stopped = true;
                break;
            }
            Resume(e);
            break;
        }
    }
    Sweep();
}

void RoutineScheduler::Stop(uint64_t id) {
    for (RoutineEntry& e : entries_) {
        // A routine that stops itself keeps executing until its next wait, because Sweep skips
        // running entries; Start or the resume step that woke it sweeps it afterwards. IsRunning
        // already reports false in the meantime.
        if (e.id == id) e.stopped = true;
    }
    Sweep();
}

bool RoutineScheduler::IsRunning(uint64_t id) const {
    for (const RoutineEntry& e : entries_) {
        if (e.id == id) return !e.stopped;
    }
    return false;
}

void RoutineScheduler::StopAllOf(const Node* owner) {
    for (RoutineEntry& e : entries_) {
        // Also matches routines started through a component, since their entry holds the
        // component's node.
        if (e.hasOwner && e.owner.Get() == owner) e.stopped = true;
    }
    Sweep();
}

void RoutineScheduler::StopAll() {
    for (RoutineEntry& e : entries_) e.stopped = true;
    Sweep();
}

// Timed waits are left out; SecondsUntilNextWake accounts for them.
bool RoutineScheduler::WantsNextFrame() const {
    for (const RoutineEntry& e : entries_) {
        if (!e.stopped && (e.kind == WaitKind::NextFrame || e.kind == WaitKind::EndOfFrame ||
                           e.kind == WaitKind::Until)) {
            return true;
        }
    }
    return false;
}

double RoutineScheduler::SecondsUntilNextWake() const {
    const Time& time = engine_.GetTime();
    double best = -1;
    for (const RoutineEntry& e : entries_) {
        if (e.stopped) continue;
        double seconds = -1;
        if (e.kind == WaitKind::Real) {
            seconds = e.wakeAt - time.unscaledTime;
        } else if (e.kind == WaitKind::Scaled && time.timeScale > 0) {
            // Converts scaled to real seconds: one scaled second left at time scale 0.5 takes two
            // real ones. At scale 0 the clock stands still, so scaled waits are skipped.
            seconds = (e.wakeAt - time.time) / time.timeScale;
        }
        if (seconds >= 0 && (best < 0 || seconds < best)) best = seconds;
        if (seconds < 0 && (e.kind == WaitKind::Real || e.kind == WaitKind::Scaled) &&
            time.timeScale > 0) {
            best = 0;
        }
    }
    return best;
}

// Unlike the node overload, where null means process-wide, this one throws on a null component or
// one without a node.
RoutineHandle RoutineScheduler::Start(Routine routine, Component* owner) {
    if (owner == nullptr || owner->GetNode() == nullptr) {
        throw std::invalid_argument("a routine's component must be on a node");
    }
    if (!owner->GetNode()->ActiveInHierarchy()) {
        Log("routine not started: node \"" + owner->GetNode()->Path() + "\" is not active");
        return {};
    }
    // Give the entry its component before the first resume, so a routine that destroys its
    // own component at once still ends at its first wait.
    pendingComponent_ = owner;
    return Start(std::move(routine), owner->GetNode());
}

RoutineHandle StartRoutine(Node* owner, Routine routine) {
    // Rejected here because the scheduler would take null as process-wide, and the routine would
    // then outlive whatever it was meant for.
    if (owner == nullptr) {
        throw std::invalid_argument("StartRoutine needs a node; use engine.Routines() otherwise");
    }
    return owner->GetEngine().Routines().Start(std::move(routine), owner);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return GetEngine().Routines().Start(std::move(routine), this);
}

}  // namespace platform
