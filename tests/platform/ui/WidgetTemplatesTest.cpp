// Widgets described by templates: their fields read from JSON, mistakes reported with the
// template and node path, and list cells made from a cell template.
#include <gtest/gtest.h>

#include "../engine/FakeHost.h"
#include "../engine/TempAssets.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Templates.h"
#include "platform/ui/Image.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Palette.h"
#include "platform/ui/ParticleEmitter.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Shape.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/Widgets.h"

namespace platform::testing {
namespace {

// Each test gets a fresh engine on a fake host, with a temporary folder as its assets root.
// Templates can be written after construction, since Instantiate loads them by path; problems
// found on the way gather in `report` and messages in `log`.
class WidgetTemplatesTest : public ::testing::Test {
  protected:
    WidgetTemplatesTest() {
        log.SetEcho(false);
        EngineOptions options;
        options.assetsRoot = files.Root();
        options.inMemoryStore = true;
        engine = std::make_unique<Engine>(std::make_unique<FakeHost>(), nullptr, options, true);
        // Templates name components by type, such as "Shape", so the widget types must be
        // registered before the first Instantiate.
        RegisterWidgets(engine->Components());
    }
    Node* Instantiate(const std::string& path) {
        return engine->Templates().Instantiate(path, engine->Root(), &report);
    }

    // The order matters: the engine is declared after the files and the log, so it is destroyed
    // before them and does not outlive the folder it was given.
    TempAssets files;
    LogCapture log;
    std::unique_ptr<Engine> engine;
    TemplateReport report;
};

TEST_F(WidgetTemplatesTest, FieldsComeFromTheTemplateWithColoursByRole) {
    files.Write("UI/Card.json", R"({"name": "Card", "rect": "stretch",
      "components": [{"type": "Shape", "colorRole": "surface", "cornerRadius": 32,
                      "outlineRole": "grid-line", "outlineWidth": 2, "shadowBlur": 24,
                      "shadowRole": "shadow", "shadowOffset": [0, 12]}],
      "children": [
        {"name": "Title", "components": [{"type": "Text", "text": "Hello", "fontSize": 56,
          "bold": true, "colorRole": "ink-muted", "alignment": "UpperCenter", "wrap": false}]},
        {"name": "Icon", "components": [{"type": "Image", "colorRole": "danger", "color": "#00FF0080",
          "imageType": "Filled", "fillMethod": "Radial90", "fillOrigin": 3, "fillAmount": 0.25}]},
        {"name": "Switch", "components": [{"type": "Toggle", "isOn": true, "graphic": "Switch/On",
          "offGraphic": "Switch/Off"}],
         "children": [{"name": "On"}, {"name": "Off"}]}]})");
    Node* card = Instantiate("UI/Card");
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(report.Ok()) << (report.Ok() ? "" : report.problems.front());
    auto* shape = card->GetComponent<Shape>();
    EXPECT_EQ(shape->GetColor(), palette::kSurface);
    EXPECT_EQ(shape->OutlineColor(), palette::kGridLine);
    auto* title = card->Find("Title")->GetComponent<Text>();
    EXPECT_EQ(title->GetText(), "Hello");
    EXPECT_EQ(title->FontSize(), 56);
    EXPECT_TRUE(title->Style().bold);
    EXPECT_EQ(title->Style().align, TextAlign::UpperCenter);
    EXPECT_EQ(title->GetColor(), palette::kInkMuted);
    auto* icon = card->Find("Icon")->GetComponent<Image>();
    // The alpha byte 80 in #00FF0080 is hexadecimal for 128, hence 128 / 255, about 0.5.
    EXPECT_EQ(icon->GetColor(), Color::FromHex(0x00FF00, 128 / 255.0f));  // the literal wins
    EXPECT_EQ(icon->Type(), ImageType::Filled);
    EXPECT_EQ(icon->Fill().method, FillMethod::Radial90);
    EXPECT_EQ(icon->Fill().origin, 3);
    EXPECT_FLOAT_EQ(icon->FillAmount(), 0.25f);
    engine->RunFrame();
    // With isOn true the toggle shows `graphic` and hides `offGraphic`; both fields hold paths
    // from the template's root, the same paths that Find takes on the card.
    EXPECT_TRUE(card->Find("Switch/On")->ActiveSelf());
    EXPECT_FALSE(card->Find("Switch/Off")->ActiveSelf());
    EXPECT_TRUE(card->Find("Switch")->GetComponent<Toggle>()->IsOn());
}

TEST_F(WidgetTemplatesTest, MistakesAreReportedWithTheNodePath) {
    files.Write("UI/Broken.json", R"({"name": "Broken", "children": [
        {"name": "Icon", "components": [{"type": "Image", "imageType": "Sliceed", "fillAmount": "half"}]},
        {"name": "Label", "components": [{"type": "Text", "colorRole": "inky", "size": 30}]},
        {"name": "List", "components": [{"type": "ScrollRect", "content": "List/Missing"}]}]})");
    Node* broken = Instantiate("UI/Broken");
    ASSERT_NE(broken, nullptr);  // built with defaults where the template is wrong
    // Looks for a fragment anywhere in any problem, so the checks depend neither on the order of
    // the problems nor on their full wording.
    auto reported = [this](const std::string& fragment) {
        for (const std::string& p : report.problems) {
            if (p.find(fragment) != std::string::npos) return true;
        }
        return false;
    };
    EXPECT_TRUE(reported("Broken/Icon")) << report.problems.size();
    EXPECT_TRUE(reported("Sliceed"));
    EXPECT_TRUE(reported("fillAmount"));
    EXPECT_TRUE(reported("\"size\""));  // not a Text field: fontSize is
    EXPECT_TRUE(reported("List/Missing"));
    // The unknown role is looked for in the log, not in the report, and the text falls back to the
    // ink colour instead of failing to build.
    EXPECT_TRUE(log.Contains("unknown colour role \"inky\""));
    EXPECT_EQ(broken->Find("Label")->GetComponent<Text>()->GetColor(), palette::kInk);
}

TEST_F(WidgetTemplatesTest, AbsurdValuesAreBoundedNotObeyed) {
    files.Write("UI/Absurd.json",
                R"({"name": "Absurd", "components": [{"type": "Shape", "cornerRadius": -5}],
      "children": [
        {"name": "Burst", "components": [{"type": "ParticleEmitter", "playOnAwake": true,
          "maxParticles": 2000000000, "burstCount": 2000000000, "ratePerSecond": 1e12}]},
        {"name": "Label", "components": [{"type": "Text", "text": "x", "fontSize": 1e9, "lineSpacing": -3}]},
        {"name": "Bar", "components": [{"type": "Scrollbar", "value": 7, "size": -1}]},
        {"name": "List", "components": [{"type": "ScrollRect", "content": "List/Content"},
          {"type": "ListView", "columns": -4, "cellSize": [-10, -10], "spacing": [-5, -5]}],
         "children": [{"name": "Content"}]}]})");
    Node* absurd = Instantiate("UI/Absurd");
    ASSERT_NE(absurd, nullptr);
    // Numbers of the right type but out of range do not count as problems; they are bounded
    // without an entry in the report.
    EXPECT_TRUE(report.Ok()) << (report.Ok() ? "" : report.problems.front());
    // playOnAwake starts the emitter, and two frames give it the chance to spawn; the two billion
    // particles asked for must end as at most 5000.
    engine->RunFrames(2);
    EXPECT_LE(absurd->Find("Burst")->GetComponent<ParticleEmitter>()->ParticleCount(), 5000);
    EXPECT_LE(absurd->Find("Label")->GetComponent<Text>()->FontSize(), 512);
    EXPECT_GE(absurd->Find("Label")->GetComponent<Text>()->Style().lineSpacing, 0.1f);
    // Each value lands on the nearest allowed one: 7 becomes 1, the size -1 becomes 0, and so does
    // the corner radius -5.
    EXPECT_EQ(absurd->Find("Bar")->GetComponent<Scrollbar>()->Value(), 1);
    EXPECT_EQ(absurd->Find("Bar")->GetComponent<Scrollbar>()->Size(), 0);
    EXPECT_EQ(absurd->GetComponent<Shape>()->CornerRadius(), 0);
    auto* list = absurd->Find("List")->GetComponent<ListView>();
    EXPECT_EQ(list->Columns(), 1);
    // This template names no cellTemplate, so the factory supplies the cells. With cellSize -10
    // and spacing -5 taken as they are, rows would have no positive height and the number that fit
    // the view would be meaningless.
    list->SetCellFactory([](Node* parent) { return parent->CreateChild("Cell"); });
    list->SetItemCount(1000);
    engine->RunFrame();
    EXPECT_LT(list->ActiveCellCount(), 1000);  // rows of at least a unit: the view holds few
}

TEST_F(WidgetTemplatesTest, ListCellsAreInstancesOfTheCellTemplate) {
    files.Write("UI/Row.json", R"({"name": "Row", "components": [{"type": "Shape"}],
        "children": [{"name": "Label", "rect": "stretch", "components": [{"type": "Text"}]}]})");
    files.Write("UI/Rows.json", R"({"name": "Rows",
        "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [600, 500]},
        "components": [{"type": "Mask"}, {"type": "ScrollRect", "content": "Content"},
                       {"type": "ListView", "cellSize": [0, 100], "cellTemplate": "UI/Row"}],
        "children": [{"name": "Content"}]})");
    Node* rows = Instantiate("UI/Rows");
    ASSERT_NE(rows, nullptr);
    EXPECT_TRUE(report.Ok()) << (report.Ok() ? "" : report.problems.front());
    auto* list = rows->GetComponent<ListView>();
    // Receives a cell and the index of the item it shows. It is set before the item count, so the
    // cells made for those items get their text by the next frame.
    list->SetFillCallback([](Node* row, int index) {
        row->Find("Label")->GetComponent<Text>()->SetText("Item " + std::to_string(index));
    });
    list->SetItemCount(50);
    engine->RunFrame();
    // Only cells in view exist: 500 units of height at 100 per row gives 5 of the 50 items.
    EXPECT_EQ(list->ActiveCellCount(), 5);
    Node* third = list->CellForItem(2);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->Find("Label")->GetComponent<Text>()->GetText(), "Item 2");
    // Item 2 starts 2 * 100 = 200 units down; its width of 600 comes from the list, as the cell
    // width in the template is 0.
    EXPECT_EQ(third->CanvasBounds(), (Rect{0, 200, 600, 100}));

    files.Write("UI/Rows2.json", R"({"name": "Rows2", "components": [{"type": "ScrollRect",
        "content": "Content"}, {"type": "ListView", "cellTemplate": "UI/NoSuchRow"}],
        "children": [{"name": "Content"}]})");
    // The tree is built even though no file was written for the cell template: the ListView
    // exists, and the fault shows as ten items with no cells after three frames and a log message
    // naming the path.
    Node* broken = Instantiate("UI/Rows2");
    ASSERT_NE(broken, nullptr);
    broken->GetComponent<ListView>()->SetItemCount(10);
    engine->RunFrames(3);
    EXPECT_EQ(broken->GetComponent<ListView>()->ActiveCellCount(), 0);
    EXPECT_TRUE(log.Contains("UI/NoSuchRow"));
}

}  // namespace
}  // namespace platform::testing
