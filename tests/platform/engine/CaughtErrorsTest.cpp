// Every place where the engine calls game code records what it catches, with where it
// happened; the record keeps errors only in a strict build, and scoped expectations take them.
#include "platform/errors/CaughtErrors.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "EngineFixture.h"
#include "platform/engine/Log.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Tween.h"

namespace platform::testing {
namespace {

[[noreturn]] void Throw() {
    throw std::runtime_error("broke");
}

struct ThrowsInUpdate : Component {
    void Update() override { Throw(); }
};

struct ThrowsOnClick : Component {
    bool IsRaycastTarget() const override { return true; }
    void OnPointerClick(PointerEventData&) override { Throw(); }
};

// The throw comes from the predicate while the routine is waiting, not from the coroutine's own
// body, hence the "wait condition" label expected below. The lambda needs its explicit bool return
// type: Throw() returns void, so none would be deduced.
Routine WaitsOnABrokenCondition() {
    co_await WaitUntil([]() -> bool { Throw(); });
}

class CaughtErrorsTest : public EngineTest {
  protected:
    CaughtErrorsTest() { log_.SetEcho(false); }
    LogCapture log_;
};

TEST_F(CaughtErrorsTest, EachFrameBoundaryRecordsWhereItCaughtAndTheFrameGoesOn) {
    // `where` must match the recorded place exactly. The arrange lambdas capture `this` and ask
    // for engine() only when called, so they act on the engine built for their own case, not on
    // the one the fixture made.
    struct Case {
        const char* where;
        std::function<void()> arrange;
    } cases[] = {
        {"Update of component on Updater",
         [this] { Root()->CreateChild("Updater")->AddComponent<ThrowsInUpdate>(); }},
        {"OnPointerClick on Button",
         [this] {
             Box("Button", {0, 0, 200, 200})->AddComponent<ThrowsOnClick>();
             // Both events are only queued here and are handled once frames run. The point (100,
             // 100) lies inside the 200 x 200 box, so press and release land on the same node and
             // make a click.
             Press({100, 100});
             Release({100, 100});
         }},
        {"a frame hook", [this] { engine().AddFrameHook(FramePhase::LateUpdate, Throw); }},
        {"a posted task", [this] { engine().Post(Throw); }},
        {"an application listener",
         [this] {
             engine().AddApplicationListener([](ApplicationEvent) { Throw(); });
             engine().SimulateApplicationEvent(ApplicationEvent::FocusLost);
         }},
        {"a tween's OnComplete",
         [this] {
             // At 0.01 s the tween is shorter than one virtual frame of 1/60 s, so it completes
             // well within the three frames run below.
             DOMove(Root()->CreateChild("Mover"), {10, 10}, 0.01)->OnComplete(Throw);
         }},
        {"a routine's wait condition",
         [this] { engine().Routines().Start(WaitsOnABrokenCondition()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        auto host = std::make_unique<FakeHost>();
        // Taken before the move, which leaves `host` null.
        host_ = host.get();
        engine_ = std::make_unique<Engine>(std::move(host), nullptr, EngineOptions{}, true);
        // Opened before arrange, so that errors raised while arranging are taken too.
        ExpectCaughtErrors expected;
        c.arrange();
        engine().RunFrames(3);
        // At least one, not exactly one: a component that throws in Update does so again in later
        // frames, so only the first error is compared.
        ASSERT_GE(expected.Count(), 1u);
        const CaughtError first = expected.Errors().front();
        EXPECT_EQ(first.where, c.where);
        EXPECT_EQ(first.what, "broke");
        EXPECT_TRUE(log_.Contains(first.Text()));
        EXPECT_EQ(engine().GetTime().frameCount, 3);  // every frame ran to its end
        // Destroyed while `expected` is still open, so whatever teardown might record goes to this
        // case's scope.
        engine_.reset();
    }
}

TEST(CaughtErrorRecord, KeepsErrorsOnlyWhenStrictAndCountsWhatItCannotKeep) {
    CaughtErrorRecord playersBuild(false);
    playersBuild.Add({"Update of Spinner on Box", "broke"});
    EXPECT_TRUE(playersBuild.Empty());
    EXPECT_TRUE(playersBuild.Take().empty());

    CaughtErrorRecord strict(true);
    // Three more than the record keeps. The earliest are the ones kept, and the surplus becomes
    // one closing entry with its count, so Take() returns kKept + 1 errors. Taking also empties
    // the record.
    for (size_t i = 0; i < CaughtErrorRecord::kKept + 3; ++i) {
        strict.Add({"Update of Spinner on Box", "frame " + std::to_string(i)});
    }
    const std::vector<CaughtError> taken = strict.Take();
    ASSERT_EQ(taken.size(), CaughtErrorRecord::kKept + 1);
    EXPECT_EQ(taken.front().Text(), "exception in Update of Spinner on Box: frame 0");
    EXPECT_EQ(taken.back().Text(), "exception in later frames: 3 more, not kept");
    EXPECT_TRUE(strict.Empty());
    EXPECT_TRUE(strict.Take().empty());
}

TEST(ExpectCaughtErrors, TheInnermostScopeTakesTheErrorsAndNoneReachTheRecord) {
    ExpectCaughtErrors outer;
    {
        ExpectCaughtErrors inner;
        RecordCaughtError({"a frame hook", "inner"});
        EXPECT_TRUE(inner.Contains("exception in a frame hook: inner"));
        EXPECT_EQ(outer.Count(), 0u);
    }
    // With the inner scope closed, the outer one takes errors again. An empty `what` leaves the
    // colon out of the text.
    RecordCaughtError({"a posted task", ""});
    ASSERT_EQ(outer.Count(), 1u);
    EXPECT_EQ(outer.Errors().front().Text(), "exception in a posted task");
    EXPECT_FALSE(HasCaughtErrors());
}

TEST(CaughtErrors, OutsideAScopeAStrictBuildKeepsThemForTheTestMain) {
    RecordCaughtError({"OnPointerDown on Button", "taken back"});
    const std::vector<CaughtError> taken = TakeCaughtErrors();  // so this test itself passes
    // The same test holds in both builds: one error to take back when strict, none otherwise.
    ASSERT_EQ(taken.size(), StrictErrors() ? 1u : 0u);
    if (StrictErrors()) {
        EXPECT_EQ(taken.front().what, "taken back");
    }
    EXPECT_FALSE(HasCaughtErrors());
}

}  // namespace
}  // namespace platform::testing
