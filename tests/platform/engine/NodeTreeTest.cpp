/*
 * Builds small node trees under the headless engine's root and checks how they are searched,
 * switched on and off, moved and destroyed. Most of it works through a Recorder, which writes each
 * lifecycle call into the fixture's journal j; a test clears the journal once setup is done and
 * then compares what is left. Activation and reparenting act at once, while updates, host events
 * and destruction wait for RunFrame, so where a test runs its frames is part of what it checks.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "Recorder.h"
#include "platform/engine/Log.h"
#include "platform/errors/CaughtErrors.h"

namespace platform::testing {
namespace {

using NodeTreeTest = EngineTest;

// Paths start below the root, which neither Find nor Path names. An empty path gives the node
// itself, and a step that fails, in the middle (A/X/C) or past the end (A/B/C/D), gives null.
// PathFrom leaves out the node it starts from.
TEST_F(NodeTreeTest, FindByPathAndPathOfNode) {
    Node* a = Root()->CreateChild("A");
    Node* b = a->CreateChild("B");
    Node* c = b->CreateChild("C");
    EXPECT_EQ(engine().Find("A/B/C"), c);
    EXPECT_EQ(a->Find("B/C"), c);
    EXPECT_EQ(a->Find(""), a);
    EXPECT_EQ(engine().Find("A/X/C"), nullptr);
    EXPECT_EQ(engine().Find("A/B/C/D"), nullptr);
    EXPECT_EQ(c->Path(), "A/B/C");
    EXPECT_EQ(c->PathFrom(a), "B/C");
}

// A node's own flag and its effective state are separate: C is made under an inactive B, so it is
// on by itself but off in the tree. Switching A off leaves B's own flag set.
TEST_F(NodeTreeTest, ActiveInHierarchyFollowsAncestors) {
    Node* a = Root()->CreateChild("A");
    Node* b = a->CreateChild("B");
    b->SetActive(false);
    Node* c = b->CreateChild("C");
    EXPECT_TRUE(c->ActiveSelf());
    EXPECT_FALSE(c->ActiveInHierarchy());
    b->SetActive(true);
    EXPECT_TRUE(c->ActiveInHierarchy());
    a->SetActive(false);
    EXPECT_FALSE(c->ActiveInHierarchy());
    EXPECT_TRUE(b->ActiveSelf());
}

TEST_F(NodeTreeTest, LifecycleOrderOverFrames) {
    Node* n = Root()->CreateChild("N");
    n->AddComponent<Recorder>(&j, "r");
    EXPECT_EQ(j.Joined(), "r.Awake r.OnEnable");
    j.lines.clear();
    engine().RunFrame();
    EXPECT_EQ(j.Joined(), "r.Start r.Update r.LateUpdate");  // 1/60 s: no fixed step yet
    j.lines.clear();
    engine().RunFrame();
    EXPECT_EQ(j.Joined(), "r.Update r.FixedUpdate r.LateUpdate");
    j.lines.clear();
    // The frame in between adds nothing, as an inactive node gets no updates. Switching it back on
    // calls OnEnable at once and no second Awake.
    n->SetActive(false);
    engine().RunFrame();
    n->SetActive(true);
    EXPECT_EQ(j.Joined(), "r.OnDisable r.OnEnable");
}

// Awake waits until the whole chain above is active, even for a disabled component; OnEnable also
// needs the component's own flag, so it comes later here.
TEST_F(NodeTreeTest, InactiveNodeAwakesOnlyWhenFirstActivated) {
    Node* parent = Root()->CreateChild("P");
    parent->SetActive(false);
    Node* child = parent->CreateChild("C");
    auto* r = child->AddComponent<Recorder>(&j, "c");
    r->SetEnabled(false);
    EXPECT_TRUE(j.lines.empty());
    parent->SetActive(true);
    EXPECT_EQ(j.Joined(), "c.Awake");  // disabled: no OnEnable
    r->SetEnabled(true);
    EXPECT_EQ(j.Joined(), "c.Awake c.OnEnable");
}

TEST_F(NodeTreeTest, DestroyIsDeferredToEndOfFrameAndRefsEmpty) {
    Node* n = Root()->CreateChild("N");
    Node* child = n->CreateChild("Child");
    Ref<Node> ref = n;
    Ref<Node> childRef = child;
    Ref<Recorder> rec = child->AddComponent<Recorder>(&j, "c");
    engine().RunFrame();
    j.lines.clear();
    n->Destroy();
    EXPECT_TRUE(ref);  // still there until the frame ends
    // Lookup skips the node from the moment Destroy is called, although refs to it hold until the
    // next frame ends. The child and its component then go with it.
    EXPECT_EQ(engine().Find("N"), nullptr);
    engine().RunFrame();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(rec);
    EXPECT_EQ(Root()->ChildCount(), 0);
    // destroyed node skipped its updates; the frame's end disabled and destroyed it once
    EXPECT_EQ(j.Joined(), "c.OnDisable c.OnDestroy");
}

// One node holds two recorders, so the single component left after the frame shows that destroying
// A spared both B and the node.
TEST_F(NodeTreeTest, ComponentDestroyRemovesOnlyThatComponent) {
    Node* n = Root()->CreateChild("N");
    auto* a = n->AddComponent<Recorder>(&j, "a");
    n->AddComponent<Recorder>(&j, "b");
    Ref<Recorder> refA = a;
    a->Destroy();
    engine().RunFrame();
    EXPECT_FALSE(refA);
    ASSERT_EQ(n->Components().size(), 1u);
    EXPECT_NE(j.Joined().find("a.OnDestroy"), std::string::npos);
}

TEST_F(NodeTreeTest, ReparentingAndSiblingOrder) {
    Node* a = Root()->CreateChild("A");
    Node* b = Root()->CreateChild("B");
    Node* c = Root()->CreateChild("C");
    // The order is now C, A, B, which puts A at index 1.
    c->SetAsFirstSibling();
    EXPECT_EQ(Root()->Child(0), c);
    EXPECT_EQ(a->SiblingIndex(), 1);
    b->SetParent(a);
    EXPECT_EQ(b->Parent(), a);
    EXPECT_EQ(engine().Find("A/B"), b);
    // B is already a child of A, so this move would close a loop; it throws instead.
    EXPECT_THROW(a->SetParent(b), std::logic_error);
}

// Clearing the journal drops Awake and OnEnable from setup. The move alone, with no frame run,
// must disable the component.
TEST_F(NodeTreeTest, ReparentUnderInactiveDisables) {
    Node* off = Root()->CreateChild("Off");
    off->SetActive(false);
    Node* n = Root()->CreateChild("N");
    n->AddComponent<Recorder>(&j, "n");
    j.lines.clear();
    n->SetParent(off);
    EXPECT_EQ(j.Joined(), "n.OnDisable");
}

TEST_F(NodeTreeTest, ExceptionInUpdateIsLoggedAndFrameContinues) {
    struct Thrower : Component {
        void Update() override { throw std::runtime_error("boom"); }
    };
    Root()->CreateChild("T")->AddComponent<Thrower>();
    Root()->CreateChild("R")->AddComponent<Recorder>(&j, "r");
    // Both captures have to exist before the frame runs, or the error would be reported with
    // nobody collecting it.
    LogCapture log;
    log.SetEcho(false);
    ExpectCaughtErrors expected;
    engine().RunFrame();
    EXPECT_TRUE(log.Contains("boom"));
    EXPECT_TRUE(expected.Contains("Update of component on T: boom"));
    EXPECT_NE(j.Joined().find("r.Update"), std::string::npos);
}

TEST_F(NodeTreeTest, ApplicationEventsReachComponentsAndListeners) {
    Root()->CreateChild("N")->AddComponent<Recorder>(&j, "n");
    std::vector<ApplicationEvent> heard;
    engine().AddApplicationListener([&](ApplicationEvent e) { heard.push_back(e); });
    j.lines.clear();
    HostEvent e;
    for (auto type : {HostEventType::Paused, HostEventType::Resumed, HostEventType::FocusLost,
                      HostEventType::FocusGained, HostEventType::Quit}) {
        e.type = type;
        host().PushEvent(e);
    }
    engine().RunFrame();
    EXPECT_TRUE(engine().HasQuit());
    EXPECT_EQ(heard.size(), 5u);
    const std::string all = j.Joined();
    // The first four must stand side by side in the order they were pushed. Quit is looked up
    // separately, so other calls may come between.
    EXPECT_NE(all.find("n.Pause n.Resume n.Blur n.Focus"), std::string::npos);
    EXPECT_NE(all.find("n.Quit"), std::string::npos);
}

}  // namespace
}  // namespace platform::testing
