/*
 * Starts coroutines on the engine, steps it frame by frame and compares the journal with the order
 * of entries each kind of wait should give. The routines write on either side of a co_await, so a
 * joined string such as "a.start a.after" shows both what ran and when. A routine runs to its
 * first wait inside the start call, before a frame has passed; its later parts run from RunFrame.
 * A frame lasts 1/60 s, which turns waits in seconds into frame counts.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/engine/Log.h"
#include "platform/engine/Routine.h"
#include "platform/errors/CaughtErrors.h"

namespace platform::testing {
namespace {

using RoutineTest = EngineTest;

// The awaiter is made by calling wait inside the body, not by the caller. The tag is taken by
// value so that the coroutine frame owns a copy after the caller's temporary is gone.
Routine Steps(Journal* j, std::string tag, WaitAwaiter (*wait)()) {
    j->Add(tag + ".start");
    co_await wait();
    j->Add(tag + ".after");
}

Routine WaitScaled(Journal* j, double seconds) {
    co_await Wait(seconds);
    j->Add("scaled");
}

Routine WaitRealSeconds(Journal* j, double seconds) {
    co_await WaitReal(seconds);
    j->Add("real");
}

TEST_F(RoutineTest, RunsAtOnceToFirstWaitThenResumesInALaterFrame) {
    Steps(&j, "a", [] { return NextFrame(); }).await_ready();  // never started: nothing runs
    engine().Routines().Start(Steps(&j, "a", [] { return NextFrame(); }));
    EXPECT_EQ(j.Joined(), "a.start");
    engine().RunFrame();
    EXPECT_EQ(j.Joined(), "a.start a.after");
    EXPECT_EQ(engine().Routines().RunningCount(), 0);
}

TEST_F(RoutineTest, ScaledWaitStandsStillAtTimeScaleZeroRealWaitDoesNot) {
    engine().Routines().Start(WaitScaled(&j, 0.5));
    engine().Routines().Start(WaitRealSeconds(&j, 0.5));
    engine().GetTime().timeScale = 0;
    engine().RunFrames(40);  // 0.67 s of real time
    EXPECT_EQ(j.Joined(), "real");
    engine().GetTime().timeScale = 2;
    engine().RunFrames(14);  // 0.47 s scaled: not yet
    EXPECT_EQ(j.Joined(), "real");
    // At scale 2 a frame adds 1/30 s, so these two take the scaled clock from 0.467 s to 0.533 s,
    // past the 0.5 s wait.
    engine().RunFrames(2);
    EXPECT_EQ(j.Joined(), "real scaled");
}

TEST_F(RoutineTest, WaitOfOneSecondEndsAfterSixtyFrames) {
    engine().Routines().Start(WaitScaled(&j, 1.0));
    engine().RunFrames(59);
    EXPECT_TRUE(j.lines.empty());
    engine().RunFrame();
    EXPECT_EQ(j.Joined(), "scaled");
}

TEST_F(RoutineTest, ZeroWaitIsOneFrame) {
    // A wait of 0 still suspends: the journal has to be empty after the start call.
    engine().Routines().Start(WaitScaled(&j, 0));
    EXPECT_TRUE(j.lines.empty());
    engine().RunFrame();
    EXPECT_EQ(j.Joined(), "scaled");
}

TEST_F(RoutineTest, EndOfFrameResumesAfterTheDrawOfTheSameFrame) {
    struct Probe : Component {
        Journal* j;
        explicit Probe(Journal* j) : j(j) {}
        void Update() override { j->Add("update"); }
    };
    Root()->CreateChild("P")->AddComponent<Probe>(&j);
    // Journal and engine come in as parameters because those are copied into the coroutine frame;
    // captures would stay in the lambda object and dangle if the routine outlived it.
    auto routine = [](Journal* j, Engine* e) -> Routine {
        co_await EndOfFrame();
        j->Add("end" + std::to_string(e->PresentedFrames()));
    };
    engine().Routines().Start(routine(&j, &engine()));
    engine().RunFrame();
    EXPECT_EQ(j.Joined(), "update end1");
}

Routine Inner(Journal* j) {
    j->Add("inner.start");
    co_await NextFrame();
    j->Add("inner.end");
}

Routine Outer(Journal* j) {
    j->Add("outer.start");
    // Inner runs to its first wait within this same resume, and when it ends Outer goes on in that
    // frame too; neither the call nor the return costs a frame.
    co_await Inner(j);
    j->Add("outer.after");
    co_await NextFrame();
    j->Add("outer.end");
}

TEST_F(RoutineTest, AwaitingARoutineRunsItToItsEnd) {
    engine().Routines().Start(Outer(&j));
    EXPECT_EQ(j.Joined(), "outer.start inner.start");
    engine().RunFrame();
    EXPECT_EQ(j.Joined(), "outer.start inner.start inner.end outer.after");
    engine().RunFrame();
    EXPECT_EQ(j.Joined(), "outer.start inner.start inner.end outer.after outer.end");
}

// Counts frames until destroyed, then says so from its frame's locals.
struct Guard {
    Journal* j;
    ~Guard() { j->Add("frame-freed"); }
};

Routine Forever(Journal* j) {
    // As a local of the suspended body, it is destroyed with the coroutine frame, which makes the
    // freeing visible in the journal even though the loop has no exit.
    Guard guard{j};
    for (;;) {
        co_await NextFrame();
        j->Add("tick");
    }
}

TEST_F(RoutineTest, RoutineOnANodeEndsWithTheNode) {
    Node* node = Root()->CreateChild("N");
    StartRoutine(node, Forever(&j));
    engine().RunFrame();
    node->Destroy();
    engine().RunFrames(3);
    EXPECT_EQ(j.Joined(), "tick frame-freed");
    EXPECT_EQ(engine().Routines().RunningCount(), 0);
}

TEST_F(RoutineTest, RoutineOnANodeEndsWhenTheNodeIsDeactivated) {
    Node* node = Root()->CreateChild("N");
    StartRoutine(node, Forever(&j));
    // No frame has run yet, so the journal must show the freed frame without a single tick.
    node->SetActive(false);
    engine().RunFrame();
    EXPECT_EQ(j.Joined(), "frame-freed");
    LogCapture log;
    log.SetEcho(false);
    EXPECT_FALSE(StartRoutine(node, Forever(&j)));  // refused on an inactive node
    EXPECT_TRUE(log.Contains("not active"));
}

TEST_F(RoutineTest, ComponentRoutineEndsWhenTheComponentIsDestroyed) {
    struct Ticker : Component {
        Journal* j;
        explicit Ticker(Journal* j) : j(j) {}
        void Start() override { StartRoutine(Loop()); }
        Routine Loop() {
            for (;;) {
                co_await NextFrame();
                j->Add("tick");  // touches the component: must never run after it is gone
            }
        }
    };
    Node* node = Root()->CreateChild("N");
    auto* ticker = node->AddComponent<Ticker>(&j);
    // The first frame runs Start, which takes Loop to its first wait; the second resumes it for
    // the one tick expected below.
    engine().RunFrames(2);
    ticker->Destroy();
    engine().RunFrames(3);
    EXPECT_EQ(j.Joined(), "tick");
    EXPECT_EQ(engine().Routines().RunningCount(), 0);
    EXPECT_NE(engine().Find("N"), nullptr);  // the node lives on
}

TEST_F(RoutineTest, StopByHandleFreesTheFrame) {
    RoutineHandle handle = engine().Routines().Start(Forever(&j));
    engine().RunFrame();
    EXPECT_TRUE(handle.IsRunning());
    handle.Stop();
    EXPECT_FALSE(handle.IsRunning());
    engine().RunFrame();
    EXPECT_EQ(j.Joined(), "tick frame-freed");
    handle.Stop();  // twice is harmless
}

Routine Failing(Journal* j) {
    // The wait moves the throw into a later frame, so it reaches the engine or the awaiter and not
    // the code that started the routine.
    co_await NextFrame();
    j->Add("before");
    throw std::runtime_error("routine broke");
}

Routine CatchesInner(Journal* j) {
    try {
        co_await Failing(j);
    } catch (const std::exception& e) {
        j->Add(std::string("caught: ") + e.what());
    }
}

TEST_F(RoutineTest, ExceptionEndsTheRoutineAndIsLoggedOrCaughtByTheAwaiter) {
    LogCapture log;
    log.SetEcho(false);
    ExpectCaughtErrors expected;
    Node* node = Root()->CreateChild("Owner");
    StartRoutine(node, Failing(&j));
    // Both routines fail in the same frame, in the order they were started, which puts "before"
    // twice ahead of the caught line.
    engine().Routines().Start(CatchesInner(&j));
    engine().RunFrame();
    EXPECT_TRUE(log.Contains("exception in a routine on Owner: routine broke"));
    EXPECT_EQ(expected.Count(), 1u);  // the one its awaiter caught is no frame error
    EXPECT_EQ(j.Joined(), "before before caught: routine broke");
    EXPECT_EQ(engine().Routines().RunningCount(), 0);
}

TEST_F(RoutineTest, WaitUntilChecksOncePerFrame) {
    int counter = 0;
    auto routine = [](Journal* j, int* counter) -> Routine {
        // The count reaches 3 on the third frame, so the start call itself makes no check; one
        // there would end the wait a frame early.
        co_await WaitUntil([counter] { return ++*counter >= 3; });
        j->Add("done");
    };
    engine().Routines().Start(routine(&j, &counter));
    engine().RunFrames(2);
    EXPECT_TRUE(j.lines.empty());
    engine().RunFrame();
    EXPECT_EQ(j.Joined(), "done");
    EXPECT_EQ(counter, 3);
}

}  // namespace
}  // namespace platform::testing
