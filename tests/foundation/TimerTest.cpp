/*
 * Checks delayed, repeated and per-frame calls by stepping a headless engine, so that waiting one
 * second means running 60 frames. Callbacks write to a journal or a counter, which is compared
 * just before and just after the moment they are due. The dialog tests add a menu whose pages are
 * empty nodes and check that queued calls are held back while a dialog is open.
 */
#include "foundation/timer/Timer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestEngine.h"
#include "foundation/ui/UIMod.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"

namespace foundation {
namespace {

class TimerTest : public ::testing::Test {
  protected:
    // Frames of 1/60 s: n seconds are 60 n frames.
    void Seconds(double s) { engine->RunFrames(static_cast<int>(s * 60 + 0.5)); }
    // Declared before the engine and so destroyed after it, which keeps it valid for callbacks the
    // engine still holds.
    std::vector<std::string> journal;
    std::unique_ptr<platform::Engine> engine = testing::MakeEngine();
};

TEST_F(TimerTest, ScheduleWithoutDelayCallsAtOnce) {
    bool called = false;
    // Without a delay the call happens inside Schedule, before any frame runs, and the returned
    // handle is already finished.
    auto handle = Timer::Schedule([&] { called = true; }, 0, false);
    EXPECT_TRUE(called);
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(TimerTest, ScaledWaitsStandStillAtTimeScaleZeroRealOnesDoNot) {
    Timer::Schedule([&] { journal.push_back("scaled"); }, 1.0f, false);
    Timer::Schedule([&] { journal.push_back("real"); }, 1.0f, true);
    engine->GetTime().timeScale = 0;
    Seconds(2);
    EXPECT_THAT(journal, ::testing::ElementsAre("real"));
    engine->GetTime().timeScale = 1;
    // 0.9 s after the clock restarts the scaled wait is still short of 1 s, so none of the stopped
    // time was counted. The next 0.2 s bring it to 1.1 s.
    Seconds(0.9);
    EXPECT_THAT(journal, ::testing::ElementsAre("real"));
    Seconds(0.2);
    EXPECT_THAT(journal, ::testing::ElementsAre("real", "scaled"));
}

TEST_F(TimerTest, LoopTaskRepeatsUntilStoppedAndNeverRunsWithoutAPeriod) {
    int ticks = 0, never = 0;
    auto handle = Timer::LoopTask([&] { ++ticks; }, 0.5f, false);
    // A period of 0 means no calls at all, not one call per frame.
    Timer::LoopTask([&] { ++never; }, 0, false);
    Seconds(0.4);
    // The first call also waits a full period of 0.5 s.
    EXPECT_EQ(ticks, 0);
    Seconds(1.7);  // 2.1 s in: calls at 0.5, 1.0, 1.5, 2.0
    EXPECT_EQ(ticks, 4);
    Timer::StopByThis(handle);
    Seconds(2);
    EXPECT_EQ(ticks, 4);
    EXPECT_EQ(never, 0);
    Timer::StopByThis({});  // an empty handle is ignored
}

// Asks for both from inside a frame's Update, once.
class Asker : public platform::Component {
  public:
    explicit Asker(std::vector<std::string>* journal) : journal_(journal) {}
    void Update() override {
        // Without this guard each later frame would ask again and add more entries.
        if (asked_) return;
        asked_ = true;
        auto now = [this] { return std::to_string(GetEngine().GetTime().frameCount); };
        journal_->push_back("asked@" + now());
        Timer::NextFrame([this, now] { journal_->push_back("next@" + now()); });
        Timer::EndOfFrame([this, now] { journal_->push_back("end@" + now()); });
    }

  private:
    std::vector<std::string>* journal_;
    bool asked_ = false;
};

TEST_F(TimerTest, NextFrameAndEndOfFrame) {
    engine->Root()->CreateChild("asker")->AddComponent<Asker>(&journal);
    engine->RunFrames(3);
    // The end-of-frame call comes first although it was asked for second: it still belongs to
    // frame 1, while the other waits for frame 2.
    EXPECT_THAT(journal, ::testing::ElementsAre("asked@1", "end@1", "next@2"));
}

TEST_F(TimerTest, TimerRoutinesSurviveASceneChangeAndOwnRoutinesRun) {
    int calls = 0;
    Timer::Schedule([&] { ++calls; }, 0.5f, false);
    engine->ClearScene();
    Seconds(1);
    EXPECT_EQ(calls, 1);
    // The counter is passed as a parameter because parameters are copied into the coroutine,
    // whereas a capture would stay in the lambda object.
    auto counter = [](int* n) -> platform::Routine {
        co_await platform::NextFrame();
        ++*n;
    };
    Timer::StartRoutineByThis(counter(&calls));
    Seconds(0.1);
    EXPECT_EQ(calls, 2);
}

TEST_F(TimerTest, WaitToDoEndsWithItsComponent) {
    platform::Node* owner = engine->Root()->CreateChild("owner");
    auto* component = owner->AddComponent<platform::Component>();
    int calls = 0;
    PimTool::Timer::WaitToDo(component, 0.5f, [&] { ++calls; });
    // A null component starts no wait, and it does not replace the component remembered by
    // behaviour().
    PimTool::Timer::WaitToDo(nullptr, 0.1f, [&] { ++calls; });
    EXPECT_EQ(PimTool::Timer::behaviour().Get(), component);
    Seconds(1);
    EXPECT_EQ(calls, 1);
    PimTool::Timer::WaitToDo(component, 0.5f, [&] { ++calls; });
    // Destroyed before the 0.5 s are over, so the second wait never makes its call.
    owner->Destroy();
    Seconds(1);
    EXPECT_EQ(calls, 1);
}

class DialogTest : public TimerTest {
  protected:
    DialogTest() {
        UIMod<>::SetTemplateResolver([](std::string_view name) {
            // Copied into a string because the template keeps the name, while the view may refer
            // to text that is gone by then.
            std::string text(name);
            return std::make_shared<UITemplate>(UITemplate{
                text, [text](platform::Node* parent) { return parent->CreateChild(text); }});
        });
        menu = engine->Root()->CreateChild("ModMenu")->AddComponent<ModMenu>();
    }
    // The resolver is static, so it is removed here to keep it out of later tests.
    ~DialogTest() override { UIMod<>::SetTemplateResolver(nullptr); }
    ModMenu* menu;
};

TEST_F(DialogTest, IsDialogShowFollowsOverlaysOnTheTopPage) {
    EXPECT_FALSE(Timer::IsDialogShow());
    // A covering page is not a dialog; only the overlay placed on it below counts as one.
    menu->Cover({"UI/MainBoard"}, false);
    EXPECT_FALSE(Timer::IsDialogShow());
    menu->Overlay({"UI/BlackBg", "UI/SetDialog"});
    EXPECT_TRUE(Timer::IsDialogShow());
    menu->Back(true);
    EXPECT_FALSE(Timer::IsDialogShow());
}

TEST_F(DialogTest, WaitDialogRunsTheQueueOnceNoDialogIsOpen) {
    menu->Cover({"UI/MainBoard"}, false);
    menu->Overlay({"UI/SetDialog"});
    Timer::WaitDialog([&] { journal.push_back("first"); }, 0.2f);
    Timer::WaitDialog([&] { journal.push_back("second"); }, 0.2f);
    Seconds(3);
    // Three seconds are far more than the two waits of 0.2 s, so it is the open dialog that holds
    // the calls back.
    EXPECT_TRUE(journal.empty());
    menu->Back(true);
    Seconds(0.3);  // the runner looks again every half second
    EXPECT_THAT(journal, ::testing::ElementsAre("first", "second"));

    // With no dialog open: one frame, then the wait, then the call.
    Timer::WaitDialog([&] { journal.push_back("third"); }, 0.5f);
    // One frame plus 0.5 s comes to about 31 frames. 24 have run here, which is too few, and the
    // next 0.2 s make it 36.
    Seconds(0.4);
    EXPECT_EQ(journal.size(), 2u);
    Seconds(0.2);
    EXPECT_EQ(journal.back(), "third");
}

}  // namespace
}  // namespace foundation
