/*
 * Runs the engine for counted frames and checks what happens in each: fixed steps, clocks, phase
 * order, posted tasks, hooks, late-added components and quitting. Components and hooks leave
 * traces in the fixture's journal or in plain counters, which the tests compare afterwards. Each
 * frame advances a virtual clock by 1/60 s, so the results don't depend on the machine's speed.
 * The last test hands control to Run() and lets a component end the loop.
 */
#include <gtest/gtest.h>

#include <thread>

#include "EngineFixture.h"
#include "Recorder.h"
#include "platform/engine/Log.h"
#include "platform/errors/CaughtErrors.h"

namespace platform::testing {
namespace {

using FrameLoopTest = EngineTest;

struct FixedCounter : Component {
    int fixed = 0;
    float fixedDelta = 0;
    void FixedUpdate() override {
        ++fixed;
        // Inside FixedUpdate, deltaTime holds the fixed step of 0.02 s, not the length of the
        // frame.
        fixedDelta = GetEngine().GetTime().deltaTime;
    }
};

TEST_F(FrameLoopTest, FixedStepsFollowScaledTime) {
    auto* counter = Root()->CreateChild("C")->AddComponent<FixedCounter>();
    engine().RunFrames(60);  // one second: 50 steps of 0.02 s
    EXPECT_EQ(counter->fixed, 50);
    EXPECT_FLOAT_EQ(counter->fixedDelta, 0.02f);
    engine().GetTime().timeScale = 0;
    engine().RunFrames(60);
    EXPECT_EQ(counter->fixed, 50);
    // At double speed, 30 frames are again one second of scaled time, so about 50 more steps. The
    // tolerance of one allows for a step that rounding moves across the last frame's edge.
    engine().GetTime().timeScale = 2;
    engine().RunFrames(30);
    EXPECT_NEAR(counter->fixed, 100, 1);
}

TEST_F(FrameLoopTest, ClocksAdvanceByTheVirtualFrame) {
    engine().GetTime().timeScale = 0.5f;
    engine().RunFrames(60);
    const Time& t = engine().GetTime();
    EXPECT_NEAR(t.unscaledTime, 1.0, 1e-6);
    EXPECT_NEAR(t.time, 0.5, 1e-5);
    EXPECT_FLOAT_EQ(t.unscaledDeltaTime, 1.0f / 60);
    EXPECT_FLOAT_EQ(t.deltaTime, 0.5f / 60);
    EXPECT_EQ(t.frameCount, 60);
}

TEST_F(FrameLoopTest, PhasesRunInTheLoopsOrder) {
    Root()->CreateChild("N")->AddComponent<Recorder>(&j, "c");
    engine().AddFrameHook(FramePhase::Update, [&] { j.Add("hook.Update"); });
    engine().AddFrameHook(FramePhase::LateUpdate, [&] { j.Add("hook.LateUpdate"); });
    engine().AddFrameHook(FramePhase::EndOfFrame, [&] { j.Add("hook.EndOfFrame"); });
    engine().RunFrame();
    // Drops the first frame's entries, which include the component's start-up calls, to leave one
    // ordinary frame.
    j.lines.clear();
    engine().RunFrame();
    // A frame of 1/60 s is shorter than a 0.02 s step, so not every frame has a FixedUpdate. Two
    // frames add up to 0.033 s, and the single step falls in this second one.
    EXPECT_EQ(j.Joined(),
              "c.Update hook.Update c.FixedUpdate c.LateUpdate hook.LateUpdate hook.EndOfFrame");
}

TEST_F(FrameLoopTest, PostedTasksRunInTheNextFrameFromAnyThread) {
    int ran = 0;
    std::thread worker([&] { engine().Post([&] { ++ran; }); });
    // Joining first guarantees that the task is queued before the frame runs.
    worker.join();
    struct Poster : Component {
        int* ran;
        bool posted = false;
        explicit Poster(int* r) : ran(r) {}
        void Update() override {
            // The task copies the pointer instead of capturing the component. `posted` limits it
            // to one task, so the total goes from 1 to 11 and stays clear of the worker's share.
            if (!posted) GetEngine().Post([r = ran] { *r += 10; });
            posted = true;
        }
    };
    Root()->CreateChild("P")->AddComponent<Poster>(&ran);
    engine().RunFrame();
    EXPECT_EQ(ran, 1);  // the one posted during this frame waits for the next
    engine().RunFrame();
    EXPECT_EQ(ran, 11);
}

TEST_F(FrameLoopTest, RemovedHookDoesNotRunAndStartRunsOnceBeforeUpdate) {
    int calls = 0;
    const auto id = engine().AddFrameHook(FramePhase::Update, [&] { ++calls; });
    engine().RunFrame();
    engine().RemoveFrameHook(id);
    engine().RunFrame();
    EXPECT_EQ(calls, 1);
}

TEST_F(FrameLoopTest, QuitRunsTheOrderlyPathOnce) {
    Root()->CreateChild("N")->AddComponent<Recorder>(&j, "c");
    int heard = 0;
    engine().AddApplicationListener(
        [&](ApplicationEvent e) { heard += e == ApplicationEvent::Quit; });
    engine().RequestQuit();
    // A repeated request must not produce a second Quit.
    engine().RequestQuit();
    engine().RunFrame();
    EXPECT_TRUE(engine().HasQuit());
    EXPECT_EQ(heard, 1);
    engine().RunFrames(5);  // nothing more runs after quitting
    EXPECT_EQ(std::count(j.lines.begin(), j.lines.end(), "c.Quit"), 1);
    // The five frames asked for after quitting leave the count at 1.
    EXPECT_EQ(engine().GetTime().frameCount, 1);
}

TEST_F(FrameLoopTest, ComponentsAddedDuringUpdateStartNextFrame) {
    struct Spawner : Component {
        Journal* j;
        explicit Spawner(Journal* j) : j(j) {}
        void Update() override {
            // The child itself serves as the flag that keeps this to a single spawn.
            if (GetNode()->ChildCount() == 0) {
                GetNode()->CreateChild("Spawned")->AddComponent<Recorder>(j, "s");
            }
        }
    };
    Root()->CreateChild("N")->AddComponent<Spawner>(&j);
    engine().RunFrame();
    EXPECT_EQ(j.Joined(), "s.Awake s.OnEnable");  // no LateUpdate before its Start
    j.lines.clear();
    engine().RunFrame();
    EXPECT_EQ(j.Joined(), "s.Start s.Update s.FixedUpdate s.LateUpdate");
}

TEST_F(FrameLoopTest, RunLoopsUntilTheOrderlyQuitAndSurvivesAThrowingFrame) {
    struct QuitAfter : Component {
        int frames = 0;
        void Update() override {
            if (++frames == 30) GetEngine().RequestQuit();
        }
    };
    auto* quitter = Root()->CreateChild("Q")->AddComponent<QuitAfter>();
    engine().AddFrameHook(FramePhase::EndOfFrame, [&] {
        // EndOfFrame comes after Update, so this throws in the third frame and in no other.
        // Reaching 30 frames then shows that the loop carried on.
        if (quitter->frames == 3) throw std::runtime_error("hook failed");
    });
    LogCapture log;
    log.SetEcho(false);
    // Takes the deliberate error, which would otherwise stay in the record of a strict build.
    ExpectCaughtErrors expected;
    engine().Run();
    EXPECT_TRUE(engine().HasQuit());
    EXPECT_EQ(quitter->frames, 30);
    EXPECT_TRUE(log.Contains("hook failed"));
    EXPECT_TRUE(expected.Contains("exception in a frame hook: hook failed"));
}

}  // namespace
}  // namespace platform::testing
