/*
 * Runs callbacks later by starting coroutines on the engine's routine scheduler, reached through
 * the Timer component that Ins finds or creates. Schedule, LoopTask and the frame calls each start
 * one routine and return its handle for stopping. WaitDialog instead queues callbacks in shared
 * state, which a runner drains one by one while no dialog is showing. WaitToDo ties its task to a
 * component and starts it on that component's node.
 */
#include "foundation/timer/Timer.h"

#include <stdexcept>

#include "foundation/modules/EngineState.h"
#include "foundation/ui/UIMod.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"

namespace foundation {

namespace {

// The design's static `behaviour` of PimTool.Timer, kept per engine.
struct LastWaitToDo {
    platform::Ref<platform::Component> behaviour;
};

platform::RoutineScheduler& Routines() {
    return Timer::Ins()->GetEngine().Routines();
}

// The callback is taken by value because the coroutine outlives the call that started it; a
// reference parameter could dangle after the first wait.
platform::Routine AfterWait(std::function<void()> cb, float time, bool realTime) {
    if (realTime) {
        co_await platform::WaitReal(time);
    } else {
        co_await platform::Wait(time);
    }
    cb();
}

platform::Routine Every(std::function<void()> cb, float time, bool realTime) {
    while (true) {
        if (realTime) {
            co_await platform::WaitReal(time);
        } else {
            co_await platform::Wait(time);
        }
        cb();
    }
}

platform::Routine AfterNextFrame(std::function<void()> cb) {
    co_await platform::NextFrame();
    cb();
}

platform::Routine AtEndOfFrame(std::function<void()> cb) {
    co_await platform::EndOfFrame();
    cb();
}

platform::Routine RunWaitQueue(std::shared_ptr<Timer::WaitState> state, float wait) {
    co_await platform::NextFrame();
    if (wait > 0) co_await platform::WaitReal(wait);
    while (!state->WaitQueue.empty()) {
        // The dialog test is repeated before each callback, so one that opens a dialog holds back
        // the rest. While it shows, the queue is polled every half second of real time.
        if (Timer::IsDialogShow()) {
            co_await platform::WaitReal(0.5);
            continue;
        }
        // The callback leaves the queue before it runs, so it may add to the queue without
        // disturbing its own entry.
        auto cb = std::move(state->WaitQueue.front());
        state->WaitQueue.pop_front();
        if (cb) cb();
    }
}

platform::Routine WaitThenDo(platform::Ref<platform::Component> component, float delay,
                             std::function<void()> task) {
    co_await platform::Wait(delay);
    // The component may have been destroyed during the delay; the task is then dropped without
    // running.
    if (component && !component->IsDestroyPending()) task();
}

}  // namespace

Timer* Timer::Ins() {
    Timer* current = Singleton<Timer>::Ins();
    // An instance already marked for destruction is passed over, and a new one is created under
    // the engine's root.
    if (current != nullptr && !current->IsDestroyPending()) return current;
    platform::Engine* engine = platform::Engine::Current();
    if (engine == nullptr) throw std::logic_error("Timer needs a live engine");
    return engine->Root()->CreateChild(kNodeName)->AddComponent<Timer>();
}

platform::RoutineHandle Timer::Schedule(std::function<void()> cb, float time, bool realTime) {
    // Zero or negative time runs the callback before Schedule returns, and the handle is empty.
    if (time <= 0) {
        if (cb) cb();
        return {};
    }
    return Routines().Start(AfterWait(std::move(cb), time, realTime));
}

platform::RoutineHandle Timer::LoopTask(std::function<void()> cb, float time, bool realTime) {
    // Unlike Schedule, a non-positive interval never runs the callback; in Every it would leave no
    // real pause between rounds.
    if (time <= 0) return {};
    return Routines().Start(Every(std::move(cb), time, realTime));
}

platform::RoutineHandle Timer::NextFrame(std::function<void()> cb) {
    return Routines().Start(AfterNextFrame(std::move(cb)));
}

platform::RoutineHandle Timer::EndOfFrame(std::function<void()> cb) {
    return Routines().Start(AtEndOfFrame(std::move(cb)));
}

void Timer::StopByThis(platform::RoutineHandle handle) {
    handle.Stop();
}

platform::RoutineHandle Timer::StartRoutineByThis(platform::Routine routine) {
    return Routines().Start(std::move(routine));
}

void Timer::WaitDialog(std::function<void()> cb, float wait) {
    auto state = Ins()->waiting_;
    bool wasEmpty = state->WaitQueue.empty();
    state->WaitQueue.push_back(std::move(cb));
    // `wait` counts only when this call starts a runner. A callback joining a non-empty queue with
    // a live runner gets no delay of its own.
    if (wasEmpty || !state->runner.IsRunning()) {
        state->runner = Routines().Start(RunWaitQueue(state, wait));
    }
}

bool Timer::IsDialogShow() {
    ModMenu* menu = ModMenu::Ins();
    if (menu == nullptr || menu->Pages.empty()) return false;
    // Only the last page counts: one group means no dialog, two or more mean one is showing.
    return menu->Pages.back()->Groups.size() > 1;
}

platform::Ref<platform::Component> PimTool::Timer::behaviour() {
    const LastWaitToDo* last = EngineState<LastWaitToDo>::Find();
    return last != nullptr ? last->behaviour : platform::Ref<platform::Component>();
}

void PimTool::Timer::WaitToDo(platform::Component* component, float delay,
                              std::function<void()> task) {
    if (component == nullptr || component->GetNode() == nullptr) return;
    // Each accepted call replaces the remembered component, so behaviour() gives the latest one
    // even after its task has run.
    EngineState<LastWaitToDo>::Require("PimTool.Timer").behaviour = component;
    platform::StartRoutine(component->GetNode(), WaitThenDo(component, delay, std::move(task)));
}

}  // namespace foundation
