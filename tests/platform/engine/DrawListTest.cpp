/*
 * Checks which draw commands a frame hands to the renderer, in what order, and with what clip,
 * alpha and transform. Paint components put a numeric id in the red channel of their shapes, and
 * Drawn() turns the fake renderer's last list back into a string of ids and clip brackets. The
 * list is filled only by running a frame, so the tests build a tree, run the engine and then
 * compare. The last test checks instead when a frame presents at all.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/DrawContext.h"

namespace platform::testing {
namespace {

// Draws its node's rectangle in a colour whose red channel identifies it.
struct Paint : Component {
    explicit Paint(float id) : id(id) {}
    void OnDraw(DrawContext& ctx) override {
        ShapeCommand shape;
        shape.transform = ctx.transform;
        shape.rect = ctx.localRect;
        // Fade brings in the alpha of the enclosing groups. The red channel has to come through
        // unchanged, because Drawn() reads the id from it.
        shape.fill = ctx.Fade({id, 0, 0, 1});
        ctx.list.commands.push_back(shape);
    }
    float id;
};

struct Group : Component {
    float alpha = 1;
    float GroupAlpha() const override { return alpha; }
};

struct Clip : Component {
    bool ClipsChildren() const override { return true; }
};

class DrawListTest : public EngineTest {
  protected:
    // The ids of the shapes and clip markers of the last frame, in order.
    std::string Drawn() {
        std::string out;
        for (const DrawCommand& c : host().Fake().last.commands) {
            if (auto* s = std::get_if<ShapeCommand>(&c)) {
                // Adding 0.5 rounds to the nearest whole number before the cast truncates: 0.3
                // gives 3.5 and then 3. Without it, a product just under 3 would print as 2.
                out += std::to_string(static_cast<int>(s->fill.r * 10 + 0.5f)) + " ";
            } else if (std::holds_alternative<PushClipCommand>(c)) {
                out += "[ ";
            } else if (std::holds_alternative<PopClipCommand>(c)) {
                out += "] ";
            }
        }
        return out;
    }
    Node* Add(const std::string& name, float id, Node* parent = nullptr) {
        Node* n = (parent ? parent : Root())->CreateChild(name);
        n->AddComponent<Paint>(id);
        return n;
    }
};

TEST_F(DrawListTest, SiblingOrderParentsBeforeChildrenAndInactiveSkipped) {
    Node* a = Add("A", 0.1f);
    Add("A1", 0.2f, a);
    Add("B", 0.3f);
    Node* c = Add("C", 0.4f);
    c->SetActive(false);
    engine().RunFrame();
    EXPECT_EQ(Drawn(), "1 2 3 ");
    // A moves behind B and takes its child along, so "1 2" shifts as a block.
    a->SetAsLastSibling();
    engine().RunFrame();
    EXPECT_EQ(Drawn(), "3 1 2 ");
}

// Low at -5 comes first (3), then Base, which has no canvas of its own (4). Dialog and Tie share
// 20, so tree order decides: Dialog with its child (1 2), then Tie (5).
TEST_F(DrawListTest, LayersSortByOrderAndKeepTreeOrderOnTies) {
    Node* dialog = Add("Dialog", 0.1f);
    dialog->AddComponent<Canvas>()->SetSortingOrder(20);
    Add("Inner", 0.2f, dialog);
    Node* low = Add("Low", 0.3f);
    low->AddComponent<Canvas>()->SetSortingOrder(-5);
    Add("Base", 0.4f);
    Node* tie = Add("Tie", 0.5f);
    tie->AddComponent<Canvas>()->SetSortingOrder(20);
    engine().RunFrame();
    EXPECT_EQ(Drawn(), "3 4 1 2 5 ");
}

TEST_F(DrawListTest, MaskClipsChildrenAndGroupAlphaMultiplies) {
    Node* mask = Add("Mask", 0.1f);
    mask->AddComponent<Clip>();
    Node* group = Add("Group", 0.2f, mask);
    group->AddComponent<Group>()->alpha = 0.5f;
    Node* inner = Add("Inner", 0.3f, group);
    inner->AddComponent<Group>()->alpha = 0.5f;
    Add("Outside", 0.4f);
    engine().RunFrame();
    // The clip opens after the mask's own shape and closes after its last descendant, so neither
    // the mask nor Outside is clipped.
    EXPECT_EQ(Drawn(), "1 [ 2 3 ] 4 ");
    const auto& cmds = host().Fake().last.commands;
    // Index 0 is the mask's shape and 1 the clip marker, so the groups start at 2. A group's alpha
    // applies to its own node as well: 0.5 there, then 0.5 x 0.5 = 0.25 inside.
    EXPECT_FLOAT_EQ(std::get<ShapeCommand>(cmds[2]).fill.a, 0.5f);
    EXPECT_FLOAT_EQ(std::get<ShapeCommand>(cmds[3]).fill.a, 0.25f);
    const auto& clip = std::get<PushClipCommand>(cmds[1]);
    EXPECT_EQ(clip.canvasRect, (Rect{490, 910, 100, 100}));  // the centred 100 x 100 mask
}

// The panel's pivot is its corner at (100, 200), and the child sits at the panel's centre, (200,
// 150) in local units. Scaled by 2 and shifted, that is (400 + 100, 300 + 200) = (500, 500).
TEST_F(DrawListTest, TransformsComposeDownTheTree) {
    Node* panel = Box("Panel", {100, 200, 400, 300});
    panel->AddComponent<Paint>(0.1f);
    panel->SetLocalScale({2, 2});
    Node* child = Add("Child", 0.2f, panel);
    engine().RunFrame();
    const auto& shape = std::get<ShapeCommand>(host().Fake().last.commands[1]);
    const Vec2 centre = shape.transform.Apply({0, 0});
    EXPECT_EQ(centre, child->Position());
    EXPECT_EQ(centre, (Vec2{500, 500}));
}

// RunFrame returns whether it presented. Of the six frames here, the first, fourth and sixth do,
// which makes the three presents counted at the end.
TEST_F(DrawListTest, DrawsOnlyWhenSomethingChanged) {
    Node* a = Add("A", 0.1f);
    EXPECT_TRUE(engine().RunFrame());
    EXPECT_FALSE(engine().RunFrame());
    EXPECT_FALSE(engine().RunFrame());
    EXPECT_EQ(host().Fake().presents, 1);
    a->SetAnchoredPosition({5, 0});
    EXPECT_TRUE(engine().RunFrame());
    a->SetAnchoredPosition({5, 0});  // the same value: nothing changed
    EXPECT_FALSE(engine().RunFrame());
    a->SetActive(false);
    EXPECT_TRUE(engine().RunFrame());
    EXPECT_EQ(host().Fake().presents, 3);
    EXPECT_EQ(engine().PresentedFrames(), 3);
}

}  // namespace
}  // namespace platform::testing
