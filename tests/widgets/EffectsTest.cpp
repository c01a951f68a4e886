// Appearance effects, the black layer and the element helpers.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "WidgetEngineFixture.h"
#include "platform/engine/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleEmitter.h"
#include "platform/ui/Shape.h"
#include "widgets/effects/AutoRing.h"
#include "widgets/effects/Black.h"
#include "widgets/effects/CloseDisable.h"
#include "widgets/effects/ElementTools.h"
#include "widgets/effects/ParticalSystemIgnoreTimeScale.h"
#include "widgets/effects/RotateRectangle.h"
#include "widgets/effects/ScreenEffects.h"
#include "widgets/effects/TweenAnimation.h"
#include "widgets/effects/X_Effect.h"

namespace widgets {
namespace {

using platform::Node;
using platform::Vec2;

// Builds small scenes of boxes, attaches one effect at a time and checks what it does to scale,
// position, opacity, size or child count as frames run on the virtual clock. Most checks come in
// pairs around a deadline: one just before a change is due and one just after. The tests for the
// black layer use their own fixture, which creates the layer from its template before the test
// body starts. Tests that stop the game clock set timeScale to 0, run on, and put it back to 1 at
// the end.
class EffectsTest : public testing::WidgetEngineTest {};

// The circle on the image follows the ring's slider as its radius and the ring's Center() as its
// middle. The ring stops by itself once the slider reaches kEndSlider, and Close() then brings the
// radius back to 0.
TEST_F(EffectsTest, AutoRingAtItsDefaultSpeedEndsAfterAboutTwoSeconds) {
    Node* picture = Box("Picture", {140, 560, 800, 800});
    auto* image = picture->AddComponent<platform::Image>();
    Node* centre = Box("Centre", {300, 700, 10, 10});  // off the picture's middle
    auto* ring = picture->AddComponent<AutoRing>();
    ring->pic = centre;
    engine_->RunFrame();
    EXPECT_TRUE(ring->IsRunning());
    // The centre in the picture's own space: (305, 705) on the canvas, the picture's pivot at
    // (540, 960).
    EXPECT_NEAR(ring->Center().x, -235, 1e-3);
    EXPECT_NEAR(ring->Center().y, -255, 1e-3);
    EXPECT_NEAR(image->Circle().center.x, -235, 1e-3);

    // Starts at 1 because the frame run above already moved the ring. The limit of 600 keeps a
    // ring that never ends from hanging the test: the loop leaves and the check on the seconds
    // fails instead.
    int frames = 1;
    float previous = ring->Slider();
    while (ring->IsRunning() && frames < 600) {
        engine_->RunFrame();
        ++frames;
        // The frame that ends the ring is left out of the growth and radius checks, but its slider
        // value still goes into previous, so the check after the loop compares against the final
        // value.
        if (ring->IsRunning()) {
            EXPECT_GT(ring->Slider(), previous);
            EXPECT_FLOAT_EQ(image->Circle().radius, ring->Slider());
        }
        previous = ring->Slider();
    }
    const double seconds = frames * kFrameSeconds;
    EXPECT_GT(seconds, 1.95);
    EXPECT_LT(seconds, 2.1);
    EXPECT_GE(ring->Slider(), AutoRing::kEndSlider);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(ring->Slider(), previous);  // stopped for good

    ring->Close();
    EXPECT_FLOAT_EQ(image->Circle().radius, 0);
}

// Three frames first put the ring under way, so the slider is compared from the middle of a run.
// The value is read after the clock is stopped and before another frame, so a single further step
// would show.
TEST_F(EffectsTest, AutoRingStandsStillWhileTheGameClockDoes) {
    Node* picture = Box("Picture", {0, 0, 100, 100});
    picture->AddComponent<platform::Image>();
    auto* ring = picture->AddComponent<AutoRing>();
    engine_->RunFrames(3);
    engine_->GetTime().timeScale = 0;
    const float at = ring->Slider();
    Seconds(1);
    EXPECT_FLOAT_EQ(ring->Slider(), at);
    engine_->GetTime().timeScale = 1;
}

// The effect waits at scale 0, then grows to 1. The samples fall at 0.15 s (still 0), 0.4 s
// (growing) and 0.6 s (done). Hiding and showing the element starts it over, and the scale must be
// 0 at once, before a frame runs, or the badge would flash at full size.
TEST_F(EffectsTest, XEffectPopsInEachTimeTheElementShows) {
    Node* badge = Box("Badge", {0, 0, 100, 100});
    badge->AddComponent<X_Effect>();
    engine_->RunFrame();
    EXPECT_FLOAT_EQ(badge->LocalScale().x, 0);
    Seconds(0.15);
    EXPECT_FLOAT_EQ(badge->LocalScale().x, 0);  // still waiting
    Seconds(0.25);
    EXPECT_GT(badge->LocalScale().x, 0);
    Seconds(0.2);
    EXPECT_FLOAT_EQ(badge->LocalScale().x, 1);

    badge->SetActive(false);
    badge->SetActive(true);
    EXPECT_FLOAT_EQ(badge->LocalScale().x, 0);
    Seconds(0.6);
    EXPECT_FLOAT_EQ(badge->LocalScale().x, 1);
}

// Black layer fixture. The layer node hides itself between fades, so the tests keep a pointer to
// it and read ActiveSelf() to tell whether a fade is on. Callbacks write to heard_, which shows
// both which ones ran and in what order.
class BlackTest : public testing::WidgetEngineTest {
  protected:
    BlackTest() {
        layer_ = engine_->Templates().Instantiate(Black::kTemplate, nullptr);
        // One frame lets the new layer settle: the first test expects Ins() to be set and the node
        // to be hidden by the time its body starts.
        engine_->RunFrame();
    }
    Node* layer_ = nullptr;
    std::vector<std::string> heard_;
};

// The layer shows at full opacity in the FadeIn call itself, without waiting for a frame, so the
// scene beneath is never seen uncovered first. Half of the 0.5 s gives an opacity near 0.5, and at
// 0.55 s the layer is hidden and the callback has run once.
TEST_F(BlackTest, FadeInGoesFromOpaqueToHiddenAndThenCallsBack) {
    ASSERT_NE(Black::Ins(), nullptr);
    EXPECT_FALSE(layer_->ActiveSelf());
    Black::Ins()->FadeIn(0.5f, [this] { heard_.push_back("in"); });
    EXPECT_TRUE(layer_->ActiveSelf());
    EXPECT_FLOAT_EQ(Black::Ins()->Opacity(), 1);
    Seconds(0.25);
    EXPECT_NEAR(Black::Ins()->Opacity(), 0.5f, 0.05f);
    Seconds(0.3);
    EXPECT_FALSE(layer_->ActiveSelf());
    EXPECT_EQ(heard_, (std::vector<std::string>{"in"}));
}

TEST_F(BlackTest, FadeOutInDarkensCallsBothInOrderAndANewFadeStopsTheOld) {
    Black* black = Black::Ins();
    black->FadeOutIn(
        0.3f, [this] { heard_.push_back("out:" + std::to_string(Black::Ins()->Opacity())); },
        [this] { heard_.push_back("in"); });
    EXPECT_FLOAT_EQ(black->Opacity(), 0);
    Seconds(0.15);
    EXPECT_NEAR(black->Opacity(), 0.5f, 0.07f);
    Seconds(0.7);
    EXPECT_EQ(heard_, (std::vector<std::string>{"out:1.000000", "in"}));
    EXPECT_FALSE(layer_->ActiveSelf());

    heard_.clear();
    // This fade would end at 1 s but is replaced after 0.2 s. The 1.5 s wait goes well past its
    // old end, so a callback that outlived its fade would show up in heard_ as "first".
    black->FadeIn(1, [this] { heard_.push_back("first"); });
    Seconds(0.2);
    black->FadeIn(0.2f, [this] { heard_.push_back("second"); });
    Seconds(1.5);
    EXPECT_EQ(heard_, (std::vector<std::string>{"second"}));
}

// The button covers the whole canvas and the tap comes while the layer has just turned opaque, so
// a layer that caught taps would leave clicks at 0. With the game clock at 0, the fade can finish
// only if it runs on real time.
TEST_F(BlackTest, TheLayerNeverTakesATapAndFadesOnRealTime) {
    Node* button = Box("Button", {0, 0, 1080, 1920});
    button->AddComponent<platform::Image>();
    int clicks = 0;
    button->AddComponent<platform::Button>()->onClick.AddListener([&clicks] { ++clicks; });
    engine_->GetTime().timeScale = 0;
    Black::Ins()->FadeIn(0.5f);
    bot_->TapAt({540, 960});
    EXPECT_EQ(clicks, 1);
    Seconds(0.6);
    EXPECT_FALSE(layer_->ActiveSelf());
    engine_->GetTime().timeScale = 1;
}

// Calls the screen hooks directly, with the argument of OnUIResume telling whether the screen had
// been covered. A cover leads to a fade under both settings, while coming back from an overlay
// does not, since the screen stayed in view.
TEST_F(BlackTest, UIFadeInFadesOnShowUnlessOnlyOnResumeAndOnResumeOnlyFromACover) {
    struct Case {
        bool onlyOnResume;
        const char* call;
        bool fades;
    };
    const std::vector<Case> cases = {
        {false, "show", true},
        {true, "show", false},
        {false, "resume cover", true},
        {true, "resume cover", true},
        {false, "resume overlay", false},
    };
    Node* screen = Box("Screen", {0, 0, 1080, 1920});
    auto* fade = screen->AddComponent<UIFadeIn>();
    engine_->RunFrame();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.call) + (c.onlyOnResume ? ", only on resume" : ""));
        fade->onlyOnResume = c.onlyOnResume;
        const std::string call = c.call;
        if (call == "show") fade->OnUIShow({});
        if (call == "resume cover") fade->OnUIResume(true);
        if (call == "resume overlay") fade->OnUIResume(false);
        // FadeIn shows the layer at once, so its active state right after the call tells whether a
        // fade began. The wait below lets that fade finish, so the next case starts from a hidden
        // layer.
        EXPECT_EQ(layer_->ActiveSelf(), c.fades);
        Seconds(UIFadeIn::kFadeSeconds + 0.1);
        EXPECT_FALSE(layer_->ActiveSelf());
    }
}

// The card stays hidden until both tweens are set up, so neither starts on default values. The
// fade has autoPlay off: its alpha stays at 1 rather than going to its from value of 0, until the
// replay starts it along with the scale tween.
TEST_F(EffectsTest, TweenOnUIShowPlaysTheElementsTweensAgainFromTheStart) {
    Node* card = HiddenBox("Card", {0, 0, 100, 100});
    card->AddComponent<platform::CanvasGroup>();
    auto* grow = card->AddComponent<TweenAnimation>();
    grow->kind = TweenAnimation::Kind::Scale;
    grow->from = {0.5f};
    grow->to = {1.0f};
    grow->duration = 0.3f;
    auto* fade = card->AddComponent<TweenAnimation>();
    fade->kind = TweenAnimation::Kind::Fade;
    fade->from = {0};
    fade->to = {1};
    fade->duration = 0.3f;
    fade->autoPlay = false;
    auto* replay = card->AddComponent<TweenOnUIShow>();
    card->SetActive(true);
    engine_->RunFrame();
    Seconds(0.5);
    EXPECT_FLOAT_EQ(card->LocalScale().x, 1);
    EXPECT_FLOAT_EQ(card->GetComponent<platform::CanvasGroup>()->Alpha(), 1);  // never played

    replay->OnUIShow({});
    // Both tweens jump to their from values inside OnUIShow, before a frame runs, so the end state
    // of the last run is not drawn again.
    EXPECT_FLOAT_EQ(card->LocalScale().x, 0.5f);
    EXPECT_FLOAT_EQ(card->GetComponent<platform::CanvasGroup>()->Alpha(), 0);
    Seconds(0.15);
    EXPECT_GT(card->LocalScale().x, 0.5f);
    EXPECT_LT(card->LocalScale().x, 1.0f);
    Seconds(0.3);
    EXPECT_FLOAT_EQ(card->LocalScale().x, 1);
    EXPECT_FLOAT_EQ(card->GetComponent<platform::CanvasGroup>()->Alpha(), 1);
}

// The component sits on the close button but moves and hides the parent panel. The panel's middle
// starts at 140 + 400 = 540 and ends half its width further right, at 940, while its y stays at
// 960. It is still shown at 0.5 s and gone at 1.1 s.
TEST_F(EffectsTest, CloseDisableSlidesItsPanelAsideForASecondAndHidesIt) {
    Node* panel = Box("Panel", {140, 660, 800, 600});
    Node* close = Box("Close", {0, 0, 120, 120}, panel);
    close->AddComponent<platform::Image>();
    close->AddComponent<platform::Button>();
    close->AddComponent<CloseDisable>();
    engine_->RunFrame();
    bot_->TapAt(close->CanvasCenter());
    Seconds(0.5);
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_GT(panel->Position().x, 540);
    Seconds(0.6);
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_NEAR(panel->Position().x, 800 * 0.5f + 540, 1e-3);
    EXPECT_NEAR(panel->Position().y, 960, 1e-3);
}

// Copies are due at 0.5, 1.0 and 1.5 s, then again at 5.5, 6.0 and 6.5 s. The moments in the table
// lie about 0.1 s to either side of these beats, so a copy that comes early or late changes a
// count.
TEST_F(EffectsTest, RotateRectangleSpawnsItsBurstsOnTheDesignedBeat) {
    Node* area = HiddenBox("Area", {0, 0, 400, 400});
    auto* spawner = area->AddComponent<RotateRectangle>();
    spawner->templatePath = "UI/Effects/Confetto";
    spawner->x1 = -50;
    spawner->x2 = 50;
    spawner->y1 = 10;
    spawner->y2 = 12;
    area->SetActive(true);
    engine_->RunFrame();
    // Defaults: after 0.5 s, three copies 0.5 s apart, a burst every 5 s.
    const std::vector<std::pair<double, int>> expected = {{0.4, 0}, {0.6, 1}, {1.1, 2}, {1.6, 3},
                                                          {5.4, 3}, {5.6, 4}, {6.6, 6}};
    int frame = 0;
    for (const auto& [at, count] : expected) {
        // Goes frame by frame instead of skipping to the moment, so a new copy is caught in the
        // frame that made it. It is the last child, and its point is drawn with the upper bounds
        // left out: y1 = 10 and y2 = 12 allow 10 and 11.
        while ((frame + 1) * kFrameSeconds < at) {
            const int before = area->ChildCount();
            engine_->RunFrame();
            ++frame;
            if (area->ChildCount() == before) continue;
            // A new copy, where it was put before it moved: a whole-number point of the area.
            const Vec2 put = area->Child(area->ChildCount() - 1)->AnchoredPosition();
            EXPECT_EQ(put.x, std::floor(put.x));
            EXPECT_GE(put.x, -50.0f);
            EXPECT_LT(put.x, 50.0f);
            EXPECT_TRUE(put.y == 10 || put.y == 11) << put.y;
        }
        EXPECT_EQ(spawner->Spawned(), count) << "at " << at << " s";
    }
    EXPECT_EQ(area->ChildCount(), 6);
}

TEST_F(EffectsTest, RotateRectangleKeepsFewCopiesAliveAndStopsOnAMissingTemplate) {
    Node* area = HiddenBox("Area", {0, 0, 400, 400});
    auto* spawner = area->AddComponent<RotateRectangle>();
    spawner->templatePath = "UI/Effects/Confetto";
    // With both waits and the lifetime at 0, the timing no longer spaces the copies out, which
    // leaves kMostAlive as the bound to be tested on the number of children.
    spawner->spawnCd1 = 0;
    spawner->spawnCd2 = 0;
    spawner->lifetime = 0;
    area->SetActive(true);
    engine_->RunFrame();
    Seconds(5);
    EXPECT_LE(area->ChildCount(), RotateRectangle::kMostAlive);

    Node* broken = HiddenBox("Broken", {0, 0, 400, 400});
    auto* nothing = broken->AddComponent<RotateRectangle>();
    nothing->templatePath = "UI/Effects/NoSuchTemplate";
    broken->SetActive(true);
    auto reports = [this] {
        int count = 0;
        for (const std::string& line : capture_.Lines()) {
            if (line.find("NoSuchTemplate") != std::string::npos) ++count;
        }
        return count;
    };
    Seconds(1);
    const int first = reports();
    EXPECT_GT(first, 0);
    // Long enough for the bursts due at about 5.5 and 10.5 s, so a spawner that still tried would
    // have logged the missing template again.
    Seconds(12);
    EXPECT_EQ(broken->ChildCount(), 0);
    EXPECT_EQ(reports(), first);  // it gave up after the first try
}

// The new alpha replaces the old one and is not multiplied with it: the icon goes from 0.8 to 0.3,
// not to 0.24. The icon is inactive, which shows that hidden children are reached as well.
TEST_F(EffectsTest, AutoAlphaFadesEveryGraphicAndKeepsTheirColours) {
    Node* card = Box("Card", {0, 0, 200, 200});
    auto* surface = card->AddComponent<platform::Shape>();
    surface->SetColor(platform::Color::FromHex(0x3D7BF7));
    Node* icon = Box("Icon", {0, 0, 50, 50}, card);
    auto* image = icon->AddComponent<platform::Image>();
    image->SetColor(platform::Color::FromHex(0xF5A623, 0.8f));
    icon->SetActive(false);
    auto* alpha = card->AddComponent<AutoAlpha>();
    engine_->RunFrame();
    alpha->SetAlpha(0.3f);
    EXPECT_EQ(surface->GetColor(), platform::Color::FromHex(0x3D7BF7, 0.3f));
    EXPECT_EQ(image->GetColor(), platform::Color::FromHex(0xF5A623, 0.3f));
}

// The picture starts stretched over its frame with a 40 unit margin taken off, which makes it 560
// by 360. SetOriginSize brings both anchors to one point and must correct the position for that,
// or the picture would jump when its size changes.
TEST_F(EffectsTest, RawImagePotGoesBackToItsOriginalSizeWhereItWas) {
    Node* frame = Box("Frame", {100, 100, 600, 400});
    Node* picture = frame->CreateChild("Picture");
    picture->SetAnchors({0, 0}, {1, 1});
    picture->SetSizeDelta({-40, -40});
    auto* pot = picture->AddComponent<RawImagePot>();
    engine_->RunFrame();
    const Vec2 centre = picture->Position();
    pot->SetOriginSize();
    EXPECT_EQ(picture->Size(), (Vec2{100, 100}));
    EXPECT_EQ(picture->AnchorMin(), picture->AnchorMax());
    EXPECT_EQ(picture->Position(), centre);
    frame->SetSizeDelta({900, 900});  // pinned: the parent no longer stretches it
    EXPECT_EQ(picture->Size(), (Vec2{100, 100}));
}

TEST_F(EffectsTest, ParticlesThatIgnoreTheTimeScaleKeepPlayingWhileThePauseHoldsOthers) {
    auto makeEmitter = [this](const char* name, bool realTime) {
        Node* node = Box(name, {500, 900, 10, 10});
        auto* emitter = node->AddComponent<platform::ParticleEmitter>();
        emitter->Settings().looping = true;
        // At 30 particles a second, half a second gives about 15, so more than 5 leaves room for
        // the start and for particles that have ended. The clock stops right after Play, before a
        // frame runs, so the scaled emitter must have none at all.
        emitter->Settings().ratePerSecond = 30;
        if (realTime) node->AddComponent<ParticalSystemIgnoreTimeScale>();
        return emitter;
    };
    platform::ParticleEmitter* scaled = makeEmitter("Scaled", false);
    platform::ParticleEmitter* real = makeEmitter("Real", true);
    engine_->RunFrame();
    scaled->Play();
    real->Play();
    engine_->GetTime().timeScale = 0;
    Seconds(0.5);
    EXPECT_EQ(scaled->ParticleCount(), 0);
    EXPECT_GT(real->ParticleCount(), 5);
    engine_->GetTime().timeScale = 1;
}

}  // namespace
}  // namespace widgets
