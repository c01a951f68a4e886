/*
 * Writes small JSON templates into a temporary assets folder, has the engine build them and checks
 * the nodes, the component fields and the reported problems. The fixture points a new engine at
 * that folder and registers two component types under the names the JSON uses for "type"; this has
 * to come before a template that names them is built. One of these types declares fields of many
 * kinds, so a single template can exercise their parsing, and it notes in Awake what had been
 * filled in by then. Each test writes its files first, then calls Instantiate, Check or LoadScene
 * and inspects the tree or the report.
 */
#include "platform/engine/Templates.h"

#include <gtest/gtest.h>

#include "FakeHost.h"
#include "TempAssets.h"
#include "platform/engine/Assets.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace platform::testing {
namespace {

enum class Mode { Once, Loop };

// Holds no data: it gives component references something to point at and shows by its presence
// that a node's components were built.
struct Marker : Component {};

// Declares one field of every kind and remembers what Awake saw.
struct Everything : Component {
    // The defaults differ from what the full template sets, so a field that was skipped shows up
    // in the comparisons.
    bool flag = false;
    int count = 0;
    float speed = 0;
    double period = 0;
    std::string label;
    Color tint;
    Vec2 offset;
    std::vector<int> numbers;
    std::vector<float> weights;
    std::vector<std::string> words;
    Ref<Node> target;
    std::vector<Ref<Node>> targets;
    Ref<Marker> marker;
    Mode mode = Mode::Once;
    // Left out of DeclareFields, so a template cannot set it and its content comes from Awake
    // alone.
    std::string seenInAwake;

    // The strings are the keys a template may use on this component; a key that is not declared
    // here, such as "speeed", is reported as no such field.
    void DeclareFields(FieldVisitor& f) override {
        f.Field("flag", flag);
        f.Field("count", count);
        f.Field("speed", speed);
        f.Field("period", period);
        f.Field("label", label);
        f.Field("tint", tint);
        f.Field("offset", offset);
        f.Field("numbers", numbers);
        f.Field("weights", weights);
        f.Field("words", words);
        f.NodeField("target", target);
        f.NodeListField("targets", targets);
        f.ComponentField("marker", marker);
        f.EnumField("mode", mode, {{"Once", Mode::Once}, {"Loop", Mode::Loop}});
    }
    // With label "hi" and a target named Ok this gives "hi+Ok"; an unset target adds nothing, so
    // the text proves that references were resolved before Awake.
    void Awake() override { seenInAwake = label + (target ? "+" + target->Name() : ""); }
};

class TemplatesTest : public ::testing::Test {
  protected:
    TemplatesTest() {
        log_.SetEcho(false);
        EngineOptions options;
        options.assetsRoot = files_.Root();
        engine_ = std::make_unique<Engine>(std::make_unique<FakeHost>(), nullptr, options, true);
        engine_->Components().Register<Everything>("Everything");
        engine_->Components().Register<Marker>("Marker");
    }
    // The order of these members matters: the folder exists before the engine is given its path,
    // and the engine, declared last, is destroyed first, while folder and log capture are still
    // there.
    TempAssets files_;
    LogCapture log_;
    std::unique_ptr<Engine> engine_;
};

TEST_F(TemplatesTest, BuildsTreeWithRectsFieldsAndReferencesBeforeAwake) {
    // Reference paths start at the template's root, so "" names the root itself and "Panel/Ok" its
    // grandchild. Panel is inactive on purpose: references into an inactive branch must resolve as
    // well. The root has no "name", which leaves it to be called after the last part of the
    // template's path.
    files_.Write("UI/Dialog.json", R"({
      "rect": "stretch",
      "components": [{"type": "Everything", "flag": true, "count": 3, "speed": 1.5,
        "period": 0.25, "label": "hi", "tint": "#3D7BF780", "offset": [4, -8],
        "numbers": [1, 2], "weights": [0.5], "words": ["a", "b"], "target": "Panel/Ok",
        "targets": ["", "Panel"], "marker": "Panel/Ok", "mode": "Loop"}],
      "children": [{"name": "Panel", "active": false,
                    "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                             "anchoredPosition": [10, 20], "sizeDelta": [300, 200],
                             "localScale": [2, 2], "rotation": 15},
                    "children": [{"name": "Ok", "components": [{"type": "Marker"}]}]}]
    })");
    TemplateReport report;
    Node* root = engine_->Templates().Instantiate("UI/Dialog", nullptr, &report);
    ASSERT_NE(root, nullptr);
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(report.Ok()) << report.problems.front();
    EXPECT_EQ(root->Name(), "Dialog");
    EXPECT_EQ(root->Parent(), engine_->Root());
    // A stretched rect takes the full size of its parent, here 1080 by 1920.
    EXPECT_EQ(root->Size(), (Vec2{1080, 1920}));
    Node* panel = root->Find("Panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_EQ(panel->AnchoredPosition(), (Vec2{10, 20}));
    EXPECT_EQ(panel->LocalScale(), (Vec2{2, 2}));
    EXPECT_EQ(panel->Rotation(), 15);
    auto* e = root->GetComponent<Everything>();
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->flag);
    EXPECT_EQ(e->count, 3);
    EXPECT_EQ(e->speed, 1.5f);
    EXPECT_EQ(e->period, 0.25);
    // The last two hex digits of #3D7BF780 are the alpha: 0x80 is 128, so about 0.502. Red is the
    // first pair, 0x3D or 61, about 0.239.
    EXPECT_NEAR(e->tint.a, 128 / 255.0f, 1e-6f);
    EXPECT_NEAR(e->tint.r, 0x3D / 255.0f, 1e-6f);
    EXPECT_EQ(e->offset, (Vec2{4, -8}));
    EXPECT_EQ(e->numbers, (std::vector<int>{1, 2}));
    EXPECT_EQ(e->words, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(e->target.Get(), root->Find("Panel/Ok"));
    ASSERT_EQ(e->targets.size(), 2u);
    EXPECT_EQ(e->targets[0].Get(), root);
    EXPECT_EQ(e->marker.Get(), root->Find("Panel/Ok")->GetComponent<Marker>());
    EXPECT_EQ(e->mode, Mode::Loop);
    EXPECT_EQ(e->seenInAwake, "hi+Ok");
}

TEST_F(TemplatesTest, ReportsProblemsWithTemplateAndNodePathAndKeepsBuilding) {
    // Twelve mistakes in one template: each must be reported on its own without stopping the rest.
    // The empty "marker" path does find a node, the root Bad, but that node carries no Marker. The
    // last child names a template that was not written to the folder.
    files_.Write("UI/Bad.json", R"({"name": "Bad", "colour": 1,
      "children": [{"name": "A", "components": [
          {"type": "Blinker"},
          {"type": "Everything", "count": 1.5, "label": 7, "tint": "#12", "target": "Nope",
           "marker": "", "mode": "Sometimes", "speeed": 2}]},
        {"name": "B", "rect": {"pivot": [1], "size": [1, 2]}},
        {"template": "UI/Missing"}]})");
    TemplateReport report;
    Node* root = engine_->Templates().Instantiate("UI/Bad", nullptr, &report);
    ASSERT_NE(root, nullptr);
    ASSERT_NE(root->Find("A")->GetComponent<Everything>(), nullptr);  // built with defaults
    // These are matched as parts of the reported lines, so most leave out the leading "template
    // UI/Bad:". The node path is built from names, as in Bad/A.
    const std::string expected[] = {
        "template UI/Bad: node Bad: unknown key \"colour\"",
        "template UI/Bad: node Bad/A: no component type \"Blinker\"",
        "node Bad/A: Everything field \"count\": expected a whole number, got a number",
        "Everything field \"label\": expected a text, got a number",
        "Everything field \"tint\": expected a colour",
        "Everything field \"target\": no node at \"Nope\"",
        "Everything field \"marker\": node \"\" has no Marker",
        "Everything field \"mode\": \"Sometimes\" is not one of Once, Loop",
        "Everything field \"speeed\": no such field",
        "node Bad/B: rect \"pivot\": expected [x, y]",
        "node Bad/B: rect has no \"size\"",
        "no template \"UI/Missing\"",
    };
    for (const std::string& line : expected) {
        bool found = false;
        for (const std::string& p : report.problems)
            found = found || p.find(line) != std::string::npos;
        EXPECT_TRUE(found) << "missing report: " << line;
        // Passing a report does not silence the log; each problem has to appear in both.
        EXPECT_TRUE(log_.Contains(line));
    }
    // An equal count rules out duplicates and follow-on reports that the search above would let
    // through.
    EXPECT_EQ(report.problems.size(), std::size(expected));
}

TEST_F(TemplatesTest, MissingOrNonObjectTemplateYieldsNothing) {
    files_.Write("UI/List.json", "[1, 2]");
    TemplateReport report;
    EXPECT_EQ(engine_->Templates().Instantiate("UI/Nothing", nullptr, &report), nullptr);
    EXPECT_EQ(engine_->Templates().Instantiate("UI/List", nullptr, &report), nullptr);
    // Both calls add to the same report, one problem for the absent file and one for valid JSON
    // that is a list instead of an object.
    EXPECT_EQ(report.problems.size(), 2u);
    EXPECT_EQ(engine_->Root()->ChildCount(), 0);
}

TEST_F(TemplatesTest, NestedTemplatesAndCyclesAreCaught) {
    files_.Write("UI/BlackBg.json", R"({"components": [{"type": "Marker"}]})");
    // The name given at the point of nesting replaces the nested template's own, so its root is
    // found as Dim.
    files_.Write("UI/Outer.json", R"({"children": [{"template": "UI/BlackBg", "name": "Dim"}]})");
    files_.Write("UI/Loop.json", R"({"children": [{"template": "UI/Loop"}]})");
    TemplateReport report;
    Node* outer = engine_->Templates().Instantiate("UI/Outer", nullptr, &report);
    EXPECT_TRUE(report.Ok());
    ASSERT_NE(outer->Find("Dim"), nullptr);
    EXPECT_NE(outer->Find("Dim")->GetComponent<Marker>(), nullptr);

    // A nested template's references name its own nodes wherever it is nested; the outer
    // template's components on the same node still name the outer template's nodes.
    files_.Write("UI/Panel.json",
                 R"({"components": [{"type": "Everything", "target": "Body/Ok"}],
                     "children": [{"name": "Body", "children": [{"name": "Ok"}]}]})");
    // Slot ends up with two components of the same type: Panel's own, whose "Body/Ok" is looked up
    // from Slot, and the one added here, whose "Title" is looked up from the dialog's root.
    files_.Write("UI/Dialog.json",
                 R"({"children": [{"name": "Title"},
                                  {"name": "Card", "children": [{"template": "UI/Panel",
                                   "name": "Slot",
                                   "components": [{"type": "Everything", "target": "Title"}]}]}]})");
    TemplateReport nesting;
    Node* dialog = engine_->Templates().Instantiate("UI/Dialog", nullptr, &nesting);
    EXPECT_TRUE(nesting.Ok()) << (nesting.Ok() ? "" : nesting.problems[0]);
    ASSERT_NE(dialog, nullptr);
    const auto parts = dialog->Find("Card/Slot")->GetComponents<Everything>();
    ASSERT_EQ(parts.size(), 2u);
    // The nested template's component comes first, the one added by the outer template second.
    EXPECT_EQ(parts[0]->target.Get(), dialog->Find("Card/Slot/Body/Ok"));
    EXPECT_EQ(parts[1]->target.Get(), dialog->Find("Title"));

    // UI/Loop contains itself, so building it ends at a depth limit and comes back as a problem
    // instead of recursing without end.
    const TemplateReport loop = engine_->Templates().Check("UI/Loop");
    ASSERT_FALSE(loop.Ok());
    EXPECT_NE(loop.problems[0].find("nest too deep"), std::string::npos);
}

TEST_F(TemplatesTest, CheckBuildsWithoutAttachingOrLifecycle) {
    files_.Write("UI/Dialog.json", R"({"components": [{"type": "Everything", "label": "x"}]})");
    EXPECT_TRUE(engine_->Templates().Check("UI/Dialog").Ok());
    // Check goes through the building and reports on it, yet leaves the engine's root without
    // children.
    EXPECT_EQ(engine_->Root()->ChildCount(), 0);
}

TEST_F(TemplatesTest, LoadSceneReplacesTheSceneAndUnloadsWhatItLeftUnused) {
    files_.Write("UI/First.json", R"({"components": [{"type": "Marker"}]})");
    files_.Write("UI/Second.json", R"({"children": [{"name": "Inside"}]})");
    files_.Write("Text/Note.txt", "kept by nobody");
    Node* first = engine_->LoadScene("UI/First");
    ASSERT_NE(first, nullptr);
    engine_->RunFrame();
    // The result is not kept, so nothing in the test holds on to the text when the scene changes.
    ASSERT_TRUE(engine_->GetAssets().LoadText("Text/Note"));
    const int cachedBefore = engine_->GetAssets().CachedCount();
    Node* second = engine_->LoadScene("UI/Second");
    ASSERT_NE(second, nullptr);
    // The checks on the old scene and the cache come after a full frame, once the replacement has
    // been carried through.
    engine_->RunFrame();
    EXPECT_EQ(engine_->Root()->ChildCount(), 1);
    EXPECT_EQ(engine_->Find("Second/Inside"), second->Find("Inside"));
    // Compared with the earlier count and not with a fixed number, since the test cares that the
    // cache shrank, not what else it holds.
    EXPECT_LT(engine_->GetAssets().CachedCount(), cachedBefore);
}

}  // namespace
}  // namespace platform::testing
