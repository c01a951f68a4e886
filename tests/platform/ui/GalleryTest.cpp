// The gallery screen on the headless backend: the template builds without a report, every
// widget is there and works under scripted input, and the screen renders in the visual style.
// Set NONOGRAM_SCREENSHOT_DIR to keep the screenshots for review.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Palette.h"
#include "platform/ui/ParticleEmitter.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/WidgetGallery.h"
#include "platform/ui/Widgets.h"

namespace platform {
namespace {

// Instantiates the gallery template on a software-rendered engine and drives it as a user would,
// with taps, drags, keys and typed text queued as host events. The helpers find nodes by path
// below the gallery root, turn canvas points into pixels and run frames, so a test reads as a list
// of actions followed by checks on widget state or drawn colours. Time advances 0.05 seconds a
// frame, which is how the frame counts in the tests translate into animation lengths.
class GalleryTest : public ::testing::Test {
  protected:
    GalleryTest() {
        EngineOptions options;
        options.assetsRoot = NONOGRAM_TEST_ASSETS;
        options.seed = 1;
        options.inMemoryStore = true;
        // Every frame here is software-rendered: 20 frames a second at a quarter of the
        // canvas keep the tests quick; screenshots for review are taken at the window size.
        options.virtualFrameSeconds = 0.05;
        // Shot tests the same variable, so the larger size is used exactly when pictures are
        // saved.
        const bool review = std::getenv("NONOGRAM_SCREENSHOT_DIR") != nullptr;
        options.pixelWidth = review ? 540 : 270;
        options.pixelHeight = review ? 960 : 480;
        engine = CreateHeadlessEngine(options);
        // The widget types have to be registered before a template that uses them is instantiated.
        RegisterWidgets(engine->Components());
        capture.SetEcho(false);
        // The report outlives the constructor so that a test can check it; a failed build leaves
        // gallery null, which the tests assert against first.
        gallery = engine->Templates().Instantiate("UI/WidgetGallery", engine->Root(), &report);
        engine->RunFrame();
    }

    // The trophy's sparkles redraw every frame while they last; tests of other widgets stop
    // them so only what they do costs a software-rendered frame.
    void StopSparkles() {
        auto* sparkles = Find("Progress/Trophy/Sparkles")->GetComponent<ParticleEmitter>();
        sparkles->Stop();
        // Removes the particles already alive, which would otherwise go on causing redraws until
        // they expired.
        sparkles->Clear();
    }
    // A missing node is recorded as a failure with its path, but the test continues and the caller
    // receives null.
    Node* Find(const std::string& path) {
        Node* node = gallery ? gallery->Find(path) : nullptr;
        EXPECT_NE(node, nullptr) << path;
        return node;
    }
    // Only queues the event. Nothing reacts until a frame runs, so callers can put several events
    // into one frame.
    void Send(HostEventType type, Vec2 canvas) {
        HostEvent e;
        e.type = type;
        e.pixel = engine->GetInput().CanvasToScreen(canvas);
        engine->GetHost().PushEvent(e);
    }
    void TapAt(Vec2 canvas) {
        Send(HostEventType::PointerDown, canvas);
        Send(HostEventType::PointerUp, canvas);
        engine->RunFrame();
    }
    void Tap(const std::string& path) {
        if (Node* node = Find(path)) TapAt(node->CanvasCenter());
    }
    // The press, each move and the release get separate frames, so widgets see gradual motion over
    // time. With 10 steps, t runs from 0.1 to 1.0 and the last move lands exactly on the end
    // point; the whole drag takes 12 frames, or 0.6 seconds.
    void Drag(Vec2 from, Vec2 to, int steps = 10) {
        Send(HostEventType::PointerDown, from);
        engine->RunFrame();
        for (int i = 1; i <= steps; ++i) {
            float t = static_cast<float>(i) / static_cast<float>(steps);
            Send(HostEventType::PointerMove,
                 {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
            engine->RunFrame();
        }
        Send(HostEventType::PointerUp, to);
        engine->RunFrame();
    }
    void Key(const std::string& name) {
        HostEvent e;
        e.type = HostEventType::KeyDown;
        e.key = name;
        engine->GetHost().PushEvent(e);
        engine->RunFrame();
    }
    void Type(const std::string& text) {
        HostEvent e;
        e.type = HostEventType::TextInput;
        e.text = text;
        engine->GetHost().PushEvent(e);
        engine->RunFrame();
    }
    std::string TextAt(const std::string& path) {
        Node* node = Find(path);
        Text* text = node ? node->GetComponent<Text>() : nullptr;
        // The marker keeps a missing node or Text component distinct from a label that is merely
        // empty.
        return text ? text->GetText() : "<none>";
    }
    // The drawn colour at a canvas point.
    Color PixelAt(Vec2 canvas) {
        // Brings the picture up to date first, as the pixels read back are those of the last
        // drawing.
        engine->DrawIfDirty();
        Image8 pixels = engine->GetRenderer().ReadPixels();
        Vec2 p = engine->GetInput().CanvasToScreen(canvas);
        // Rows are stored one after another with four bytes a pixel. At a width of 270, canvas
        // point (20, 1000) is pixel (5, 250), so its red byte is at (250 * 270 + 5) * 4 = 270020.
        size_t at = (static_cast<size_t>(p.y) * static_cast<size_t>(pixels.width) +
                     static_cast<size_t>(p.x)) *
                    4;
        return {pixels.rgba[at] / 255.0f, pixels.rgba[at + 1] / 255.0f,
                pixels.rgba[at + 2] / 255.0f, 1};
    }
    void Shot(const std::string& name) {
        const char* dir = std::getenv("NONOGRAM_SCREENSHOT_DIR");
        if (dir == nullptr) return;
        engine->DrawIfDirty();
        engine->GetRenderer().SaveScreenshot(std::string(dir) + "/" + name + ".png");
    }

    // Declared before the engine, so it is built first and destroyed last, and is still there
    // while the engine shuts down.
    LogCapture capture;
    std::unique_ptr<Engine> engine;
    TemplateReport report;
    Node* gallery = nullptr;
};

// Compares colour channels to within three 8-bit steps and ignores alpha: 100 against 102 passes,
// 100 against 104 does not.
bool Near(Color a, Color b) {
    auto close = [](float x, float y) { return std::abs(x - y) < 3.0f / 255; };
    return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b);
}

TEST_F(GalleryTest, BuildsWithoutProblemsAndDrawsInThePalette) {
    ASSERT_NE(gallery, nullptr);
    EXPECT_TRUE(report.Ok()) << (report.problems.empty() ? "" : report.problems.front());
    // Whatever was logged since the fixture was built counts as a failure, and each line is
    // reported instead of stopping at the first.
    for (const std::string& line : capture.Lines()) ADD_FAILURE() << line;
    engine->RunFrames(10);
    Shot("gallery");
    EXPECT_TRUE(Near(PixelAt({20, 1000}), palette::kBackground));
    Rect play = Find("Buttons/Play")->CanvasBounds();
    EXPECT_TRUE(Near(PixelAt({play.x + 30, play.y + 30}), palette::kAccent));
    Rect card = Find("Toggles/Surface")->CanvasBounds();
    // At a quarter of the canvas size, 12 units is three pixels inside the card's top edge.
    EXPECT_TRUE(Near(PixelAt({card.x + card.w / 2, card.y + 12}), palette::kSurface));
    Rect sound = Find("Toggles/Sound/Switch/On")->CanvasBounds();
    EXPECT_TRUE(Near(PixelAt({sound.x + 24, sound.y + sound.h / 2}), palette::kAccent));
}

TEST_F(GalleryTest, PlayAddsCoinsAndBurstsCoinsThatFallAway) {
    ASSERT_NE(gallery, nullptr);
    StopSparkles();
    EXPECT_EQ(TextAt("Header/Coins/Label"), "1,250");
    Tap("Buttons/Play");
    EXPECT_EQ(TextAt("Header/Coins/Label"), "1,300");
    auto* confetti = Find("Confetti")->GetComponent<ParticleEmitter>();
    EXPECT_GT(confetti->ParticleCount(), 0);
    engine->RunFrames(2);
    Shot("gallery-confetti");
    // Together with the two frames above this makes 26 * 0.05 = 1.3 seconds, just past the longest
    // lifetime.
    engine->RunFrames(24);  // the longest-lived coin lasts 1.2 s
    EXPECT_EQ(confetti->ParticleCount(), 0);
    // The locked button sits in a group that takes no interaction.
    auto* locked = Find("Buttons/Locked")->GetComponent<Button>();
    EXPECT_FALSE(locked->IsInteractable());
}

TEST_F(GalleryTest, SwitchesAndTierTabsRespondToTaps) {
    ASSERT_NE(gallery, nullptr);
    StopSparkles();
    auto* music = Find("Toggles/Music")->GetComponent<Toggle>();
    EXPECT_FALSE(music->IsOn());
    Tap("Toggles/Music");
    EXPECT_TRUE(music->IsOn());
    EXPECT_TRUE(Find("Toggles/Music/Switch/On")->ActiveSelf());
    EXPECT_FALSE(Find("Toggles/Music/Switch/Off")->ActiveSelf());

    Tap("Toggles/Tiers/Hard");
    EXPECT_EQ(TextAt("Toggles/Caption"), "Tier: Hard");
    EXPECT_TRUE(Find("Toggles/Tiers/Hard")->GetComponent<Toggle>()->IsOn());
    EXPECT_FALSE(Find("Toggles/Tiers/Mid")->GetComponent<Toggle>()->IsOn());
    Tap("Toggles/Tiers/Hard");  // the chosen tab stays chosen
    EXPECT_TRUE(Find("Toggles/Tiers/Hard")->GetComponent<Toggle>()->IsOn());
}

TEST_F(GalleryTest, CodeFieldTakesTypedTextAndEchoesItOnReturn) {
    ASSERT_NE(gallery, nullptr);
    StopSparkles();
    Tap("Text/Code");
    Type("GIFT");
    // The three bytes form one UTF-8 character and arrive in a single event, so the field must
    // append them whole.
    Type("\xE7\xA4\xBC");  // a CJK character from the input method
    EXPECT_FALSE(Find("Text/Code/Placeholder")->ActiveSelf());
    Shot("gallery-typing");
    Key("Return");
    EXPECT_EQ(TextAt("Text/Echo"), "Code: GIFT\xE7\xA4\xBC");
}

TEST_F(GalleryTest, ListAndGridRecycleTheirCellsWhileScrolling) {
    ASSERT_NE(gallery, nullptr);
    StopSparkles();
    auto* list = Find("List/View")->GetComponent<ListView>();
    EXPECT_EQ(list->ItemCount(), 30);
    // Taken before scrolling, as the baseline for the recycling check below.
    int visible = list->ActiveCellCount();
    EXPECT_LT(visible, 8);
    Rect view = Find("List/View")->CanvasBounds();
    // Dragging upwards moves the content up by nearly the height of the view, which brings later
    // rows in.
    Drag({view.x + 200, view.y + view.h - 20}, {view.x + 200, view.y + 20});
    engine->RunFrames(10);  // the fling carries on a little
    EXPECT_GT(list->VisibleItems().first, 2);
    // Scrolling may add two cells at most. A list that made a cell for each item passed would
    // exceed this.
    EXPECT_LE(list->CreatedCellCount(), visible + 2);
    auto* bar = Find("List/Scrollbar")->GetComponent<Scrollbar>();
    EXPECT_GT(bar->Value(), 0);
    Node* row = list->CellForItem(list->VisibleItems().first);
    ASSERT_NE(row, nullptr);
    // A recycled cell must be renamed for the item it now shows, not keep the name of its earlier
    // one.
    EXPECT_EQ(row->Name(), "Row" + std::to_string(list->VisibleItems().first));

    auto* grid = Find("Levels/View")->GetComponent<GridView>();
    grid->ScrollToRow(6, 0);
    engine->RunFrame();
    // The grid has three cells to a row, so row 6 begins with item 6 * 3 = 18.
    EXPECT_EQ(grid->VisibleItems().first, 18);
    EXPECT_NE(grid->CellForItem(18), nullptr);
    Shot("gallery-scrolled");
}

TEST_F(GalleryTest, SettingsOpensADialogThatGrowsInAndFadesOut) {
    ASSERT_NE(gallery, nullptr);
    StopSparkles();
    Node* dialog = Find("Dialog");
    EXPECT_FALSE(dialog->ActiveSelf());
    Tap("Buttons/Settings");
    EXPECT_TRUE(dialog->ActiveSelf());
    auto* group = dialog->GetComponent<CanvasGroup>();
    // Only the tap's own frame has run, 0.05 seconds, so the fade and the growth are still under
    // way.
    EXPECT_LT(group->Alpha(), 0.5f);
    EXPECT_LT(Find("Dialog/Card")->LocalScale().x, 1.0f);
    engine->RunFrames(8);  // 0.4 s
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(Find("Dialog/Card")->LocalScale().x, 1.0f);
    Shot("gallery-dialog");
    // The dialog's layer is above the page: a tap on the page's Play lands on the dimmer.
    int coins = gallery->GetComponent<WidgetGallery>()->Coins();
    // The tap goes to the centre of Play on the canvas, and whichever node is topmost there
    // receives it. The coin count, read beforehand, shows that Play did not.
    Tap("Buttons/Play");
    EXPECT_EQ(gallery->GetComponent<WidgetGallery>()->Coins(), coins);
    engine->RunFrames(8);
    EXPECT_FALSE(dialog->ActiveSelf());  // the dimmer closed it

    Tap("Buttons/Settings");
    // The opening animation is given time to finish before the next input, and the closing one
    // before the dialog is checked as inactive.
    engine->RunFrames(8);
    Tap("Dialog/Card/Go");
    engine->RunFrames(8);
    EXPECT_FALSE(dialog->ActiveSelf());

    Tap("Buttons/Settings");
    engine->RunFrames(8);
    Key("Escape");  // the back key closes the dialog, not the screen
    engine->RunFrames(8);
    EXPECT_FALSE(dialog->ActiveSelf());
    EXPECT_FALSE(engine->QuitRequested());
    // With the dialog closed, going back now leaves the screen. The check above makes sure that
    // quitting was not already requested by Escape.
    Tap("Header/Back");
    EXPECT_TRUE(engine->QuitRequested());
}

}  // namespace
}  // namespace platform
