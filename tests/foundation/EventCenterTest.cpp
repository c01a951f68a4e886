/*
 * Checks a static event table that maps an event to a chain of callbacks of one kind, the kind
 * being the list of argument types. Listeners write to a shared journal, so the tests can compare
 * which ones ran, in what order and with which arguments. They cover matching on removal, the
 * errors for mixed kinds, and changes, nesting and exceptions during a broadcast. The table is
 * held by the engine and would carry over between tests, so it is cleared around each one.
 */
#include "foundation/events/EventCenter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestEngine.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"

namespace foundation {
namespace {

// A listener object whose calls are recorded in one shared journal, so order across listeners
// is visible.
struct Recorder {
    std::string name;
    // Not owned: the journal must outlive the recorder, and several recorders point to the same
    // one.
    std::vector<std::string>* journal;
    void OnNone() { journal->push_back(name); }
    void OnInt(int v) { journal->push_back(name + ":" + std::to_string(v)); }
    // The numbers are joined without separators: 1, 2, 3 gives "a:123", and 10, 0, 0 gives
    // "a:1000".
    void OnState(int mark, int row, int col) {
        journal->push_back(name + ":" + std::to_string(mark) + std::to_string(row) +
                           std::to_string(col));
    }
    // Has the same kind as OnNone, so removing one of the two can be told apart from removing by
    // target alone.
    void OnOtherNone() { journal->push_back(name + "-other"); }
};

class EventCenterTest : public ::testing::Test {
  protected:
    // The engine is a member and exists before SetUp runs, and it is destroyed only after
    // TearDown, so both calls find the table in place.
    void SetUp() override { EventCenter::Clear(); }
    void TearDown() override { EventCenter::Clear(); }
    std::unique_ptr<platform::Engine> engine_ = testing::MakeEngine();  // holds the table
    std::vector<std::string> journal;
};

TEST_F(EventCenterTest, BroadcastWithoutListenersDoesNothing) {
    EXPECT_NO_THROW(EventCenter::Broadcast(EventDefine::HintOn));
    // Without a chain there is no kind to compare with, so arguments that would not fit the event
    // raise nothing.
    EXPECT_NO_THROW(EventCenter::Broadcast(EventDefine::BlockState, 1));
}

TEST_F(EventCenterTest, ListenersRunInRegistrationOrderWithArguments) {
    Recorder a{"a", &journal}, b{"b", &journal};
    EventCenter::AddListener(EventDefine::BlockState, &a, &Recorder::OnState);
    EventCenter::AddListener(EventDefine::BlockState, &b, &Recorder::OnState);
    EventCenter::Broadcast(EventDefine::BlockState, 1, 2, 3);
    EXPECT_THAT(journal, ::testing::ElementsAre("a:123", "b:123"));
}

TEST_F(EventCenterTest, RemovalIsByTargetAndFunction) {
    Recorder a{"a", &journal}, b{"b", &journal};
    EventCenter::AddListener(EventDefine::HintOn, &a, &Recorder::OnNone);
    EventCenter::AddListener(EventDefine::HintOn, &a, &Recorder::OnOtherNone);
    EventCenter::AddListener(EventDefine::HintOn, &b, &Recorder::OnNone);
    // Only the pair of `a` and OnNone goes. The same target with another function stays, and so
    // does the same function on another target.
    EventCenter::RemoveListener(EventDefine::HintOn, &a, &Recorder::OnNone);
    EventCenter::Broadcast(EventDefine::HintOn);
    EXPECT_THAT(journal, ::testing::ElementsAre("a-other", "b"));
}

TEST_F(EventCenterTest, TwiceRegisteredIsCalledTwiceAndOneRemovalLeavesOne) {
    Recorder a{"a", &journal};
    EventCenter::AddListener(EventDefine::TouchWrong, &a, &Recorder::OnInt);
    EventCenter::AddListener(EventDefine::TouchWrong, &a, &Recorder::OnInt);
    EventCenter::Broadcast(EventDefine::TouchWrong, -1);
    EXPECT_EQ(journal.size(), 2u);
    EventCenter::RemoveListener(EventDefine::TouchWrong, &a, &Recorder::OnInt);
    journal.clear();
    EventCenter::Broadcast(EventDefine::TouchWrong, -1);
    EXPECT_THAT(journal, ::testing::ElementsAre("a:-1"));
}

TEST_F(EventCenterTest, RemovingTheLastListenerDropsTheKey) {
    Recorder a{"a", &journal};
    EventCenter::AddListener(EventDefine::HintOn, &a, &Recorder::OnNone);
    EventCenter::RemoveListener(EventDefine::HintOn, &a, &Recorder::OnNone);
    EXPECT_FALSE(EventCenter::HasListeners(EventDefine::HintOn));
    // With the key gone, a broadcast of any kind is silent, and the event takes a new kind.
    EXPECT_NO_THROW(EventCenter::Broadcast(EventDefine::HintOn, 5));
    // HintOn had listeners without arguments before. A kind belongs to the chain, not to the
    // event, so once the chain is gone a listener taking an int is accepted.
    EXPECT_NO_THROW(EventCenter::AddListener(EventDefine::HintOn, &a, &Recorder::OnInt));
    EXPECT_TRUE(journal.empty());
}

TEST_F(EventCenterTest, KindMismatchesRaiseTheirMessagesAndKeepTheChain) {
    Recorder a{"a", &journal};
    EventCenter::AddListener(EventDefine::BlockState, &a, &Recorder::OnState);

    try {
        EventCenter::AddListener(EventDefine::BlockState, &a, &Recorder::OnInt);
        FAIL() << "adding another kind must raise";
    } catch (const EventCenterError& e) {
        EXPECT_STREQ(e.what(),
                     "尝试为事件BlockState添加不同类型的委托，当前事件所对应的委托是"
                     "CallBack<int, int, int>，要添加的委托类型为CallBack<int>");
    }
    try {
        EventCenter::Broadcast(EventDefine::BlockState, 1);
        FAIL() << "broadcasting another kind must raise";
    } catch (const EventCenterError& e) {
        EXPECT_STREQ(e.what(), "广播事件错误：事件BlockState对应委托具有不同的类型");
    }
    try {
        EventCenter::RemoveListener(EventDefine::BlockState, &a, &Recorder::OnNone);
        FAIL() << "removing another kind must raise";
    } catch (const EventCenterError& e) {
        EXPECT_STREQ(e.what(),
                     "移除监听错误：尝试为事件BlockState移除不同类型的委托，当前委托类型为"
                     "CallBack<int, int, int>，要移除的委托类型为CallBack");
    }
    try {
        // HintOn has no chain in this test. Removal from an event without listeners raises, while
        // a broadcast to one is silent, so a caller must not remove twice.
        EventCenter::RemoveListener(EventDefine::HintOn, &a, &Recorder::OnNone);
        FAIL() << "removing from an unknown event must raise";
    } catch (const EventCenterError& e) {
        EXPECT_STREQ(e.what(), "移除监听错误：没有事件码HintOn");
    }

    // After four refused calls the chain still holds exactly its one listener, which is called
    // once.
    EventCenter::Broadcast(EventDefine::BlockState, 10, 0, 0);
    EXPECT_THAT(journal, ::testing::ElementsAre("a:1000"));
}

TEST_F(EventCenterTest, ListenersChangedDuringABroadcastTakeEffectNextTime) {
    Recorder late{"late", &journal};
    // Declared before it is assigned, because the lambda captures it by reference to remove
    // itself.
    CallBack<> self;
    self = CallBack<>::FromCallable([&] {
        journal.push_back("self");
        EventCenter::RemoveListener(EventDefine::Tutorial_2, self);
        EventCenter::AddListener(EventDefine::Tutorial_2, &late, &Recorder::OnNone);
    });
    EventCenter::AddListener(EventDefine::Tutorial_2, self);

    // The broadcast walks the chain as it was at the start, so "late", added by the running
    // listener, is not called in this round. In the next round "self" is gone and "late" runs
    // alone.
    EventCenter::Broadcast(EventDefine::Tutorial_2);
    EXPECT_THAT(journal, ::testing::ElementsAre("self"));
    journal.clear();
    EventCenter::Broadcast(EventDefine::Tutorial_2);
    EXPECT_THAT(journal, ::testing::ElementsAre("late"));
}

TEST_F(EventCenterTest, NestedBroadcastCompletesFirstAndErrorsStopTheChain) {
    Recorder a{"a", &journal};
    EventCenter::AddListener(EventDefine::Tutorial_1, CallBack<int>::FromCallable([&](int row) {
                                 journal.push_back("outer" + std::to_string(row));
                                 // The condition ends the recursion: only row 0 broadcasts again.
                                 // The inner round runs through both listeners (outer1, a:1)
                                 // before the outer one reaches its second (a:0).
                                 if (row == 0) EventCenter::Broadcast(EventDefine::Tutorial_1, 1);
                             }));
    EventCenter::AddListener(EventDefine::Tutorial_1, &a, &Recorder::OnInt);
    EventCenter::Broadcast(EventDefine::Tutorial_1, 0);
    EXPECT_THAT(journal, ::testing::ElementsAre("outer0", "outer1", "a:1", "a:0"));

    journal.clear();
    EventCenter::Clear();
    EventCenter::AddListener(EventDefine::HintOn,
                             CallBack<>::FromCallable([] { throw std::runtime_error("boom"); }));
    EventCenter::AddListener(EventDefine::HintOn, &a, &Recorder::OnNone);
    // The exception passes through Broadcast to the caller, and the listener registered after the
    // throwing one is not reached.
    EXPECT_THROW(EventCenter::Broadcast(EventDefine::HintOn), std::runtime_error);
    EXPECT_TRUE(journal.empty());
}

TEST_F(EventCenterTest, ReferenceArgumentsNeedTheirKindNamed) {
    struct Record {
        int lives = 3;
    } record;
    int seen = 0;
    EventCenter::AddListener(
        EventDefine::RestartGame,
        CallBack<const Record&>::FromCallable([&](const Record& r) { seen = r.lives; }));
    // The kind is given explicitly. Left to deduction, as in the last line, it does not come out
    // as a const reference, and the call raises as a mismatch.
    EventCenter::Broadcast<const Record&>(EventDefine::RestartGame, record);
    EXPECT_EQ(seen, 3);
    EXPECT_THROW(EventCenter::Broadcast(EventDefine::RestartGame, record), EventCenterError);
}

}  // namespace
}  // namespace foundation

namespace foundation {
namespace {

// A component lives as long as its node, so destroying the node ends a listener that is still
// registered.
class CellView : public platform::Component {
  public:
    void OnHint() { ++hints; }
    int hints = 0;
};

TEST(EventCenterLifetimeTest, AListenerDestroyedWithoutRemovalIsNotCalled) {
    EventCenter::Clear();
    auto engine = testing::MakeEngine();
    auto* kept = engine->Root()->CreateChild("kept")->AddComponent<CellView>();
    auto* gone = engine->Root()->CreateChild("gone")->AddComponent<CellView>();
    // The one to be destroyed is registered first, so the broadcast meets the dead entry before
    // the live one and has to pass over it to reach `kept`.
    EventCenter::AddListener(EventDefine::HintOn, gone, &CellView::OnHint);
    EventCenter::AddListener(EventDefine::HintOn, kept, &CellView::OnHint);
    // From here on `gone` must not be used; only its entry in the table is left, since nobody
    // called RemoveListener.
    gone->GetNode()->Destroy();
    engine->RunFrame();
    EventCenter::Broadcast(EventDefine::HintOn);
    EXPECT_EQ(kept->hints, 1);
    EventCenter::Clear();
}

}  // namespace
}  // namespace foundation
