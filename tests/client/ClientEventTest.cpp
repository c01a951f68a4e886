/*
 * Tests numbered event handles, the listener lists behind them and the path between the two. A
 * handle passes Register, Remove and Trigger on to whichever client exists at that moment, so it
 * outlives clients and does nothing without one. The lists keep registration order, accept the
 * same listener twice and stop at a listener that throws.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "../foundation/TestEngine.h"
#include "FakeShell.h"
#include "client/Client.h"
#include "client/EventManager.h"
#include "client/EventModule.h"
#include "platform/engine/Log.h"

namespace client {
namespace {

// Each test case runs in a process of its own, so this first use numbers the handles.
TEST(EventManagerHandles, SixHandlesNumberedOneToSixInOrder) {
    const auto& h = EventManager::Get();
    EXPECT_EQ(h.deletePractise.ID, 1);
    EXPECT_EQ(h.ResetStatistics.ID, 2);
    EXPECT_EQ(h.DailyFnish.ID, 3);
    EXPECT_EQ(h.DailyQuick.ID, 4);
    EXPECT_EQ(h.StaticsUpdate.ID, 5);
    EXPECT_EQ(h.HomePage.ID, 6);
    // Numbers are handed out at construction, so the first handle made after the six gets 7.
    ClientEvent later;
    EXPECT_EQ(later.ID, 7);
}

// Each method leaves its own number, so the vector shows both who was called and in which order.
// Raise leaves none.
struct Recorder {
    std::vector<int> calls;
    void First(int32_t, const EventArgs&) { calls.push_back(1); }
    void Second(int32_t, const EventArgs&) { calls.push_back(2); }
    void Raise(int32_t, const EventArgs&) { throw std::runtime_error("listener broke"); }
};

TEST(EventModuleChains, OrderErrorsAndRemoval) {
    platform::LogCapture log;
    log.SetEcho(false);
    EventModule events;
    Recorder r;
    const ClientListener first(&r, &Recorder::First);
    const ClientListener second(&r, &Recorder::Second);
    const ClientListener raise(&r, &Recorder::Raise);

    events.Register(5, first);
    events.Register(5, second);
    events.Register(5, first);
    events.Trigger(5, {});
    EXPECT_EQ(r.calls, (std::vector<int>{1, 2, 1}));

    r.calls.clear();
    // The later of the two equal entries is removed: first, second, first becomes 1, 2. Removing
    // the earlier one would give 2, 1.
    events.Remove(5, first);  // one of the two goes
    events.Trigger(5, {});
    EXPECT_EQ(r.calls, (std::vector<int>{1, 2}));

    r.calls.clear();
    events.RemoveAll(5);
    events.Register(5, raise);
    events.Register(5, first);
    EXPECT_NO_THROW(events.Trigger(5, {}));
    EXPECT_TRUE(r.calls.empty());  // listeners after the failing one are skipped
    EXPECT_TRUE(log.Contains("listener broke"));

    events.RemoveAll();
    EXPECT_EQ(events.ListenerCount(5), 0u);
}

TEST(ClientEventHandles, ForwardToTheCurrentClientAndDoNothingWithout) {
    auto engine = foundation::testing::MakeEngine();
    platform::LogCapture log;
    log.SetEcho(false);
    const ClientEvent handle;
    Recorder r;
    const ClientListener first(&r, &Recorder::First);
    handle.Register(first);  // no client yet: nothing
    handle.Trigger();
    EXPECT_TRUE(r.calls.empty());

    testing::FakeShell shell;
    Client::Create(shell)->Init([] {});
    // Startup completes only when the shell's answer is delivered in a frame.
    engine->RunFrame();
    ASSERT_TRUE(Client::IsInited());
    handle.Register(first);
    handle.Register(first);
    handle.Trigger();
    EXPECT_EQ(r.calls.size(), 2u);
    handle.Remove(first);
    handle.Trigger();
    // Two calls from the double registration plus one from the entry that is left make three.
    EXPECT_EQ(r.calls.size(), 3u);
    Client::Destroy();
    handle.Trigger();
    EXPECT_EQ(r.calls.size(), 3u);
}

}  // namespace
}  // namespace client
