/*
 * Checks the life of game modules in a headless engine: the controller finds them in the node
 * tree, loads them on the first frame and saves them on pause, quit and destruction. RecordingMod
 * writes each call into the journal of the running test through a global pointer, so the order of
 * loads and saves can be compared. Further tests cover the singleton base, state machines driven
 * by a module, and entities grouped under container nodes. Changes are mostly triggered by running
 * frames, so the checks depend on where RunFrame stands.
 */
#include "foundation/modules/ModController.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "TestEngine.h"
#include "foundation/modules/EntityModule.h"
#include "foundation/modules/ModFsm.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/errors/CaughtErrors.h"

namespace foundation {
namespace {

// Set by the fixture's constructor and cleared by its destructor. Modules use it without a null
// check, so they may load or save only between those two points.
std::vector<std::string>* gJournal = nullptr;

class RecordingMod : public platform::Component, public IMod {
  public:
    explicit RecordingMod(std::string name, bool failLoad = false)
        : name_(std::move(name)), failLoad_(failLoad) {}
    void Load() override {
        // Written before the throw, so a failed load still shows in the journal as "B.Load".
        gJournal->push_back(name_ + ".Load");
        if (failLoad_) throw std::runtime_error("load failed");
    }
    void Save() override { gJournal->push_back(name_ + ".Save"); }

  private:
    std::string name_;
    bool failLoad_;
};

class ModControllerTest : public ::testing::Test {
  protected:
    ModControllerTest() { gJournal = &journal; }
    ~ModControllerTest() override { gJournal = nullptr; }

    // Controller on "Mods" with modules on itself, a child, a grandchild and an inactive child.
    ModController* BuildScene(bool failSecond = false) {
        platform::Node* root = engine->Root()->CreateChild("Mods");
        root->AddComponent<RecordingMod>("A");
        platform::Node* child = root->CreateChild("Child");
        child->AddComponent<RecordingMod>("B", failSecond);
        child->CreateChild("Grandchild")->AddComponent<RecordingMod>("C");
        platform::Node* off = root->CreateChild("Off");
        // Switched off before the module is added, so "Hidden" must not turn up in any journal.
        off->SetActive(false);
        off->AddComponent<RecordingMod>("Hidden");
        // Comes after the inactive node, so D shows that the search goes on past it. D also tells
        // the search order: depth first gives A, B, C, D, level by level would give A, B, D, C.
        root->CreateChild("Sibling")->AddComponent<RecordingMod>("D");
        // Only registers the controller; the modules are loaded by the first frame that follows.
        return root->AddComponent<ModController>();
    }

    std::vector<std::string> journal;  // outlives the engine: modules save while torn down
    std::unique_ptr<platform::Engine> engine = testing::MakeEngine();
};

TEST_F(ModControllerTest, LoadsOnceInSceneOrderAndSavesAtPauseAndQuit) {
    platform::LogCapture log;
    log.SetEcho(false);
    ModController* controller = BuildScene();
    EXPECT_EQ(ModController::Ins(), controller);

    engine->SimulateApplicationEvent(platform::ApplicationEvent::Paused);
    EXPECT_TRUE(journal.empty()) << "a pause before loading saves nothing";

    engine->RunFrame();
    EXPECT_THAT(journal, ::testing::ElementsAre("A.Load", "B.Load", "C.Load", "D.Load"));
    EXPECT_TRUE(log.Contains("ModLoad_Finish"));
    journal.clear();

    engine->SimulateApplicationEvent(platform::ApplicationEvent::Paused);
    engine->SimulateApplicationEvent(platform::ApplicationEvent::Resumed);
    engine->RunFrame();
    // The exact list also shows that resuming and running another frame neither save again nor
    // load again.
    EXPECT_THAT(journal, ::testing::ElementsAre("A.Save", "B.Save", "C.Save", "D.Save"));
    journal.clear();

    // Quitting saves at quit and again when the controller is destroyed.
    engine->RequestQuit();
    engine->RunFrame();
    // Destroyed here, while gJournal still points at the journal, so that the last saves are
    // recorded: four at quit and four at teardown make eight.
    engine.reset();
    EXPECT_EQ(journal.size(), 8u);
    EXPECT_EQ(ModController::Ins(), nullptr);
}

TEST_F(ModControllerTest, AFailedLoadMeansNothingIsEverSaved) {
    platform::LogCapture log;
    log.SetEcho(false);
    // The engine catches the error inside the frame, so RunFrame returns normally and the error is
    // looked up here.
    platform::ExpectCaughtErrors expected;  // the second module's load throws
    ModController* controller = BuildScene(/*failSecond=*/true);
    engine->RunFrame();
    EXPECT_TRUE(expected.Contains("load failed"));
    EXPECT_FALSE(controller->IsLoaded());
    EXPECT_FALSE(log.Contains("ModLoad_Finish"));
    engine->SimulateApplicationEvent(platform::ApplicationEvent::Paused);
    engine.reset();
    // B stops the loading, so C and D are never reached. Neither the pause nor the teardown adds a
    // save, not even for A, which had loaded.
    EXPECT_THAT(journal, ::testing::ElementsAre("A.Load", "B.Load"));
}

class Registered : public Singleton<Registered> {};

// The latest instance wins. Destroying the first one must leave Ins alone because it no longer
// points there; destroying the second clears it.
TEST_F(ModControllerTest, ASecondSingletonReplacesTheFirst) {
    auto* first = engine->Root()->CreateChild("one")->AddComponent<Registered>();
    auto* second = engine->Root()->CreateChild("two")->AddComponent<Registered>();
    EXPECT_EQ(Registered::Ins(), second);
    first->GetNode()->Destroy();
    engine->RunFrame();
    EXPECT_EQ(Registered::Ins(), second);
    second->GetNode()->Destroy();
    engine->RunFrame();
    EXPECT_EQ(Registered::Ins(), nullptr);
}

TEST_F(ModControllerTest, ModFsmTicksItsMachinesWithScaledTime) {
    struct Owner {
        float seen = 0;
    } owner;
    class Counting : public FsmState<Owner> {
      protected:
        void OnUpdate(Fsm<Owner>& fsm, float elapse, float) override {
            // Adds up only the first of the two times passed in, the one that follows timeScale.
            fsm.Owner()->seen += elapse;
        }
    };
    platform::LogCapture log;
    log.SetEcho(false);
    platform::Node* node = engine->Root()->CreateChild("Mods");
    node->AddComponent<ModFsm>();
    node->AddComponent<ModController>();
    engine->RunFrame();  // loads: the manager exists from here on
    ASSERT_NE(ModFsm::FsmManager(), nullptr);
    auto fsm = ModFsm::FsmManager()->CreateFsm(&owner, {std::make_shared<Counting>()});
    fsm->Start<Counting>();
    engine->GetTime().timeScale = 0.5f;
    engine->RunFrames(60);
    // 60 frames of 1/60 s at half speed add up to 0.5. The tolerance of 0.02 leaves room for about
    // two scaled frames of 0.0083 each.
    EXPECT_NEAR(owner.seen, 0.5f, 0.02f);
    // Quitting ends the machine while owner, a local that it points to, still exists.
    engine->RequestQuit();
    engine->RunFrame();
    EXPECT_TRUE(fsm->IsDestroyed());
}

// Counts the calls it receives. It is also a component, so it has a node that can be moved under a
// container.
class Crate : public platform::Component, public IEntity {
  public:
    void OnInit() override { ++inits; }
    void OnShow() override {}
    void OnHide() override { ++hides; }
    void OnUpdate(float, float) override { ++updates; }
    int inits = 0, hides = 0, updates = 0;
};

TEST_F(ModControllerTest, EntitiesAreGroupedUnderTheirContainer) {
    EntityModule module;
    auto* crate = engine->Root()->CreateChild("crate")->AddComponent<Crate>();
    int id = EntityModule::AddEntity(EntityGroupType::Box, crate);
    EXPECT_EQ(EntityModule::GetEntity(id), crate);
    // An id that was never handed out gives null, as does a group that has no entity yet.
    EXPECT_EQ(EntityModule::GetEntity(id + 100), nullptr);
    EXPECT_EQ(crate->GetNode()->Parent()->Name(), "Box");
    EXPECT_NE(EntityModule::GetEntityGroup(EntityGroupType::Box), nullptr);
    EXPECT_EQ(EntityModule::GetEntityGroup(EntityGroupType::Player), nullptr);
    module.OnUpdate(0.1f, 0.1f);
    module.OnUpdate(0.1f, 0.1f);
    // Two updates but a single OnInit, so initialisation is not repeated per frame.
    EXPECT_EQ(crate->inits, 1);
    EXPECT_EQ(crate->updates, 2);
    // Turns false once the node is destroyed. The crate pointer itself may be read after Shutdown
    // but no longer after the next frame.
    platform::Ref<platform::Node> crateNode = crate->GetNode();
    module.Shutdown();
    EXPECT_EQ(crate->hides, 1);
    engine->RunFrame();
    EXPECT_FALSE(crateNode);
    EXPECT_EQ(EntityModule::GetEntityGroup(EntityGroupType::Box), nullptr);
}

}  // namespace
}  // namespace foundation
