/*
 * Checks the screen stack without asset files: every template is a function that builds a node in
 * code, and the stack finds it by name through a resolver the fixture installs. Tests open groups
 * with Cover and Overlay, close them with Back and BackTo, and compare the callbacks the screens
 * wrote to a shared journal, in exact order. They also check sort orders, visibility, pooling and
 * the passing of typed arguments. The resolver and the journal pointer outlive a single test, so
 * the fixture sets both on construction and clears both on destruction.
 */
#include "foundation/ui/UIMod.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "TestEngine.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"

namespace foundation {
namespace {

// Null outside a fixture's life. JournalScreen checks for that, while the show hooks of
// TypedScreen and SkinDialog write through it directly and so need a live fixture.
std::vector<std::string>* gJournal = nullptr;

// Writes every callback as "<node name>.<callback>".
class JournalScreen : public UIBehaviour {
  public:
    void OnUISpawned() override { Add("Spawned"); }
    void OnUIDespawn() override { Add("Despawn"); }
    void OnUIShow(const UIArgs& args) override { Add("Show" + std::to_string(args.size())); }
    void OnUIClose() override { Add("Close"); }
    void OnUIPause(bool cover) override { Add(cover ? "Pause(cover)" : "Pause(overlay)"); }
    void OnUIResume(bool fromCover) override {
        Add(fromCover ? "Resume(cover)" : "Resume(overlay)");
    }

  private:
    void Add(const std::string& what) {
        if (gJournal) gJournal->push_back(GetNode()->Name() + "." + what);
    }
};

struct Record {
    int lives = 3;
};

// Passes itself as the template argument so that the base can call its OnUIShowArgs, which is not
// virtual, with the untyped arguments converted to the parameter types.
class TypedScreen : public TypedUIBehaviour<TypedScreen> {
  public:
    void OnUIShow(const UIArgs&) override { gJournal->push_back("Typed.Show"); }
    // Writes both values into the entry, so {record with 2 lives, 6} gives "Typed.Args2/6" and a
    // lost or swapped argument shows.
    void OnUIShowArgs(std::shared_ptr<Record> record, int mode) {
        gJournal->push_back("Typed.Args" + std::to_string(record->lives) + "/" +
                            std::to_string(mode));
    }
};

// Like the skin dialog: reachable through Ins() while shown, typed hook without parameters.
class SkinDialog : public SingleUiBehaviour<SkinDialog> {
  public:
    void OnUIShowArgs() { gJournal->push_back("Skin.Args"); }
};

class UIStackTest : public ::testing::Test {
  protected:
    UIStackTest() {
        // The member initialisers have already run here, so the journal and the engine exist.
        gJournal = &journal;
        log.SetEcho(false);
        // Returns a builder that keeps its own copy of the name, because the template calls it
        // long after the loop below has moved on.
        auto screen = [](const std::string& name) {
            return [name](platform::Node* parent) {
                platform::Node* root = parent->CreateChild(name);
                root->AddComponent<JournalScreen>();
                // If the stack picked up behaviours from children, "Child." entries would appear
                // and break the exact journal comparisons.
                root->CreateChild("Child")
                    ->AddComponent<JournalScreen>();  // not a stack behaviour of the item
                return root;
            };
        };
        for (const char* name :
             {"UI/MainBoard", "UI/GameBoard", "UI/BlackBg", "UI/SetDialog", "UI/ReviveDialog"}) {
            // Drops the three characters "UI/", so "UI/MainBoard" builds a node named "MainBoard",
            // the name seen in the journal.
            std::string leaf = std::string(name).substr(3);
            templates[name] = std::make_shared<UITemplate>(UITemplate{name, screen(leaf)});
        }
        // Has no behaviour at all, for the case where a group has nobody to call back.
        templates["UI/Plain"] = std::make_shared<UITemplate>(UITemplate{
            "UI/Plain", [](platform::Node* parent) { return parent->CreateChild("Plain"); }});
        templates["UI/Typed"] =
            std::make_shared<UITemplate>(UITemplate{"UI/Typed", [](platform::Node* parent) {
                                                        platform::Node* root =
                                                            parent->CreateChild("Typed");
                                                        root->AddComponent<TypedScreen>();
                                                        return root;
                                                    }});
        templates["UI/SkinDialog"] =
            std::make_shared<UITemplate>(UITemplate{"UI/SkinDialog", [](platform::Node* parent) {
                                                        platform::Node* root =
                                                            parent->CreateChild("Skin");
                                                        root->AddComponent<SkinDialog>();
                                                        return root;
                                                    }});
        // An unknown name yields null here, which the stack reports as a runtime_error. The lambda
        // holds this fixture's address, so it must not stay installed after the test.
        UIMod<>::SetTemplateResolver([this](std::string_view name) -> UITemplatePtr {
            auto found = templates.find(std::string(name));
            return found == templates.end() ? nullptr : found->second;
        });
        platform::Node* stackNode = engine->Root()->CreateChild("ModMenu");
        // The stack's own canvas order is the base from which its screens are numbered, hence the
        // 100 expected for the lowest visible page.
        stackNode->AddComponent<platform::Canvas>()->SetSortingOrder(100);
        menu = stackNode->AddComponent<ModMenu>();
    }
    ~UIStackTest() override {
        UIMod<>::SetTemplateResolver(nullptr);
        gJournal = nullptr;
    }

    std::vector<std::string> Take() { return std::exchange(journal, {}); }
    int SortOf(const UIGroupPtr& group, int item) {
        return group->Items[item].InstanceCanvas->SortingOrder();
    }
    // Reads the instance's own active flag and ignores its parents.
    bool Visible(const UIGroupPtr& group) { return group->Items[0].Instance->ActiveSelf(); }

    // Members are destroyed in reverse order, so the journal, log and templates outlast the
    // engine.
    std::vector<std::string> journal;
    platform::LogCapture log;
    std::map<std::string, UITemplatePtr> templates;
    std::unique_ptr<platform::Engine> engine = testing::MakeEngine();
    ModMenu* menu = nullptr;
};

// With no page to lie over, the overlay becomes a page itself and takes the base order with no
// offset.
TEST_F(UIStackTest, OverlayOnAnEmptyStackMakesAPageAtTheBaseOrder) {
    EXPECT_EQ(ModMenu::Ins(), menu);
    auto group = menu->Overlay({"UI/MainBoard"});
    EXPECT_EQ(menu->Pages.size(), 1u);
    EXPECT_TRUE(Visible(group));
    EXPECT_EQ(SortOf(group, 0), 100);
    EXPECT_TRUE(group->Items[0].InstanceCanvas->OverrideSorting());
    EXPECT_EQ(group->gameObject->Name(), "Group");
    EXPECT_THAT(Take(), ::testing::ElementsAre("MainBoard.Spawned", "MainBoard.Show0"));
}

TEST_F(UIStackTest, CoverHidesTheMenuAndBackResumesIt) {
    auto main = menu->Cover({"UI/MainBoard"}, false);
    auto record = std::make_shared<Record>();
    auto game = menu->Cover({"UI/GameBoard"}, false, {record});
    EXPECT_FALSE(Visible(main));
    EXPECT_TRUE(Visible(game));
    // The covered page is hidden and takes no number, so the new page starts at 100 again.
    EXPECT_EQ(SortOf(game, 0), 100);
    // Taken while the screen is open. Unlike a raw pointer, the reference can be tested after the
    // node is gone.
    platform::Ref<platform::Node> gameNode = game->Items[0].Instance;
    EXPECT_THAT(Take(), ::testing::ElementsAre("MainBoard.Spawned", "MainBoard.Show0",
                                               "MainBoard.Pause(cover)", "GameBoard.Spawned",
                                               "GameBoard.Show1"));
    menu->Back(true);
    EXPECT_THAT(Take(), ::testing::ElementsAre("GameBoard.Close", "GameBoard.Despawn",
                                               "MainBoard.Resume(cover)"));
    EXPECT_TRUE(Visible(main));
    engine->RunFrame();
    EXPECT_FALSE(gameNode) << "closing with destroy removes the instance";
}

TEST_F(UIStackTest, ADialogOverThePlayScreenKeepsItVisibleAndStacksOrders) {
    menu->Cover({"UI/MainBoard"}, false);
    auto game = menu->Cover({"UI/GameBoard"}, false);
    Take();
    auto dialog = menu->Overlay({"UI/BlackBg", "UI/SetDialog"});
    EXPECT_TRUE(Visible(game));
    EXPECT_EQ(SortOf(game, 0), 100);
    EXPECT_EQ(SortOf(dialog, 0), 120);
    EXPECT_EQ(SortOf(dialog, 1), 140);
    // Only the top page hears of the dialog. MainBoard, already covered by GameBoard, gets no
    // second pause, and no resume later.
    EXPECT_THAT(Take(),
                ::testing::ElementsAre("GameBoard.Pause(overlay)", "BlackBg.Spawned",
                                       "SetDialog.Spawned", "BlackBg.Show0", "SetDialog.Show0"));
    menu->Back(true);
    EXPECT_THAT(Take(),
                ::testing::ElementsAre("BlackBg.Close", "SetDialog.Close", "BlackBg.Despawn",
                                       "SetDialog.Despawn", "GameBoard.Resume(overlay)"));
}

TEST_F(UIStackTest, TwoOverlaysPauseAndResumeInTurn) {
    menu->Cover({"UI/GameBoard"}, false);
    auto first = menu->Overlay({"UI/SetDialog"});
    Take();
    auto second = menu->Overlay({"UI/ReviveDialog"});
    // GameBoard has 100 and SetDialog 120, so the third visible screen gets 140.
    EXPECT_EQ(SortOf(second, 0), 140);
    EXPECT_THAT(Take(), ::testing::ElementsAre("SetDialog.Pause(overlay)", "ReviveDialog.Spawned",
                                               "ReviveDialog.Show0"));
    menu->Back(true);
    // GameBoard is missing here because SetDialog still lies over it, so it stays paused.
    EXPECT_THAT(Take(), ::testing::ElementsAre("ReviveDialog.Close", "ReviveDialog.Despawn",
                                               "SetDialog.Resume(overlay)"));
}

TEST_F(UIStackTest, BackToTheMenuClosesEverythingAboveAndResumesItOnce) {
    auto main = menu->Cover({"UI/MainBoard"}, false);
    menu->Cover({"UI/GameBoard"}, false);
    menu->Overlay({"UI/ReviveDialog"});
    Take();
    menu->BackTo(main, true);
    // GameBoard goes straight to Close with no Resume in between. MainBoard resumes with "cover"
    // because a page, not the dialog, was directly above it.
    EXPECT_THAT(Take(), ::testing::ElementsAre("ReviveDialog.Close", "ReviveDialog.Despawn",
                                               "GameBoard.Close", "GameBoard.Despawn",
                                               "MainBoard.Resume(cover)"));
    EXPECT_TRUE(Visible(main));
    EXPECT_EQ(menu->Pages.size(), 1u);

    // A group that is not on the stack: everything closes and the stack ends empty.
    menu->BackTo(std::make_shared<UIGroup>(*menu, std::vector<UITemplatePtr>{}), true);
    EXPECT_TRUE(menu->Pages.empty());
    // The previous call closed main, so it is no longer on the stack. The request is logged and
    // does not throw.
    menu->BackTo(main, true);
    EXPECT_TRUE(log.Contains("fail"));
}

TEST_F(UIStackTest, BackOnTheLastPageLeavesAnEmptyStackAndBackOnNothingLogs) {
    menu->Cover({"UI/MainBoard"}, false);
    Take();
    menu->Back(true);
    // Nothing lies below, so no Resume follows.
    EXPECT_THAT(Take(), ::testing::ElementsAre("MainBoard.Close", "MainBoard.Despawn"));
    EXPECT_TRUE(menu->Pages.empty());
    // Going back on an empty stack is a logged message, not an exception, and no screen is called.
    menu->Back(true);
    EXPECT_TRUE(log.Contains("没有任何界面可以回退"));
    EXPECT_TRUE(Take().empty());
}

TEST_F(UIStackTest, AScreenWithoutBehavioursOpensAndClosesQuietly) {
    auto group = menu->Overlay({"UI/Plain"});
    EXPECT_TRUE(group->Items[0].UiStackBehaviours.empty());
    menu->Back(true);
    EXPECT_TRUE(menu->Pages.empty());
}

TEST_F(UIStackTest, PooledInstancesAreReusedAndOutsideDestructionIsLogged) {
    // Uses the pool directly, without a group, so no page is opened.
    platform::Node* tip = menu->Spawn("UI/MainBoard");
    menu->Despawn(tip, false);
    EXPECT_FALSE(tip->ActiveSelf());
    EXPECT_EQ(menu->DespawnedCount("UI/MainBoard"), 1);
    EXPECT_EQ(menu->Spawn("UI/MainBoard"), tip) << "the waiting instance is reused";
    menu->Despawn(tip, false);
    // Destroys the waiting instance without telling the pool. The next Spawn must notice the dead
    // entry, log it and build a new node instead of returning it.
    tip->Destroy();
    engine->RunFrame();
    platform::Node* fresh = menu->Spawn("UI/MainBoard");
    EXPECT_NE(fresh, nullptr);
    EXPECT_TRUE(log.Contains(
        "生成物体:UI/MainBoard时出错，回收池中的一个实例为空，你是否手动的销毁了该物体"));
    menu->Despawn(nullptr, true);                           // nothing happens
    menu->Despawn(engine->Root()->CreateChild("x"), true);  // not handed out: nothing happens
    menu->Clean(true);
    // The fresh instance was never despawned, yet Clean leaves none counted as handed out.
    EXPECT_EQ(menu->SpawnedCount("UI/MainBoard"), 0);
}

TEST_F(UIStackTest, TypedEntryHookGetsTheArgumentsOrFailsClearly) {
    auto record = std::make_shared<Record>();
    // Differs from the default of 3, so the entry proves that this very object reached the hook.
    record->lives = 2;
    menu->Overlay({"UI/Typed"}, {record, 6});
    EXPECT_THAT(Take(), ::testing::ElementsAre("Typed.Show", "Typed.Args2/6"));
    try {
        // One int against a hook that wants a record and an int. The message must name the hook
        // and the types it was given.
        menu->Overlay({"UI/Typed"}, {6});
        FAIL() << "mismatched arguments must raise";
    } catch (const UIShowArgsError& e) {
        EXPECT_THAT(e.what(), ::testing::HasSubstr("OnUIShowArgs("));
        EXPECT_THAT(e.what(), ::testing::HasSubstr("does not take the arguments (int)"));
    }
    // The typed hook is called after OnUIShow, so a mismatch is found only once the screen has
    // been spawned and shown.
    EXPECT_THAT(Take(), ::testing::ElementsAre("Typed.Show")) << "OnUIShow ran first";
}

TEST_F(UIStackTest, ASingleScreenIsReachableWhileShown) {
    EXPECT_EQ(SkinDialog::Ins(), nullptr);
    auto group = menu->Overlay({"UI/SkinDialog"}, {});
    // An empty argument list fits a hook without parameters; the single argument passed below does
    // not.
    EXPECT_THAT(Take(), ::testing::ElementsAre("Skin.Args"));
    ASSERT_NE(SkinDialog::Ins(), nullptr);
    EXPECT_EQ(SkinDialog::Ins()->GetNode(), group->Items[0].Instance.Get());
    EXPECT_THROW(menu->Overlay({"UI/SkinDialog"}, {1}), UIShowArgsError);
    // One Back for each Overlay call, the one that threw included. After both, no instance may be
    // reachable.
    menu->Back(true);
    menu->Back(true);
    EXPECT_EQ(SkinDialog::Ins(), nullptr);
}

TEST_F(UIStackTest, AnUnknownNameOpensNothing) {
    menu->Cover({"UI/MainBoard"}, false);
    // GameBoard exists but Nope does not, and one bad name refuses the whole call: the page count
    // stays at 1.
    EXPECT_THROW(menu->Cover({"UI/GameBoard", "UI/Nope"}, false), std::runtime_error);
    EXPECT_EQ(menu->Pages.size(), 1u);
}

}  // namespace
}  // namespace foundation
