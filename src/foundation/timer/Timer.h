// Delayed and repeated calls on the main loop. Timer's routines run process-wide (they outlive
// whoever asked for them and any scene change) and stop only when they finish or are stopped
// by their handle. Scaled waits stand still while the time scale is 0; real waits do not.
//
//   auto h = foundation::Timer::Schedule([] { ... }, 2.0f);          // scaled seconds
//   foundation::Timer::LoopTask([] { ... }, 1.0f, /*realTime=*/true);
//   foundation::Timer::StopByThis(h);
//   foundation::Timer::WaitDialog([] { ShowDailyWelcome(); }, 0.5f); // once no dialog is open
#pragma once

#include <deque>
#include <functional>
#include <memory>

#include "foundation/modules/Singleton.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

namespace foundation {

class Timer : public Singleton<Timer> {
  public:
    static constexpr const char* kNodeName = "Timer[auto]";

    // The timer component, created on first use in the live engine's scene (and again after a
    // scene change removed it). Raises std::logic_error without an engine.
    static Timer* Ins();

    // time <= 0 calls cb at once, inside this call, and returns an empty handle.
    static platform::RoutineHandle Schedule(std::function<void()> cb, float time,
                                            bool realTime = false);
    // Every `time` seconds, the first call after one period, until stopped; nothing for
    // time <= 0.
    static platform::RoutineHandle LoopTask(std::function<void()> cb, float time,
                                            bool realTime = false);
    static platform::RoutineHandle NextFrame(std::function<void()> cb);
    // At the end of the current frame, after drawing.
    static platform::RoutineHandle EndOfFrame(std::function<void()> cb);
    static void StopByThis(platform::RoutineHandle handle);
    static platform::RoutineHandle StartRoutineByThis(platform::Routine routine);

    // Queues cb to run once no dialog is open: after one frame, then `wait` real seconds when
    // positive, the queue runs oldest first while no dialog is open, looking again every 0.5
    // real seconds while one is.
    static void WaitDialog(std::function<void()> cb, float wait);
    // Whether the top page of ModMenu holds more than one group (an overlay over a screen);
    // false without a menu or a page.
    static bool IsDialogShow();

    struct WaitState {
        std::deque<std::function<void()>> WaitQueue;
        platform::RoutineHandle runner;
    };
    const std::shared_ptr<WaitState>& Waiting() const { return waiting_; }

  private:
    std::shared_ptr<WaitState> waiting_ = std::make_shared<WaitState>();
};

namespace PimTool {
struct Timer {
    // If `component` exists, waits `delay` scaled seconds on a routine of its node and then
    // calls task; the routine ends with the component (or when its node is hidden).
    static void WaitToDo(platform::Component* component, float delay, std::function<void()> task);
    // The component the last WaitToDo ran its routine on, in the live engine (empty while
    // none runs).
    static platform::Ref<platform::Component> behaviour();
};
}  // namespace PimTool

}  // namespace foundation
