/*
 * Checks state machines and the manager that creates, updates and destroys them. States write
 * their life-cycle calls to a journal in the machine's owner, reached through a plain pointer, so
 * a test can compare the whole sequence from creation to shutdown. Errors are checked by their
 * exact messages, taken from the exception by one helper. The other tests cover event delivery,
 * the keys under which machines are kept, machines destroyed during an update, and named data.
 */
#include "foundation/fsm/FsmManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace foundation {
namespace {

struct Hero {
    std::vector<std::string> journal;
};
// A second owner type, needed for a state that can never belong to a machine of Hero.
struct Monster {};

template <const char* Tag>
class Journaled : public FsmState<Hero> {
  protected:
    void OnInit(Fsm<Hero>& fsm) override {
        fsm.Owner()->journal.push_back(std::string(Tag) + ".init");
    }
    void OnEnter(Fsm<Hero>& fsm) override {
        fsm.Owner()->journal.push_back(std::string(Tag) + ".enter");
    }
    void OnLeave(Fsm<Hero>& fsm, bool shutdown) override {
        fsm.Owner()->journal.push_back(std::string(Tag) +
                                       (shutdown ? ".leave(shutdown)" : ".leave"));
    }
    void OnDestroy(Fsm<Hero>& fsm) override {
        fsm.Owner()->journal.push_back(std::string(Tag) + ".destroy");
        // The base version still runs, so what it does at the end of a state is not lost by
        // overriding it.
        FsmState<Hero>::OnDestroy(fsm);
    }
};

// Named arrays are needed because a string literal cannot be a template argument.
constexpr char kIdle[] = "Idle";
constexpr char kRunning[] = "Run";

class Running;

class Idle : public Journaled<kIdle> {
  public:
    int events = 0;

  protected:
    void OnInit(Fsm<Hero>& fsm) override {
        // The inherited version writes the journal entry, so leaving it out would drop
        // "Idle.init". Subscribing here means the handler is in place from creation, before the
        // machine starts.
        Journaled<kIdle>::OnInit(fsm);
        SubscribeEvent(7, FsmEventHandler<Hero>(this, &Idle::OnSeven));
    }
    void OnUpdate(Fsm<Hero>& fsm, float, float) override {
        // The time counts from entering the state. With steps of 0.6 it is 0.6 after the first
        // update and 1.2 after the second, which triggers the change.
        if (fsm.CurrentStateTime() >= 1.0f) ChangeState<Running>(fsm);
    }

  private:
    void OnSeven(Fsm<Hero>& fsm, const std::any&, const std::any& userData) {
        ++events;
        // The data is optional, but when given it must be a std::string: any_cast throws for any
        // other type, a plain string literal included.
        if (userData.has_value())
            fsm.Owner()->journal.push_back(std::any_cast<std::string>(userData));
    }
};

class Running : public Journaled<kRunning> {};
// Belongs to the right owner type but is never put into a machine, so starting it fails as
// missing. MonsterState fails earlier, as the wrong type.
class Unused : public FsmState<Hero> {};
class MonsterState : public FsmState<Monster> {};

Fsm<Hero>::StateList HeroStates() {
    // Makes new state objects on each call, so no two machines share one. Their order in the list
    // is also the order of the init and destroy calls.
    return {std::make_shared<Idle>(), std::make_shared<Running>()};
}

std::string MessageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const BrambleException& e) {
        // Only this exception type is turned into text; others pass through and fail the test. An
        // action that raises nothing gives "(no error)", which matches no expected message.
        return e.what();
    }
    return "(no error)";
}

TEST(FsmTest, LifecycleFromCreationToShutdown) {
    Hero hero;
    FsmManager manager;
    // Creation already runs OnInit for each state, but none is entered until Start.
    auto fsm = manager.CreateFsm(&hero, HeroStates());
    EXPECT_FALSE(fsm->IsRunning());
    EXPECT_EQ(fsm->CurrentStateName(), std::nullopt);

    fsm->Start<Idle>();
    manager.OnUpdate(0.6f, 0.6f);
    EXPECT_FLOAT_EQ(fsm->CurrentStateTime(), 0.6f);
    manager.OnUpdate(0.6f, 0.6f);  // the idle state moves on after a second in it
    EXPECT_EQ(fsm->CurrentStateName(), TypeFullName(typeid(Running)));
    EXPECT_FLOAT_EQ(fsm->CurrentStateTime(), 0.0f);

    fsm->ChangeState<Running>();  // changing to the current state leaves and enters again
    manager.Shutdown();
    // The handle kept by the caller can still be asked about its state after the manager has let
    // the machine go.
    EXPECT_TRUE(fsm->IsDestroyed());
    EXPECT_EQ(manager.Count(), 0);
    EXPECT_THAT(hero.journal,
                ::testing::ElementsAre("Idle.init", "Run.init", "Idle.enter", "Idle.leave",
                                       "Run.enter", "Run.leave", "Run.enter", "Run.leave(shutdown)",
                                       "Idle.destroy", "Run.destroy"));
}

TEST(FsmTest, EventsReachOnlyTheCurrentState) {
    Hero hero;
    FsmManager manager;
    auto fsm = manager.CreateFsm(&hero, HeroStates());
    auto* idle = fsm->GetState<Idle>();
    ASSERT_NE(idle, nullptr);
    // A machine that has not started has no current state to receive the event, and that raises,
    // while an event without subscribers is ignored.
    EXPECT_EQ(MessageOf([&] { fsm->FireEvent({}, 7); }), "Current state is invalid.");

    fsm->Start<Idle>();
    fsm->FireEvent({}, 7, std::string("payload"));
    fsm->FireEvent({}, 99);  // nobody subscribed: nothing happens
    fsm->ChangeState<Running>();
    fsm->FireEvent({}, 7);
    // The second event 7 came while Running was current. Idle's subscription still exists but is
    // not consulted, so the count stays at 1.
    EXPECT_EQ(idle->events, 1);
    EXPECT_EQ(hero.journal.back(), "Run.enter");
    EXPECT_THAT(hero.journal, ::testing::Contains("payload"));
}

TEST(FsmTest, PreconditionMessages) {
    Hero hero;
    FsmManager manager;
    const std::string heroName = TypeFullName(typeid(Hero));
    // Holds Idle alone, so Running is a valid state type that this machine does not have.
    auto fsm = manager.CreateFsm(std::string("x"), &hero, {std::make_shared<Idle>()});

    struct Case {
        std::function<void()> action;
        std::string message;
    };
    std::vector<Case> cases = {
        {[&] { manager.CreateFsm<Hero>("x", &hero, HeroStates()); },
         "Already exist FSM '" + heroName + ".x'."},
        {[&] { manager.CreateFsm<Hero>(nullptr, HeroStates()); }, "FSM owner is invalid."},
        {[&] { manager.CreateFsm<Hero>(&hero, {}); }, "FSM states is invalid."},
        {[&] {
             // One null among valid states is enough to refuse the list.
             manager.CreateFsm<Hero>(&hero, {std::make_shared<Idle>(), nullptr});
         },
         "FSM states is invalid."},
        {[&] {
             // States are told apart by type within a machine, so two separate objects of the same
             // class clash.
             manager.CreateFsm<Hero>(&hero,
                                     {std::make_shared<Running>(), std::make_shared<Running>()});
         },
         "FSM '" + heroName + "' state '" + TypeFullName(typeid(Running)) + "' is already exist."},
        {[&] { fsm->ChangeState<Running>(); }, "Current state is invalid."},
        {[&] { fsm->Start(StateType{}); }, "State type is invalid."},
        {[&] { fsm->Start<MonsterState>(); },
         "State type '" + TypeFullName(typeid(MonsterState)) + "' is invalid."},
        {[&] { fsm->Start(StateType::Of<int>()); }, "State type 'int' is invalid."},
        {[&] { fsm->Start<Unused>(); }, "FSM '" + heroName + ".x' can not start state '" +
                                            TypeFullName(typeid(Unused)) + "' which is not exist."},
        {[&] { fsm->HasData(""); }, "Data name is invalid."},
        {[&] { manager.HasFsm(nullptr); }, "Owner type is invalid."},
        {[&] { manager.DestroyFsm(static_cast<FsmBase*>(nullptr)); }, "FSM is invalid."},
        {[&] { Utility::Text::GetFullName(nullptr, "x"); }, "Type is invalid."},
    };
    for (const auto& c : cases) EXPECT_EQ(MessageOf(c.action), c.message);

    // The machine starts only now, because the table above needs it stopped. The same
    // ChangeState<Running> complained there about the current state, which is checked first; here
    // it gets as far as the missing state.
    fsm->Start<Idle>();
    EXPECT_EQ(MessageOf([&] { fsm->Start<Idle>(); }), "FSM is running, can not start again.");
    EXPECT_EQ(MessageOf([&] { fsm->ChangeState<Running>(); }),
              "FSM '" + heroName + ".x' can not change state to '" + TypeFullName(typeid(Running)) +
                  "' which is not exist.");
    // Nothing above changed the machine.
    EXPECT_EQ(fsm->CurrentStateName(), TypeFullName(typeid(Idle)));
    // The refused CreateFsm calls left nothing behind: only the machine named "x" is registered.
    EXPECT_EQ(manager.Count(), 1);
}

TEST(FsmTest, AnEmptyEventHandlerIsRefused) {
    class Careless : public FsmState<Hero> {
      protected:
        // OnInit runs inside CreateFsm, so the error raised here comes out of that call.
        void OnInit(Fsm<Hero>&) override { SubscribeEvent(1, FsmEventHandler<Hero>()); }
    };
    Hero hero;
    FsmManager manager;
    EXPECT_EQ(MessageOf([&] { manager.CreateFsm(&hero, {std::make_shared<Careless>()}); }),
              "Event handler is invalid.");
}

TEST(FsmTest, NamedAndUnnamedMachinesLiveUnderTwoKeys) {
    Hero a, b;
    FsmManager manager;
    auto unnamed = manager.CreateFsm(&a, HeroStates());
    auto named = manager.CreateFsm(std::string("x"), &b, HeroStates());
    EXPECT_EQ(unnamed->FullName(), TypeFullName(typeid(Hero)));
    EXPECT_EQ(named->FullName(), TypeFullName(typeid(Hero)) + ".x");
    EXPECT_TRUE(manager.HasFsm<Hero>());
    EXPECT_EQ(manager.GetFsm<Hero>("x"), named);
    EXPECT_TRUE(manager.DestroyFsm(named.get()));
    // The first call removed the entry, so a second removal finds nothing and returns false
    // without raising.
    EXPECT_FALSE(manager.DestroyFsm<Hero>("x"));
    EXPECT_TRUE(named->IsDestroyed());
    EXPECT_EQ(manager.Count(), 1);
}

TEST(FsmTest, UpdateWalksLastToFirstAndSkipsMachinesDestroyedDuringTheWalk) {
    struct Owner {
        std::string name;
        std::vector<std::string>* order;
        FsmManager* manager;
    };
    class Tick : public FsmState<Owner> {
      protected:
        void OnUpdate(Fsm<Owner>& fsm, float, float) override {
            fsm.Owner()->order->push_back(fsm.Owner()->name);
            // "second" was created last and is updated first, so it destroys "first" before its
            // turn comes. A walk from first to last would have let "first" run once. In the next
            // update the name is no longer known, and the call does nothing.
            if (fsm.Owner()->name == "second") fsm.Owner()->manager->DestroyFsm<Owner>("first");
        }
    };
    std::vector<std::string> order;
    FsmManager manager;
    Owner first{"first", &order, &manager}, second{"second", &order, &manager};
    manager.CreateFsm(std::string("first"), &first, {std::make_shared<Tick>()})->Start<Tick>();
    manager.CreateFsm(std::string("second"), &second, {std::make_shared<Tick>()})->Start<Tick>();
    manager.OnUpdate(0.1f, 0.1f);
    manager.OnUpdate(0.1f, 0.1f);
    EXPECT_THAT(order, ::testing::ElementsAre("second", "second"));
}

TEST(FsmTest, NamedData) {
    Hero hero;
    FsmManager manager;
    auto fsm = manager.CreateFsm(&hero, HeroStates());
    fsm->SetData("hp", std::make_shared<Variable<int>>(10));
    // Setting a name again replaces the value.
    fsm->SetData("hp", std::make_shared<Variable<int>>(12));
    EXPECT_EQ(fsm->GetData<Variable<int>>("hp")->Value(), 12);
    // Asking for the wrong type gives null just as a missing name does, so the result alone does
    // not tell the two apart.
    EXPECT_EQ(fsm->GetData<Variable<float>>("hp"), nullptr);
    EXPECT_EQ(fsm->GetData("mp"), nullptr);
    EXPECT_EQ(fsm->GetData("hp")->ToString(), "12");
    EXPECT_EQ(Variable<std::shared_ptr<int>>().ToString(), "<Null>");
    EXPECT_TRUE(fsm->RemoveData("hp"));
    EXPECT_FALSE(fsm->RemoveData("hp"));
}

}  // namespace
}  // namespace foundation
