// The screen stack on real templates: the stack itself and its screens are JSON templates
// instantiated by the engine's loader, with their behaviours attached by registered name.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestEngine.h"
#include "foundation/FoundationComponents.h"
#include "foundation/timer/Timer.h"
#include "foundation/ui/UIMod.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/Templates.h"

namespace foundation {
namespace {

// Screens are created by the template loader from a registered name, so the fixture cannot hand
// them its journal; this pointer is how they reach it.
std::vector<std::string>* gJournal = nullptr;

// Each entry is "<node name>.<callback>", with the number of arguments put after Show. Opening a
// dialog with {42} therefore gives "ReviveDialog.Show1", and with no arguments "Show0".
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
        // The pointer is null once the fixture's destructor body has run, so callbacks during the
        // engine's teardown are dropped.
        if (gJournal) gJournal->push_back(GetNode()->Name() + "." + what);
    }
};

class UIStackTemplateTest : public ::testing::Test {
  protected:
    UIStackTemplateTest() {
        gJournal = &journal;
        log.SetEcho(false);
        // Both registrations must come before Instantiate, because the loader attaches behaviours
        // by their registered names.
        RegisterFoundationComponents(engine->Components());
        engine->Components().Register<JournalScreen>("JournalScreen");
        platform::Node* stack = engine->Templates().Instantiate("UI/MenuStack", engine->Root());
        menu = stack->GetComponent<ModMenu>();
    }
    ~UIStackTemplateTest() override { gJournal = nullptr; }

    // Empties the journal while reading it, so each expectation covers just the callbacks since
    // the previous Take.
    std::vector<std::string> Take() { return std::exchange(journal, {}); }
    int Sort(const UIGroupPtr& g, int i) { return g->Items[i].InstanceCanvas->SortingOrder(); }
    // Asks for activity through the whole hierarchy, so a screen under an inactive parent counts
    // as hidden too.
    bool Shown(const UIGroupPtr& g) { return g->Items[0].Instance->ActiveInHierarchy(); }

    // Declared before the engine and therefore destroyed after it.
    std::vector<std::string> journal;
    platform::LogCapture log;
    std::unique_ptr<platform::Engine> engine =
        testing::MakeEngine(NONOGRAM_SOURCE_DIR "/tests/foundation/assets");
    ModMenu* menu = nullptr;
};

TEST_F(UIStackTemplateTest, ACoverTwoOverlaysAndBack) {
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(ModMenu::Ins(), menu);
    // The step behind the sort numbers below: the page has 100, and the three overlay items above
    // it get 120, 140 and 160.
    EXPECT_EQ(menu->CanvasSortOffset, 20);

    auto main = menu->Cover({"UI/MainBoard"}, false);
    EXPECT_EQ(Sort(main, 0), 100);
    EXPECT_FALSE(Timer::IsDialogShow());
    EXPECT_THAT(Take(), ::testing::ElementsAre("MainBoard.Spawned", "MainBoard.Show0"));

    auto settings = menu->Overlay({"UI/BlackBg", "UI/SetDialog"});
    EXPECT_TRUE(Shown(main));
    EXPECT_EQ(Sort(main, 0), 100);
    // Each item takes its own step, not each group: 100 + 20 for the backdrop and 100 + 40 for the
    // dialog.
    EXPECT_EQ(Sort(settings, 0), 120);
    EXPECT_EQ(Sort(settings, 1), 140);
    EXPECT_TRUE(Timer::IsDialogShow());
    // The screen below is paused before anything new is spawned, and both items are spawned before
    // the first is shown.
    EXPECT_THAT(Take(),
                ::testing::ElementsAre("MainBoard.Pause(overlay)", "BlackBg.Spawned",
                                       "SetDialog.Spawned", "BlackBg.Show0", "SetDialog.Show0"));

    auto revive = menu->Overlay({"UI/ReviveDialog"}, {42});
    EXPECT_EQ(Sort(revive, 0), 160);
    // Just the group directly below is paused. MainBoard was paused by the first overlay and hears
    // nothing now.
    EXPECT_THAT(Take(), ::testing::ElementsAre("BlackBg.Pause(overlay)", "SetDialog.Pause(overlay)",
                                               "ReviveDialog.Spawned", "ReviveDialog.Show1"));

    // The two overlays and the screen are each in their own "Group" container on the stack.
    int groups = 0;
    // The comparison adds 1 for a match and 0 otherwise.
    for (const auto& child : menu->GetNode()->Children()) groups += child->Name() == "Group";
    EXPECT_EQ(groups, 3);

    menu->Back(true);
    EXPECT_THAT(Take(),
                ::testing::ElementsAre("ReviveDialog.Close", "ReviveDialog.Despawn",
                                       "BlackBg.Resume(overlay)", "SetDialog.Resume(overlay)"));
    menu->Back(true);
    // Both items get Close before either gets Despawn, and the page below resumes last.
    EXPECT_THAT(Take(),
                ::testing::ElementsAre("BlackBg.Close", "SetDialog.Close", "BlackBg.Despawn",
                                       "SetDialog.Despawn", "MainBoard.Resume(overlay)"));
    EXPECT_FALSE(Timer::IsDialogShow());
    // The count is taken after a frame, which gives the destroyed nodes time to leave the tree.
    engine->RunFrame();
    groups = 0;
    for (const auto& child : menu->GetNode()->Children()) groups += child->Name() == "Group";
    EXPECT_EQ(groups, 1) << "closed groups and their screens are destroyed";
}

TEST_F(UIStackTemplateTest, CoverOverTheMenuHidesItUntilBack) {
    auto main = menu->Cover({"UI/MainBoard"}, false);
    auto game = menu->Cover({"UI/GameBoard"}, false, {std::string("record")});
    EXPECT_FALSE(Shown(main));
    EXPECT_EQ(Sort(game, 0), 100) << "the hidden page takes no sort number";
    menu->Overlay({"UI/ReviveDialog"});
    Take();
    menu->BackTo(main, true);
    // Groups close from the top down. GameBoard gets no Resume when its dialog goes, since it is
    // closing as well, and MainBoard resumes once, from a cover.
    EXPECT_THAT(Take(), ::testing::ElementsAre("ReviveDialog.Close", "ReviveDialog.Despawn",
                                               "GameBoard.Close", "GameBoard.Despawn",
                                               "MainBoard.Resume(cover)"));
    EXPECT_TRUE(Shown(main));
}

TEST_F(UIStackTemplateTest, AMissingTemplateNameOpensNothing) {
    menu->Cover({"UI/MainBoard"}, false);
    Take();
    // The first name is valid and the second is not. Names must be resolved before any work
    // starts: an empty journal shows that BlackBg was not spawned and MainBoard was not paused.
    EXPECT_THROW(menu->Overlay({"UI/BlackBg", "UI/NoSuchDialog"}), std::runtime_error);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(menu->TopGroups().size(), 1u);
}

TEST_F(UIStackTemplateTest, TheTipStackReusesItsPooledInstance) {
    platform::Node* tipStack = engine->Root()->CreateChild("ModTip");
    ModTip* tips = tipStack->AddComponent<ModTip>();
    EXPECT_EQ(ModTip::Ins(), tips);
    platform::Node* tip = tips->Spawn("UI/Plain");
    ASSERT_NE(tip, nullptr);
    tips->Despawn(tip, false);
    // Despawn with false keeps the instance, so the next Spawn of that name returns the same
    // pointer.
    EXPECT_EQ(tips->Spawn("UI/Plain"), tip);
    tipStack->Destroy();
    // Ins() is checked after a frame has followed Destroy, and must not go on pointing at the
    // removed component.
    engine->RunFrame();
    EXPECT_EQ(ModTip::Ins(), nullptr);
}

}  // namespace
}  // namespace foundation
