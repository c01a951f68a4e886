// Routines: C++20 coroutines the frame loop resumes. A routine is a function returning
// Routine that co_awaits waits; start it on a node (it ends when the node is destroyed or
// stops being active in the hierarchy) or process-wide (it runs until it finishes or is
// stopped). Component::StartRoutine ties it to the component too. A routine starts running at
// once, up to its first wait.
//
//   platform::Routine Blink(platform::Ref<platform::Node> node) {
//       for (int i = 0; i < 3; ++i) {
//           co_await platform::Wait(0.5);       // scaled seconds: stands still at time scale 0
//           if (node) node->SetActive(!node->ActiveSelf());
//       }
//       co_await platform::WaitReal(1.0);       // real seconds
//       co_await platform::NextFrame();
//       co_await platform::EndOfFrame();        // after drawing, before deferred destruction
//       co_await OtherRoutine();                // runs it to its end, then goes on
//   }
//   platform::RoutineHandle h = platform::StartRoutine(node, Blink(node));
//   h.Stop();
//   engine.Routines().Start(Blink(node));       // process-wide
//
// Every wait resumes in a later frame than the one it began in (Wait(0) is one frame). An
// exception escaping a routine ends that routine and is logged; awaiting routines see it.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <list>
#include <memory>
#include <utility>

#include "platform/engine/Ref.h"

namespace platform {

class Component;
class Engine;
class Node;
class RoutineScheduler;
struct RoutineEntry;

class Routine {
  public:
    struct promise_type {
        std::coroutine_handle<> continuation;  // the routine awaiting this one, if any
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();

    // Awaiting a routine runs it to its end inside the awaiting one.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> awaiting) noexcept;
    void await_resume();

  private:
    friend class RoutineScheduler;
    explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
    std::coroutine_handle<promise_type> handle_;
};

// Stops a running routine; empty handles and finished routines ignore Stop.
class RoutineHandle {
  public:
    RoutineHandle() = default;
    void Stop();
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }

  private:
    friend class RoutineScheduler;
    RoutineHandle(RoutineScheduler* scheduler, uint64_t id, std::weak_ptr<bool> schedulerAlive)
        : scheduler_(scheduler), id_(id), alive_(std::move(schedulerAlive)) {}
    RoutineScheduler* scheduler_ = nullptr;
    uint64_t id_ = 0;
    std::weak_ptr<bool> alive_;
};

// ---- waits ----
enum class WaitKind { None, Scaled, Real, NextFrame, EndOfFrame, Until };

struct WaitAwaiter {
    WaitKind kind;
    double seconds = 0;
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const;
    void await_resume() const noexcept {}
};

inline WaitAwaiter Wait(double scaledSeconds) {
    return {WaitKind::Scaled, scaledSeconds, {}};
}
inline WaitAwaiter WaitReal(double realSeconds) {
    return {WaitKind::Real, realSeconds, {}};
}
inline WaitAwaiter NextFrame() {
    return {WaitKind::NextFrame, 0, {}};
}
inline WaitAwaiter EndOfFrame() {
    return {WaitKind::EndOfFrame, 0, {}};
}
// Checked once a frame in the routine step.
inline WaitAwaiter WaitUntil(std::function<bool()> condition) {
    return {WaitKind::Until, 0, std::move(condition)};
}

class RoutineScheduler {
  public:
    explicit RoutineScheduler(Engine& engine);
    ~RoutineScheduler();

    // Process-wide when owner is null.
    RoutineHandle Start(Routine routine, Node* owner = nullptr);
    // Owned by a component: also ends when that component is destroyed (it may use `this`).
    RoutineHandle Start(Routine routine, Component* owner);
    void StopAllOf(const Node* owner);
    void StopAll();
    int RunningCount() const { return static_cast<int>(entries_.size()); }
    // Whether a routine waits for the next frame (the loop should not idle).
    bool WantsNextFrame() const;
    // Real seconds until the earliest timed wait ends, or a negative number if none.
    double SecondsUntilNextWake() const;

    // Frame loop steps.
    void ResumeDue();
    void ResumeEndOfFrame();

  private:
    friend class RoutineHandle;
    friend struct WaitAwaiter;
    friend struct Routine::promise_type::FinalAwaiter;
    friend class Routine;

    void Stop(uint64_t id);
    bool IsRunning(uint64_t id) const;
    void Resume(RoutineEntry& entry);
    void Finish(std::list<RoutineEntry>::iterator it);
    bool OwnerGone(const RoutineEntry& entry) const;
    void Sweep();

    Engine& engine_;
    std::list<RoutineEntry> entries_;
    uint64_t nextId_ = 1;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    Component* pendingComponent_ = nullptr;
};

RoutineHandle StartRoutine(Node* owner, Routine routine);

}  // namespace platform
