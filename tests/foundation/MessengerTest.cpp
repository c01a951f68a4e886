/*
 * Checks how messages keyed by an id travel from a broadcast to their listeners. Broadcast and
 * BroadcastAsync only queue a message, which is delivered by Messenger::Update or by a frame of an
 * engine that carries the helper node, while BroadcastSync calls the listeners at once. Listeners
 * made by Record write into one journal, so a test can compare both what arrived and in which
 * order. The listener tables are shared by every caller of Messenger, so each test starts and ends
 * with a Reset.
 */
#include "foundation/events/GlobalMessenger.h"
#include "foundation/events/Messenger.h"
#include "foundation/events/MessengerHelper.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "TestEngine.h"
#include "platform/engine/Node.h"

namespace foundation {
namespace {

class MessengerTest : public ::testing::Test {
  protected:
    // Runs after engine_ is built, and TearDown runs before engine_ is destroyed, so both resets
    // find an engine in place.
    void SetUp() override { Messenger::Reset(); }
    void TearDown() override { Messenger::Reset(); }
    std::unique_ptr<platform::Engine> engine_ = testing::MakeEngine();  // holds the tables

    // The listener appends its name and the number, so "a" receiving 2 leaves "a2" and receiving
    // -1 leaves "a-1". It captures the fixture by pointer and must not be called after the test
    // ends.
    Callback<int> Record(const std::string& name) {
        return Callback<int>::FromCallable(
            [this, name](int v) { journal.push_back(name + std::to_string(v)); });
    }
    std::vector<std::string> journal;
};

// Both queueing calls feed the same queue, so 1 arrives before 2. The second Update adds nothing
// because the first one used the batch up.
TEST_F(MessengerTest, QueuedMessagesArriveNextUpdateInOrder) {
    Messenger::AddListener(5u, Record("a"));
    Messenger::Broadcast(5u, 1);
    Messenger::BroadcastAsync(5u, 2);
    EXPECT_TRUE(journal.empty());
    Messenger::Update();
    EXPECT_THAT(journal, ::testing::ElementsAre("a1", "a2"));
    Messenger::Update();
    EXPECT_EQ(journal.size(), 2u);
}

TEST_F(MessengerTest, SyncDeliversAtOnceAndIgnoresIdsWithoutListenersOrOfAnotherKind) {
    Messenger::AddListener(MessageId::TouchWrong, Record("a"));
    Messenger::BroadcastSync(MessageId::TouchWrong, -1);
    EXPECT_THAT(journal, ::testing::ElementsAre("a-1"));
    // A mismatch is ignored, not raised as an error: id 9 has no listener, and two ints do not fit
    // a Callback<int>.
    EXPECT_NO_THROW(Messenger::BroadcastSync(9u, 1));
    EXPECT_NO_THROW(Messenger::BroadcastSync(MessageId::TouchWrong, 1, 2));
    Messenger::Broadcast(MessageId::TouchWrong, std::string("x"));
    // The string message is turned away when it is broadcast, so it never takes a place in the
    // queue.
    EXPECT_EQ(Messenger::QueuedCount(), 0u);
    EXPECT_EQ(journal.size(), 1u);
}

TEST_F(MessengerTest, RemovingTheOnlyListenerBeforeUpdateDropsTheQueuedMessage) {
    // Kept in a variable because RemoveListener has to be given the same callback that was added.
    auto a = Record("a");
    Messenger::AddListener(5u, a);
    Messenger::Broadcast(5u, 1);
    Messenger::RemoveListener(5u, a);
    EXPECT_EQ(Messenger::QueuedCount(), 0u);
    Messenger::Update();
    EXPECT_TRUE(journal.empty());
}

// The message keeps the listeners a and b it found when broadcast: removing b does not spare it,
// and c comes too late. Listener a stays registered throughout, so the message is not dropped as
// it is when the last listener goes.
TEST_F(MessengerTest, QueuedMessageCallsTheChainCapturedAtBroadcast) {
    auto a = Record("a"), b = Record("b");
    Messenger::AddListener(5u, a);
    Messenger::AddListener(5u, b);
    Messenger::Broadcast(5u, 1);
    Messenger::RemoveListener(5u, b);
    Messenger::AddListener(5u, Record("c"));
    Messenger::Update();
    EXPECT_THAT(journal, ::testing::ElementsAre("a1", "b1"));
}

TEST_F(MessengerTest, MessagesQueuedByListenersWaitForTheNextFrame) {
    Messenger::AddListener(5u, Callback<int>::FromCallable([this](int v) {
                               journal.push_back(std::to_string(v));
                               // Queues from inside Update. Delivering this in the same pass would
                               // give "1", "2", "3" after one Update; instead each value needs an
                               // Update of its own, and 3 ends the series.
                               if (v < 3) Messenger::Broadcast(5u, v + 1);
                           }));
    Messenger::Broadcast(5u, 1);
    Messenger::Update();
    EXPECT_THAT(journal, ::testing::ElementsAre("1"));
    Messenger::Update();
    Messenger::Update();
    EXPECT_THAT(journal, ::testing::ElementsAre("1", "2", "3"));
}

TEST_F(MessengerTest, PermanentIdsSurviveCleanup) {
    Messenger::AddListener(5u, Record("keep"));
    Messenger::AddListener(6u, Record("gone"));
    Messenger::MarkAsPermanent(5u);
    // Id 6 is not permanent, so Cleanup has to discard this waiting message together with its
    // listener.
    Messenger::Broadcast(6u, 1);
    Messenger::Cleanup();
    EXPECT_EQ(Messenger::QueuedCount(), 0u);
    EXPECT_FALSE(Messenger::HasListeners(6u));
    Messenger::BroadcastSync(5u, 1);
    Messenger::BroadcastSync(6u, 1);
    EXPECT_THAT(journal, ::testing::ElementsAre("keep1"));
}

TEST_F(MessengerTest, SignatureChecksRaiseListenerErrors) {
    Messenger::AddListener(5u, Record("a"));
    try {
        Messenger::AddListener(5u, Callback<>::FromCallable([] {}));
        // Reached only if the mismatched add did not throw; it then fails and leaves the test.
        FAIL();
    } catch (const ListenerException& e) {
        EXPECT_STREQ(e.what(),
                     "Attempting to add listener with inconsistent signature for event type 5. "
                     "Current listeners have type Callback<int> and listener being added has "
                     "type Callback");
    }
    try {
        Messenger::RemoveListener(5u, Callback<int, int>());
        FAIL();
    } catch (const ListenerException& e) {
        EXPECT_STREQ(e.what(),
                     "Attempting to remove listener with inconsistent signature for event type "
                     "5. Current listeners have type Callback<int> and listener being removed "
                     "has type Callback<int, int>");
    }
    // With no listeners under the id there is no signature to compare, so the removal passes
    // quietly.
    EXPECT_NO_THROW(Messenger::RemoveListener(77u, Callback<>()));
    // The refused add and the refused removal left the first listener as it was.
    Messenger::BroadcastSync(5u, 4);
    EXPECT_THAT(journal, ::testing::ElementsAre("a4"));
}

TEST_F(MessengerTest, AListenerErrorDoesNotRedeliverTheBatch) {
    Messenger::AddListener(5u, Callback<int>::FromCallable([](int v) {
                               if (v == 1) throw std::runtime_error("listener failed");
                           }));
    Messenger::AddListener(6u, Record("b"));
    Messenger::Broadcast(5u, 1);
    Messenger::Broadcast(6u, 2);
    // The error leaves Update only after the rest of the batch was delivered: "b2" is in the
    // journal although the listener called before it threw.
    EXPECT_THROW(Messenger::Update(), std::runtime_error);
    EXPECT_THAT(journal, ::testing::ElementsAre("b2"));
    EXPECT_NO_THROW(Messenger::Update());
    EXPECT_EQ(journal.size(), 1u);
}

// The engine made here is a second one beside the fixture's, and it is created before the
// listeners are added so that the helper node is installed in its scene.
TEST_F(MessengerTest, TheHelperDeliversEachFrameAndCleansUpWithItsScene) {
    auto engine = testing::MakeEngine();
    Messenger::AddListener(5u, Record("a"));
    Messenger::AddListener(6u, Record("p"));
    Messenger::MarkAsPermanent(6u);
    platform::Node* helper = engine->Find(MessengerHelper::kNodeName);
    ASSERT_NE(helper, nullptr);

    Messenger::Broadcast(5u, 1);
    engine->RunFrame();
    EXPECT_THAT(journal, ::testing::ElementsAre("a1"));

    // Unloading the scene disables the helper: non-permanent listeners are forgotten.
    engine->ClearScene();
    engine->RunFrame();
    EXPECT_FALSE(Messenger::HasListeners(5u));
    EXPECT_TRUE(Messenger::HasListeners(6u));
    // The next use installs a new driver.
    Messenger::Broadcast(6u, 2);
    // The broadcast alone brings the helper back, without a new AddListener, and the next frame
    // then delivers 2 to the permanent listener.
    EXPECT_NE(engine->Find(MessengerHelper::kNodeName), nullptr);
    engine->RunFrame();
    EXPECT_THAT(journal, ::testing::ElementsAre("a1", "p2"));
}

TEST_F(MessengerTest, GlobalMessengerWrapsUntypedListeners) {
    auto& global = GlobalMessenger::Instance();
    std::string got;
    // The returned wrapper is what Messenger stores, so it is needed later to remove the listener.
    // The any_cast types must match the sent ones exactly, which is why the broadcast passes a
    // std::string and not a literal.
    auto wrapper = global.AddListener2(3u, MsgCallback2::FromCallable([&](std::any a, std::any b) {
                                           got = std::any_cast<std::string>(a) +
                                                 std::to_string(std::any_cast<int>(b));
                                       }));
    global.Broadcast(3u, std::string("x"), 7);
    Messenger::Update();
    EXPECT_EQ(got, "x7");

    // An unset callback is wrapped too and simply does nothing.
    global.AddListener1(4u, MsgCallback1());
    EXPECT_NO_THROW(global.BroadcastSync(4u, 1));
    Messenger::RemoveListener(3u, wrapper);
    EXPECT_FALSE(Messenger::HasListeners(3u));
}

}  // namespace
}  // namespace foundation
