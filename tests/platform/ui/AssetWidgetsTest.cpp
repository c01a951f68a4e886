// Widgets that load assets: the icon atlas, images by sprite path, particle emitters, and the
// widget tweens, on the headless host with the shipped assets.
#include <gtest/gtest.h>

#include "platform/engine/Assets.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Tween.h"
#include "platform/host/Host.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleEmitter.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"

namespace platform {
namespace {

class AssetWidgetsTest : public ::testing::Test {
  protected:
    AssetWidgetsTest() {
        EngineOptions options;
        options.assetsRoot = NONOGRAM_TEST_ASSETS;
        options.inMemoryStore = true;
        engine = std::make_unique<Engine>(CreateHeadlessHost(540, 960), nullptr, options, true);
        capture.SetEcho(false);
    }
    Node* Box(const std::string& name, Rect r) {
        Node* node = engine->Root()->CreateChild(name);
        node->SetAnchors({0, 0}, {0, 0});
        node->SetPivot({0, 0});
        node->SetAnchoredPosition({r.x, r.y});
        node->SetSizeDelta({r.w, r.h});
        return node;
    }
    template <class T>
    std::vector<T> Drawn() {
        engine->MarkDirty();
        engine->RunFrame();
        std::vector<T> found;
        for (const DrawCommand& command : engine->LastDrawList().commands) {
            if (const T* typed = std::get_if<T>(&command)) found.push_back(*typed);
        }
        return found;
    }

    // A fresh engine that lays texts out with the shipped fonts, 540 x 960.
    void UseShippedFonts() {
        EngineOptions options;
        options.assetsRoot = NONOGRAM_TEST_ASSETS;
        options.inMemoryStore = true;
        options.pixelWidth = 540;
        options.pixelHeight = 960;
        engine = CreateHeadlessEngine(options);
    }

    LogCapture capture;
    std::unique_ptr<Engine> engine;
};

TEST_F(AssetWidgetsTest, ScaledTextIsRasterisedAtTheSizeItIsShown) {
    // A clue under a zoomed board: font 20 at scale 1.5 shows as large as font 30 unscaled,
    // and its glyphs must come from bitmaps just as large, not a stretched smaller one.
    UseShippedFonts();
    Node* zoomed = Box("Zoomed", {0, 0, 200, 100});
    zoomed->SetLocalScale({1.5f, 1.5f});
    auto* small = zoomed->AddComponent<Text>();
    small->SetText("1 2 3");
    small->SetFontSize(20);
    auto* large = Box("Plain", {0, 400, 300, 150})->AddComponent<Text>();
    large->SetText("1 2 3");
    large->SetFontSize(30);
    const std::vector<TextCommand> texts = Drawn<TextCommand>();
    ASSERT_EQ(texts.size(), 2u);
    ASSERT_EQ(texts[0].glyphs.size(), texts[1].glyphs.size());
    ASSERT_FALSE(texts[0].glyphs.empty());
    for (std::size_t k = 0; k < texts[0].glyphs.size(); ++k) {
        const PlacedGlyph& scaled = texts[0].glyphs[k];
        const PlacedGlyph& plain = texts[1].glyphs[k];
        EXPECT_NEAR(scaled.source.w, plain.source.w, 1.0f) << "glyph " << k;
        EXPECT_NEAR(scaled.source.h, plain.source.h, 1.0f) << "glyph " << k;
        // The box and the glyph rectangles stay in the node's own units.
        EXPECT_NEAR(scaled.rect.x * 1.5f, plain.rect.x, 1.0f) << "glyph " << k;
        EXPECT_NEAR(scaled.rect.w * 1.5f, plain.rect.w, 1.0f) << "glyph " << k;
    }
    EXPECT_NEAR(small->PreferredSize().x * 1.5f, large->PreferredSize().x, 1.5f);
}

TEST_F(AssetWidgetsTest, ShrinkToFitLaysOutATooLargeTextAtTheLargestSizeThatFits) {
    // A column clue of the largest board: font 30 under a 1.25 scale in a box 30.4 units wide
    // (its 40-unit column), here 100 tall; 540 x 960 draws 0.625 pixels per local unit.
    UseShippedFonts();
    constexpr float kFont = 30;
    constexpr float kPixelsPerUnit = 0.5f * 1.25f;
    const Vec2 box{30.4f, 100};
    struct Case {
        const char* text;
        bool shrinkToFit;
        enum { Full, Fits, Smallest } shown;
    };
    const Case cases[] = {
        {"1", true, Case::Full},             // a single digit keeps its size
        {"1\n2", true, Case::Full},          // as does a stack that fits
        {"10", true, Case::Fits},            // too wide
        {"1\n1\n1", true, Case::Fits},       // too tall
        {"10101010", true, Case::Smallest},  // no smaller than the minimum share; it overflows
        {"10", false, Case::Full},           // off: it overflows at its size
    };
    std::vector<Text*> labels;
    for (const Case& c : cases) {
        Node* node = Box(c.text, {0, 150.0f * labels.size(), box.x, box.y});
        node->SetLocalScale({1.25f, 1.25f});
        auto* label = node->AddComponent<Text>();
        label->SetText(c.text);
        label->SetFontSize(kFont);
        label->SetWrap(false);
        label->SetAlignment(TextAlign::LowerCenter);
        label->SetShrinkToFit(c.shrinkToFit);
        labels.push_back(label);
    }
    const std::vector<TextCommand> texts = Drawn<TextCommand>();
    ASSERT_EQ(texts.size(), labels.size());
    for (std::size_t k = 0; k < labels.size(); ++k) {
        const Case& c = cases[k];
        Text& label = *labels[k];
        SCOPED_TRACE(std::string(c.text) + (c.shrinkToFit ? " shrinking" : " plain"));
        EXPECT_EQ(label.FontSize(), kFont);  // what was set stays
        const float shown = label.ShownFontSize();
        const Vec2 size = label.PreferredSize();
        const bool fits = size.x <= box.x && size.y <= box.y;
        switch (c.shown) {
            case Case::Full:
                EXPECT_EQ(shown, kFont);
                EXPECT_EQ(fits, c.shrinkToFit);
                break;
            case Case::Fits: {
                EXPECT_LT(shown, kFont);
                EXPECT_GT(shown, kFont * Text::kDefaultMinShrink);
                EXPECT_TRUE(fits) << size.x << " x " << size.y;
                // One pixel size larger would not have fitted.
                Node* larger = Box("Larger", {600, 0, box.x, box.y});
                larger->SetLocalScale({1.25f, 1.25f});
                auto* reference = larger->AddComponent<Text>();
                reference->SetText(c.text);
                reference->SetWrap(false);
                reference->SetFontSize(shown + 1 / kPixelsPerUnit);
                const Vec2 over = reference->PreferredSize();
                EXPECT_TRUE(over.x > box.x || over.y > box.y) << over.x << " x " << over.y;
                larger->Destroy();
                break;
            }
            case Case::Smallest:
                EXPECT_NEAR(shown, kFont * Text::kDefaultMinShrink, 1 / kPixelsPerUnit);
                EXPECT_FALSE(fits);
                break;
        }
        // Rasterised at the size shown: a bitmap pixel for every output pixel.
        ASSERT_FALSE(texts[k].glyphs.empty());
        for (const PlacedGlyph& glyph : texts[k].glyphs) {
            EXPECT_NEAR(glyph.source.w, glyph.rect.w * kPixelsPerUnit, 0.01f);
            EXPECT_NEAR(glyph.source.h, glyph.rect.h * kPixelsPerUnit, 0.01f);
        }
    }
}

TEST_F(AssetWidgetsTest, IconAtlasHasTheGamesIconsInsideItsTexture) {
    auto atlas = engine->GetAssets().LoadAtlas("Atlas/Icons");
    ASSERT_NE(atlas, nullptr);
    const float width = static_cast<float>(atlas->Texture()->Width());
    const float height = static_cast<float>(atlas->Texture()->Height());
    std::set<std::string> names;
    for (const auto& sprite : atlas->Sprites()) {
        EXPECT_TRUE(names.insert(sprite->name).second) << "twice: " << sprite->name;
        EXPECT_GE(sprite->rect.x, 0);
        EXPECT_GE(sprite->rect.y, 0);
        EXPECT_LE(sprite->rect.x + sprite->rect.w, width) << sprite->name;
        EXPECT_LE(sprite->rect.y + sprite->rect.h, height) << sprite->name;
        // A 9-slice border leaves a middle to stretch.
        EXPECT_LT(sprite->border[0] + sprite->border[2], sprite->rect.w) << sprite->name;
        EXPECT_LT(sprite->border[1] + sprite->border[3], sprite->rect.h) << sprite->name;
    }
    for (const char* needed :
         {"heart",    "coin",    "hint",  "settings", "back",    "close",    "play",
          "calendar", "trophy",  "lock",  "star",     "check",   "sound-on", "sound-off",
          "music",    "vibrate", "undo",  "restart",  "zoom-in", "zoom-out", "cart",
          "gift",     "video",   "home",  "chart",    "palette", "pencil",   "fill",
          "x-mark",   "info",    "share", "panel",    "shadow",  "disc"}) {
        EXPECT_TRUE(names.contains(needed)) << needed;
    }
}

TEST_F(AssetWidgetsTest, ImageBySpritePathTakesItsNativeSizeAndRegion) {
    Node* node = Box("Heart", {10, 20, 300, 300});
    auto* image = node->AddComponent<Image>();
    ASSERT_TRUE(image->SetSprite("Atlas/Icons#heart"));
    image->SetNativeSize();
    EXPECT_EQ(node->Size(), (Vec2{96, 96}));
    auto images = Drawn<ImageCommand>();
    ASSERT_EQ(images.size(), 1u);
    EXPECT_NE(images[0].texture, 0u);
    EXPECT_EQ(images[0].source, (Rect{0, 0, 96, 96}));

    // The panel sprite carries 9-slice borders from the atlas.
    ASSERT_TRUE(image->SetSprite("Atlas/Icons#panel"));
    EXPECT_EQ(image->Region().border[0], 40);

    // A path without "#" is a whole picture file.
    ASSERT_TRUE(image->SetSprite("Atlas/Icons"));
    image->SetNativeSize();
    auto atlas = engine->GetAssets().LoadAtlas("Atlas/Icons");
    EXPECT_EQ(node->Size(), (Vec2{static_cast<float>(atlas->Texture()->Width()),
                                  static_cast<float>(atlas->Texture()->Height())}));
}

TEST_F(AssetWidgetsTest, MissingSpriteIsLoggedAndDrawsPlain) {
    auto* image = Box("Broken", {0, 0, 100, 100})->AddComponent<Image>();
    EXPECT_FALSE(image->SetSprite("Atlas/Icons#no-such-icon"));
    EXPECT_TRUE(capture.Contains("Atlas/Icons#no-such-icon"));
    EXPECT_FALSE(image->HasSprite());
    EXPECT_EQ(Drawn<ShapeCommand>().size(), 1u);
    EXPECT_FALSE(image->SetSprite("../../etc/passwd"));  // outside assets/: nothing
}

TEST_F(AssetWidgetsTest, EmitterOnRealTimeKeepsPlayingWhileTheGameIsPaused) {
    Node* scaledNode = Box("Scaled", {100, 100, 0, 0});
    Node* realNode = Box("Real", {500, 100, 0, 0});
    auto* scaled = scaledNode->AddComponent<ParticleEmitter>();
    auto* real = realNode->AddComponent<ParticleEmitter>();
    real->SetUseUnscaledTime(true);
    for (ParticleEmitter* emitter : {scaled, real}) {
        emitter->Settings().burstCount = 10;
        emitter->Settings().ratePerSecond = 0;
        emitter->Settings().duration = 0.1f;
        emitter->Settings().lifetimeMin = emitter->Settings().lifetimeMax = 0.5f;
        emitter->Play();
    }
    engine->GetTime().timeScale = 0;
    engine->RunFrames(60);
    EXPECT_EQ(scaled->ParticleCount(), 10);  // frozen with the game
    EXPECT_EQ(real->ParticleCount(), 0);     // lived out on real time
    // A frozen effect asks for no drawing.
    int64_t drawn = engine->PresentedFrames();
    engine->RunFrames(10);
    EXPECT_EQ(engine->PresentedFrames(), drawn);
    // All of an emitter's particles are one mesh with the disc sprite.
    auto meshes = Drawn<MeshCommand>();
    ASSERT_EQ(meshes.size(), 1u);
    EXPECT_EQ(meshes[0].vertices.size(), 40u);
    EXPECT_NE(meshes[0].texture, 0u);

    scaled->Clear();
    EXPECT_EQ(scaled->ParticleCount(), 0);
    EXPECT_TRUE(Drawn<MeshCommand>().empty());
}

TEST_F(AssetWidgetsTest, WidgetTweensFadeFillAndDieWithTheirWidget) {
    Node* node = Box("Timer", {0, 0, 100, 100});
    auto* image = node->AddComponent<Image>();
    image->SetType(ImageType::Filled);
    auto* group = node->AddComponent<CanvasGroup>();
    DOFillAmount(image, 0, 1.0)->SetEase(Ease::Linear);
    DOFade(group, 0.5f, 0.5)->SetEase(Ease::Linear);
    DOColor(image, {1, 0, 0, 1}, 0.5);
    engine->RunFrames(30);
    EXPECT_NEAR(image->FillAmount(), 0.5f, 0.03f);
    engine->RunFrames(31);
    EXPECT_FLOAT_EQ(image->FillAmount(), 0);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.5f);
    EXPECT_EQ(image->GetColor(), (Color{1, 0, 0, 1}));

    DOFade(image, 0, 1.0);
    EXPECT_EQ(engine->Tweens().ActiveCount(), 1);
    node->Destroy();
    engine->RunFrames(2);  // the tween of a destroyed widget ends without touching it
    EXPECT_EQ(engine->Tweens().ActiveCount(), 0);
}

}  // namespace
}  // namespace platform
