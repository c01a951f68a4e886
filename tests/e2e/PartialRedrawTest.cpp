// Drawing only what changed must show what drawing everything shows: after every drawn frame
// of real screens (the main menu, the widget gallery) and of a scene that puts nodes through
// every kind of change, the frame on show is compared with the same draw list drawn whole.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "MenuRunFixture.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/render/SoftwareRenderer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/NodeLayout.h"
#include "platform/ui/Shape.h"
#include "platform/ui/Text.h"

namespace {

using platform::Engine;
using platform::Node;
using platform::Vec2;

enum class Screen { MainMenu, Gallery, Changes };

struct Scenario {
    const char* name;
    Screen screen;
    const char* script;
    int pixelWidth = 540;
};

// After each drawn frame: the frame on show against the whole redraw of its draw list.
class RedrawCheck {
  public:
    explicit RedrawCheck(Engine& engine) : engine_(engine) {
        renderer_ = dynamic_cast<platform::SoftwareRenderer*>(&engine.GetRenderer());
        hook_ = engine.AddFrameHook(platform::FramePhase::EndOfFrame, [this] { Check(); });
    }
    ~RedrawCheck() { engine_.RemoveFrameHook(hook_); }

    bool HasRenderer() const { return renderer_ != nullptr; }
    int compared = 0;
    int partial = 0;
    int differing = 0;
    std::string firstDifference;

  private:
    void Check() {
        if (engine_.PresentedFrames() == presented_) return;
        presented_ = engine_.PresentedFrames();
        ++compared;
        const auto& regions = renderer_->PresentedRegions();
        const platform::raster::PixelRect whole{0, 0, renderer_->PixelWidth(),
                                                renderer_->PixelHeight()};
        if (!(regions.size() == 1 && regions[0] == whole)) ++partial;
        const platform::Image8 shown = renderer_->ReadPixels();
        const platform::Image8 redrawn = renderer_->DrawWhole(engine_.LastDrawList());
        if (shown.rgba == redrawn.rgba) return;
        ++differing;
        if (!firstDifference.empty()) return;
        for (size_t i = 0; i < shown.rgba.size(); ++i) {
            if (shown.rgba[i] != redrawn.rgba[i]) {
                const size_t pixel = i / 4;
                firstDifference = "frame " + std::to_string(engine_.GetTime().frameCount) +
                                  ", pixel (" + std::to_string(pixel % shown.width) + ", " +
                                  std::to_string(pixel / shown.width) + ")";
                break;
            }
        }
    }

    Engine& engine_;
    platform::SoftwareRenderer* renderer_ = nullptr;
    Engine::HookId hook_ = 0;
    int64_t presented_ = 0;
};

// A node of the canvas rectangle r (top-left corner and size) under parent.
Node* Place(Node* parent, const std::string& name, platform::Rect r) {
    return platform::AddNode(parent, name, {0, 0}, {0, 0}, {0, 0}, {r.x, r.y}, {r.w, r.h});
}

// A panel with a shadow, a clipped window with a picture that moves out of it and back, a label
// whose text changes, a fading group, a node that is destroyed, one made mid-way, a spinning
// picture and a square drifting over the card's corner and a tilted ellipse; nodes re-parented,
// reordered, hidden and shown, recoloured. Frame by frame from the frame it is built in.
void BuildChangingScene(Engine& engine) {
    Node* panel = Place(engine.Root(), "Panel", {100, 200, 800, 1000});
    auto* card = panel->AddComponent<platform::Shape>();
    card->SetCornerRadius(32);
    card->SetShadow(24, platform::Color::FromHex(0x000000, 0.2f), {0, 8});
    Node* window = Place(panel, "Window", {60, 60, 500, 300});
    window->AddComponent<platform::Mask>();
    window->AddComponent<platform::Image>()->SetColor(platform::Color::FromHex(0xDDE6F7));
    Node* mover = Place(window, "Mover", {-40, 80, 120, 120});
    mover->AddComponent<platform::Image>()->SetSprite("Atlas/Icons#disc");
    Node* label = Place(panel, "Label", {60, 420, 600, 80});
    auto* text = label->AddComponent<platform::Text>();
    text->SetText("Before");
    Node* fader = Place(panel, "Fader", {60, 540, 300, 200});
    auto* group = fader->AddComponent<platform::CanvasGroup>();
    auto* disc = Place(fader, "Disc", {0, 0, 300, 200})->AddComponent<platform::Shape>();
    disc->SetKind(platform::ShapeKind::Ellipse);
    disc->SetColor(platform::Color::FromHex(0x3B82F6));
    Node* doomed = Place(panel, "Doomed", {420, 560, 200, 160});
    doomed->AddComponent<platform::Shape>()->SetColor(platform::Color::FromHex(0xEF4444));
    Node* spinner = Place(engine.Root(), "Spinner", {700, 1100, 160, 160});
    spinner->SetPivot({0.5f, 0.5f});
    spinner->AddComponent<platform::Image>()->SetSprite("Atlas/Icons#sparkle");
    Node* tilted = Place(engine.Root(), "Tilted", {300, 1300, 500, 300});
    tilted->SetRotation(7);
    auto* tiltedCard = tilted->AddComponent<platform::Shape>();
    tiltedCard->SetKind(platform::ShapeKind::Ellipse);
    tiltedCard->SetShadow(16, platform::Color::FromHex(0x000000, 0.3f), {0, 6});
    // Across the card's rounded corner and shadow, then over the tilted ellipse.
    Node* drifter = Place(engine.Root(), "Drifter", {40, 1150, 40, 40});
    drifter->AddComponent<platform::Image>()->SetColor(platform::Color::FromHex(0x22C55E));

    const int64_t start = engine.GetTime().frameCount;
    engine.AddFrameHook(platform::FramePhase::Update, [=, &engine] {
        const int64_t f = engine.GetTime().frameCount - start;
        if (f < 60) {
            mover->SetAnchoredPosition({-40.0f + 9.0f * static_cast<float>(f), 80});
            spinner->SetRotation(3.0f * static_cast<float>(f));
            drifter->SetAnchoredPosition(
                {40.0f + 9.1f * static_cast<float>(f), 1150.0f + 3.3f * static_cast<float>(f)});
        }
        if (f == 10) text->SetText("Changed");
        if (f == 18) text->SetText("A longer text, changed again");
        if (f >= 20 && f < 40) group->SetAlpha(1.0f - static_cast<float>(f - 20) / 20.0f);
        if (f == 30) doomed->Destroy();
        if (f == 34) {
            Node* late = Place(panel, "Late", {420, 760, 160, 160});
            late->AddComponent<platform::Image>()->SetSprite("Atlas/Icons#heart");
        }
        if (f == 40) mover->SetParent(panel);  // out of the clip
        if (f == 46) mover->SetParent(window);
        if (f == 50) label->SetSiblingIndex(0);  // under the window
        if (f == 52) fader->SetActive(false);
        if (f == 56) fader->SetActive(true);
        if (f == 58) card->SetColor(platform::Color::FromHex(0xFFF7E6));
        if (f == 62) panel->SetLocalScale({0.98f, 0.98f});
    });
}

const Scenario kScenarios[] = {
    {"main menu at rest, its sparkles flying", Screen::MainMenu, "frames 120\n"},
    {"main menu strip sliding to each panel and back", Screen::MainMenu,
     "tap Menu/Group/MainBoard/Bottom/Toggles/Calendar\nframes 40\n"
     "tap Menu/Group/MainBoard/Bottom/Toggles/Statistics\nframes 40\n"
     "tap Menu/Group/MainBoard/Bottom/Toggles/Home\nframes 40\n"},
    {"main menu at an uneven scale", Screen::MainMenu, "frames 60\n", 500},
    {"gallery's play: confetti and the coin count", Screen::Gallery,
     "tap WidgetGallery/Buttons/Play\nframes 60\n"},
    {"gallery's dialog growing in and fading out", Screen::Gallery,
     "tap WidgetGallery/Buttons/Settings\nframes 30\ntap WidgetGallery/Dialog/Card/Go\nframes "
     "30\n"},
    {"gallery's switches, tabs and typed text", Screen::Gallery,
     "tap WidgetGallery/Toggles/Music\nframes 10\ntap WidgetGallery/Toggles/Tiers/Hard\n"
     "frames 10\ntap WidgetGallery/Text/Code\ntext 1234\nkey Return\nframes 10\n"},
    {"gallery's list scrolled by dragging and by the wheel", Screen::Gallery,
     "drag 300 1300 300 1100 8\nframes 30\nwheel 0 -3\nframes 20\n"},
    {"nodes moving, fading, destroyed, re-parented, changing text", Screen::Changes, "frames 70\n"},
    {"the same changes at an uneven scale", Screen::Changes, "frames 70\n", 500},
};

class PartialRedraw : public e2e::MenuRun {
  protected:
    // The screen of the scenario on a fresh engine, settled.
    Engine& Open(const Scenario& scenario) {
        pixelWidth_ = scenario.pixelWidth;
        if (scenario.screen == Screen::MainMenu) return Run();
        engine_.reset();
        platform::EngineOptions options;
        options.assetsRoot = NONOGRAM_TEST_ASSETS;
        options.inMemoryStore = true;
        options.seed = 1;
        options.pixelWidth = pixelWidth_;
        options.pixelHeight = pixelWidth_ * 16 / 9;
        engine_ = platform::CreateHeadlessEngine(options);
        RegisterComponentTypes(engine_->Components());
        if (scenario.screen == Screen::Gallery) {
            EXPECT_TRUE(StartGame(*engine_, "UI/WidgetGallery"));
        } else {
            BuildChangingScene(*engine_);
        }
        engine_->RunFrames(2);
        return *engine_;
    }
};

TEST_F(PartialRedraw, EveryFrameComesOutAsAWholeRedrawWould) {
    for (const Scenario& scenario : kScenarios) {
        SCOPED_TRACE(scenario.name);
        Engine& engine = Open(scenario);
        RedrawCheck check(engine);
        ASSERT_TRUE(check.HasRenderer());
        ASSERT_TRUE(Script(scenario.script));
        EXPECT_EQ(check.differing, 0)
            << "first at " << check.firstDifference << " of " << check.compared << " frames";
        // The comparison means something only where parts of frames were drawn.
        EXPECT_GT(check.partial, 0) << check.compared << " frames drawn";
    }
}

}  // namespace
