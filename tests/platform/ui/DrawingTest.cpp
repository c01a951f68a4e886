// What widgets put in the draw list: group fades, clips, text layout and images.
#include <gtest/gtest.h>

#include "WidgetFixture.h"
#include "platform/engine/PointerDispatcher.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Shape.h"
#include "platform/ui/Text.h"

namespace platform::testing {
namespace {

// Lays text out as one 10-unit glyph per byte and counts the layouts it was asked for.
class CountingTextSystem : public TextSystem {
  public:
    // Sets up widgets, runs a frame and inspects the typed commands that come out, or asks the
    // pointer dispatcher which node is under a point. The fixture replaces the engine with one
    // built on a fake host and this text system, whose sizes are plain arithmetic, so expected
    // positions can be worked out by hand. The layout counter shows which widget changes cause a
    // new layout and which only alter how the existing one is drawn.
    TextLayoutResult Layout(const std::string& utf8, const TextStyle& style, Vec2, float) override {
        ++layouts;
        lastStyle = style;
        TextLayoutResult result;
        for (size_t i = 0; i < utf8.size(); ++i) {
            // Glyph i starts at x = 10 * i: "abc" at size 30 gives x = 0, 10 and 20, each 10 wide
            // and 30 high. The last two arguments are ignored, so nothing wraps or aligns, and
            // markup bytes that reach this point count as glyphs too.
            result.glyphs.push_back({1, {0, 0, 8, 8}, {10.0f * i, 0, 10, style.size}, style.color});
        }
        result.preferredSize = {10.0f * utf8.size(), style.size};
        // Empty text has no lines and no width, but its preferred height is still the font size.
        result.lineCount = utf8.empty() ? 0 : 1;
        return result;
    }
    Vec2 Measure(const std::string& utf8, const TextStyle& style) override {
        return {10.0f * utf8.size(), style.size};
    }
    int layouts = 0;
    // A copy of the style from the latest Layout call, which shows what the widget passed on.
    TextStyle lastStyle;
};

class DrawingTest : public WidgetTest {
  protected:
    // The raw pointers are taken before the moves, because a moved-from unique_ptr is null. host_
    // and engine_ belong to the base class and must change together, so that the tests push events
    // to the host this engine really uses.
    DrawingTest() {
        auto host = std::make_unique<FakeHost>();
        host_ = host.get();
        auto text = std::make_unique<CountingTextSystem>();
        text_ = text.get();
        engine_ = std::make_unique<Engine>(std::move(host), std::move(text), EngineOptions{}, true);
    }
    // Not owned: the text system was handed to engine_, so this is valid only as long as that
    // engine lives.
    CountingTextSystem* text_;
};

TEST_F(DrawingTest, CanvasGroupAlphaMultipliesIntoEveryGraphicBelow) {
    Node* dialog = Box("Dialog", {100, 100, 800, 800});
    auto* group = dialog->AddComponent<CanvasGroup>();
    auto* card = dialog->AddComponent<Shape>();
    card->SetColor({1, 1, 1, 0.8f});
    Node* label = Box("Label", {0, 0, 400, 60}, dialog);
    label->AddComponent<Text>()->SetText("Hi");
    group->SetAlpha(0.5f);
    engine().RunFrame();
    auto shapes = Drawn<ShapeCommand>();
    ASSERT_EQ(shapes.size(), 1u);
    // The card's own alpha times the group's: 0.8 * 0.5 = 0.4. Text instead reports the group's
    // 0.5 in the command's separate alpha field.
    EXPECT_FLOAT_EQ(shapes[0].fill.a, 0.4f);
    EXPECT_FLOAT_EQ(shapes[0].cornerRadius, 0);
    auto texts = Drawn<TextCommand>();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_FLOAT_EQ(texts[0].alpha, 0.5f);
}

TEST_F(DrawingTest, GroupThatBlocksNoRaycastsLetsTapsThrough) {
    Node* under = Box("Under", {0, 0, 1080, 1920});
    under->AddComponent<Shape>();
    Node* over = Box("Over", {0, 0, 1080, 1920});
    over->AddComponent<Shape>();
    auto* group = over->AddComponent<CanvasGroup>();
    engine().RunFrame();
    EXPECT_EQ(engine().Pointers().Raycast({500, 500}), over);
    group->SetBlocksRaycasts(false);
    // No frame runs after the setter, so the raycast must read the group's current flag.
    EXPECT_EQ(engine().Pointers().Raycast({500, 500}), under);
}

TEST_F(DrawingTest, MaskClipsItsChildren) {
    Node* viewport = Box("Viewport", {100, 200, 600, 400});
    viewport->AddComponent<Mask>();
    // Child positions are relative to the parent: the child covers y = 100 to 900 on the canvas,
    // while the mask covers only 200 to 600. The point (300, 150) used below is therefore on the
    // child but above the mask.
    Box("Child", {0, -100, 600, 800}, viewport)->AddComponent<Shape>();
    engine().RunFrame();
    engine().DrawIfDirty();
    const auto& commands = host().Fake().last.commands;
    // The push and the pop must enclose the child's shape; without the pop, the clip would go on
    // to affect whatever is drawn next.
    ASSERT_EQ(commands.size(), 3u);
    ASSERT_TRUE(std::holds_alternative<PushClipCommand>(commands[0]));
    EXPECT_EQ(std::get<PushClipCommand>(commands[0]).canvasRect, (Rect{100, 200, 600, 400}));
    EXPECT_TRUE(std::holds_alternative<ShapeCommand>(commands[1]));
    EXPECT_TRUE(std::holds_alternative<PopClipCommand>(commands[2]));
    EXPECT_EQ(engine().Pointers().Raycast({300, 150}), nullptr);  // the child outside the mask
}

TEST_F(DrawingTest, TextIsLaidOutOnceAndFadesWithoutRelayout) {
    Node* node = Box("Clue", {100, 100, 300, 100});
    auto* label = node->AddComponent<Text>();
    label->SetText("2 <color=grey>1</color>");
    label->SetFontSize(30);
    label->SetAlignment(TextAlign::MiddleRight);
    engine().RunFrame();
    auto texts = Drawn<TextCommand>();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(text_->layouts, 1);
    EXPECT_EQ(text_->lastStyle.align, TextAlign::MiddleRight);
    EXPECT_TRUE(text_->lastStyle.richText);
    EXPECT_EQ(text_->lastStyle.color, (Color{0x1E / 255.0f, 0x2A / 255.0f, 0x44 / 255.0f, 1}));
    // Glyphs are placed from the box's top-left corner on the canvas.
    EXPECT_FLOAT_EQ(texts[0].transform.tx, 100);
    EXPECT_FLOAT_EQ(texts[0].transform.ty, 100);

    // Alpha is applied when drawing, so the layout count stays at 1 here, while new text raises it
    // to 2.
    label->SetAlpha(0.25f);
    engine().RunFrame();
    texts = Drawn<TextCommand>();
    EXPECT_FLOAT_EQ(texts[0].alpha, 0.25f);
    EXPECT_EQ(text_->layouts, 1);
    label->SetText("3");
    engine().RunFrame();
    Drawn<TextCommand>();
    EXPECT_EQ(text_->layouts, 2);
    EXPECT_FLOAT_EQ(label->PreferredSize().x, 10);
}

TEST_F(DrawingTest, StyleSettersKeepTheColourSetBeforeThem) {
    auto* label = Box("Tinted", {0, 0, 400, 100})->AddComponent<Text>();
    label->SetText("abc");
    const Color danger = Color::FromHex(0xE5484D);
    // The colour is set before the other style setters on purpose: one that rebuilt the style from
    // defaults would lose it.
    label->SetColor(danger);
    label->SetFontSize(30);
    label->SetBold(true);
    label->SetAlignment(TextAlign::MiddleCenter);
    engine().RunFrame();
    EXPECT_EQ(label->GetColor(), danger);
    auto texts = Drawn<TextCommand>();
    ASSERT_EQ(texts.size(), 1u);
    ASSERT_FALSE(texts[0].glyphs.empty());
    EXPECT_EQ(texts[0].glyphs[0].color.r, danger.r);
}

TEST_F(DrawingTest, GlyphModifierMovesGlyphsAfterLayout) {
    auto* label = Box("Vertical", {0, 0, 100, 400})->AddComponent<Text>();
    label->SetText("abc");
    // Runs on the finished layout, which had the glyphs side by side at x = 0, 10 and 20. The
    // third one ends at x = 0, y = 50 * 2 = 100.
    label->SetGlyphModifier([](std::vector<PlacedGlyph>& glyphs, const TextLayoutResult&) {
        for (size_t i = 0; i < glyphs.size(); ++i) {
            glyphs[i].rect.x = 0;  // one column, top to bottom
            glyphs[i].rect.y = 50.0f * static_cast<float>(i);
        }
    });
    engine().RunFrame();
    auto texts = Drawn<TextCommand>();
    ASSERT_EQ(texts.size(), 1u);
    ASSERT_EQ(texts[0].glyphs.size(), 3u);
    EXPECT_EQ(texts[0].glyphs[2].rect.x, 0);
    EXPECT_EQ(texts[0].glyphs[2].rect.y, 100);
}

TEST_F(DrawingTest, LongInputScrollsToKeepTheCaretInView) {
    Node* node = Box("Field", {100, 100, 300, 100});
    node->AddComponent<Shape>()->SetColor({1, 1, 1, 0});  // takes the tap, draws nothing
    auto* field = node->AddComponent<InputField>();
    Node* labelNode = node->CreateChild("Text");
    // Stretched anchors with a zero size delta make the label fill the field, so its left edge is
    // at 100 until it scrolls.
    labelNode->SetAnchors({0, 0}, {1, 1});
    labelNode->SetSizeDelta({0, 0});
    auto* label = labelNode->AddComponent<Text>();
    field->SetTextComponent(label);
    engine().RunFrame();
    HostEvent tap;
    // Host events carry pixels, so the canvas point has to be converted first. The press and
    // release are both queued before the frame that handles them.
    tap.pixel = engine().GetInput().CanvasToScreen({250, 150});
    tap.type = HostEventType::PointerDown;
    host().PushEvent(tap);
    tap.type = HostEventType::PointerUp;
    host().PushEvent(tap);
    engine().RunFrame();
    ASSERT_TRUE(field->IsFocused());
    HostEvent typed;
    typed.type = HostEventType::TextInput;
    typed.text = std::string(50, 'x');  // 500 units of text in a 300-unit field
    host().PushEvent(typed);
    engine().RunFrame();
    // The label slides left so the caret (at 500) sits at the field's right edge.
    EXPECT_NEAR(labelNode->CanvasBounds().x, 100 - (500 + 2 + 4 - 300), 0.01f);
    auto shapes = Drawn<ShapeCommand>();  // the focus ring, then the caret
    // The field's fully transparent shape adds no command, so the ring comes first and the caret
    // second.
    ASSERT_EQ(shapes.size(), 2u);
    EXPECT_EQ(shapes[0].outlineWidth, 3);
    EXPECT_NEAR(shapes[1].transform.tx + shapes[1].rect.x, 100 + 300 - 4, 0.01f);
    // Home brings the start back into view.
    Key("Home");
    engine().RunFrame();
    EXPECT_NEAR(labelNode->CanvasBounds().x, 100, 0.01f);
}

// The 40-unit borders leave a middle of 96 - 40 - 40 = 16 units to stretch in each direction.
SpriteRegion Panel() {
    SpriteRegion panel;
    panel.texture = 3;
    panel.source = {0, 0, 96, 96};
    panel.textureWidth = 1024;
    panel.textureHeight = 1024;
    panel.border = {40, 40, 40, 40};
    return panel;
}

TEST_F(DrawingTest, ImageDrawsByItsType) {
    Node* node = Box("Picture", {0, 0, 400, 200});
    auto* image = node->AddComponent<Image>();
    image->SetColor({1, 0, 0, 1});
    engine().RunFrame();
    EXPECT_EQ(Drawn<ShapeCommand>().size(), 1u);  // no sprite: a plain rectangle

    image->SetSprite(Panel());
    image->SetPreserveAspect(true);
    engine().RunFrame();
    auto images = Drawn<ImageCommand>();
    ASSERT_EQ(images.size(), 1u);
    // The square sprite is limited by the box height of 200, and the spare 400 - 200 is split
    // evenly, which gives x = 100.
    EXPECT_EQ(images[0].rect, (Rect{100, 0, 200, 200}));
    EXPECT_EQ(images[0].texture, 3u);

    image->SetType(ImageType::Sliced);
    engine().RunFrame();
    auto meshes = Drawn<MeshCommand>();
    ASSERT_EQ(meshes.size(), 1u);
    // Four vertices for each piece: 9 * 4 = 36.
    EXPECT_EQ(meshes[0].vertices.size(), 36u);  // nine pieces over the whole rectangle

    image->SetType(ImageType::Filled);
    image->SetFillMethod(FillMethod::Horizontal);
    image->SetFillAmount(0);
    engine().RunFrame();
    // At zero fill there is no mesh at all, rather than one with no area.
    EXPECT_TRUE(Drawn<MeshCommand>().empty());
    image->SetFillAmount(0.5f);
    engine().RunFrame();
    EXPECT_EQ(Drawn<MeshCommand>().size(), 1u);

    image->SetNativeSize();
    EXPECT_EQ(node->Size(), (Vec2{96, 96}));
}

}  // namespace
}  // namespace platform::testing
