/*
 * Checks how a string becomes placed glyphs: wrapping, alignment, measured size, styles, and the
 * glyph images behind them. Layout takes a box in canvas units and a scale that sets how many
 * pixels a glyph is rasterised at, while the resulting rects stay in canvas units. The renderer
 * holds the atlas textures that the glyphs point to, so a layout is drawn with the renderer its
 * text system was created from. Some tests look only at the layout numbers, others draw the layout
 * and measure the ink.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "RenderTestSupport.h"
#include "platform/render/TextLayout.h"

using namespace platform;
using namespace rendertest;

namespace {

// GoogleTest builds a new fixture for each test, so each one starts with an empty glyph cache. The
// renderer has to be declared first: members are initialised in order, and the text system is
// created from it.
class TextLayoutTest : public testing::Test {
  protected:
    std::unique_ptr<Renderer> renderer = CreateHeadlessRenderer(540, 960);
    std::unique_ptr<TextSystem> text = CreateTextSystem(*renderer, NONOGRAM_TEST_ASSETS);

    Image8 Draw(const TextLayoutResult& layout, Vec2 at) {
        DrawList list = ListOn(0xFFFFFF);
        TextCommand command;
        // Glyph rects are relative to the layout box, so the transform moves the whole text to its
        // place in canvas units. At 540 x 960 a shift of 100 units is 50 pixels.
        command.transform.tx = at.x;
        command.transform.ty = at.y;
        command.glyphs = layout.glyphs;
        list.commands.push_back(command);
        renderer->Present(list);
        return renderer->ReadPixels();
    }
};

// Inked bounding box of a white-background image, in pixels; empty when nothing is drawn.
struct Ink {
    // The lower bounds start above any pixel position here and the upper ones below, so the first
    // inked pixel sets all four. With no ink x1 - x0 is negative, which fails the width checks.
    int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
};
Ink InkOf(const Image8& image) {
    Ink ink;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (At(image, x, y) != Hex(0xFFFFFF)) {
                ink.x0 = std::min(ink.x0, x);
                ink.y0 = std::min(ink.y0, y);
                ink.x1 = std::max(ink.x1, x);
                ink.y1 = std::max(ink.y1, y);
            }
        }
    }
    return ink;
}

}  // namespace

TEST_F(TextLayoutTest, EnglishSimplifiedAndTraditionalChineseWrapInsideTheBox) {
    struct Case {
        const char* text;
        int minLines;
    } cases[] = {
        {"Fill the cells so every row and column matches its clue.", 2},
        {"填满格子，让每一行和每一列都符合线索。", 2},
        {"填滿格子，讓每一行和每一列都符合線索。", 2},
    };
    TextStyle style;
    for (const Case& c : cases) {
        TextLayoutResult layout = text->Layout(c.text, style, {600, 400}, renderer->CanvasScale());
        EXPECT_GE(layout.lineCount, c.minLines) << c.text;
        EXPECT_LE(layout.preferredSize.x, 600) << c.text;
        EXPECT_GT(layout.preferredSize.x, 500) << c.text;  // lines are filled, not cut early
        size_t visible = 0;
        // Counts characters by stepping over UTF-8 sequences, whose length follows from the first
        // byte: below 0x80 one byte, below 0xE0 two, below 0xF0 three, otherwise four. A Chinese
        // character such as 填 starts with 0xE5 and takes three.
        for (size_t pos = 0; c.text[pos];) {
            unsigned char b = c.text[pos];
            pos += b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
            visible += b != ' ';
        }
        // Spaces take up room but give no glyph, so the glyph count is the number of other
        // characters.
        EXPECT_EQ(layout.glyphs.size(), visible) << c.text;
        for (const PlacedGlyph& g : layout.glyphs) {
            EXPECT_GE(g.rect.x, 0) << c.text;
            // The 4 units past the box allow for a glyph image that is slightly wider than the
            // space its character takes.
            EXPECT_LE(g.rect.x + g.rect.w, 604) << c.text;
            EXPECT_NE(g.atlas, 0u);
        }
        Ink ink = InkOf(Draw(layout, {100, 100}));
        EXPECT_GE(ink.x0, 50);  // 100 units at half scale
        EXPECT_LE(ink.x1, 50 + 302);
        EXPECT_GT(ink.y1 - ink.y0, 30) << c.text;  // two lines of 22 px glyphs at least
    }
}

TEST_F(TextLayoutTest, ChineseLinesNeverStartWithClosingPunctuation) {
    TextStyle style;
    // Box widths that put the break at every position of the sentence.
    for (float width = 200; width < 700; width += 11) {
        TextLayoutResult layout =
            text->Layout("填满格子，让每一行和每一列都符合线索。好的！", style, {width, 800}, 1.0f);
        float previousY = -1;
        size_t index = 0;
        for (const char32_t c : std::u32string(U"填满格子，让每一行和每一列都符合线索。好的！")) {
            // The sentence has no spaces, so glyph and character indices run together; at() throws
            // if a glyph is missing.
            const PlacedGlyph& g = layout.glyphs.at(index++);
            // A comma or full stop has its top lower than a character on the same line, so y
            // varies within a line. Only a jump of more than 30 units counts as a new line.
            bool startsLine = g.rect.y > previousY + 30;
            if (startsLine && previousY >= 0) {
                EXPECT_TRUE(c != U'，' && c != U'。' && c != U'！') << "width " << width;
            }
            // Keeping the largest y stops a tall character after a low comma from lowering the
            // mark, which could make the next comma look like a new line.
            previousY = std::max(previousY, g.rect.y);
        }
    }
}

TEST_F(TextLayoutTest, AlignmentPlacesTheBlockInItsBox) {
    TextStyle style;
    style.wrap = false;
    Vec2 box{800, 400};
    // Returns the top left corner of all glyph rects for one alignment. It changes the shared
    // style, which is why the alignment is set again before the size is taken.
    auto left = [&](TextAlign a) {
        style.align = a;
        TextLayoutResult l = text->Layout("Start 开始", style, box, 1.0f);
        float x = 1e9f, y = 1e9f;
        for (const PlacedGlyph& g : l.glyphs) {
            x = std::min(x, g.rect.x);
            y = std::min(y, g.rect.y);
        }
        return Vec2{x, y};
    };
    Vec2 ul = left(TextAlign::UpperLeft), mc = left(TextAlign::MiddleCenter),
         lr = left(TextAlign::LowerRight);
    style.align = TextAlign::UpperLeft;
    Vec2 size = text->Layout("Start 开始", style, box, 1.0f).preferredSize;
    // The glyph's own left margin keeps this a little above 0. The checks below use differences
    // from this corner, so that margin cancels out.
    EXPECT_LT(ul.x, 6);
    // Centring puts half of the free space in front of the text, and the lower right corner gets
    // all of it: with a width of 200 in the 800 box that would be 300 and 600.
    EXPECT_NEAR(mc.x - ul.x, (box.x - size.x) / 2, 1);
    EXPECT_NEAR(mc.y - ul.y, (box.y - size.y) / 2, 1);
    EXPECT_NEAR(lr.x - ul.x, box.x - size.x, 1);
    EXPECT_NEAR(lr.y - ul.y, box.y - size.y, 1);
    EXPECT_NEAR(left(TextAlign::UpperCenter).x, mc.x, 0.01);
    EXPECT_NEAR(left(TextAlign::LowerLeft).y, lr.y, 0.01);
}

TEST_F(TextLayoutTest, MeasureMatchesOneLineLayoutAndScalesWithSize) {
    TextStyle style;
    Vec2 measured = text->Measure("Level 12 关卡", style);
    style.wrap = false;
    // A box of 10 x 10 is far too small on purpose: without wrapping, the preferred size must not
    // depend on it.
    Vec2 laid = text->Layout("Level 12 关卡", style, {10, 10}, 1.0f).preferredSize;
    EXPECT_EQ(measured, laid);
    TextStyle big = style;
    // Twice the default size of 44.
    big.size = 88;
    Vec2 twice = text->Measure("Level 12 关卡", big);
    EXPECT_NEAR(twice.x / measured.x, 2.0, 0.1);
    EXPECT_NEAR(twice.y / measured.y, 2.0, 0.1);
    TextStyle bold = style;
    bold.bold = true;
    EXPECT_GT(text->Measure("Level 12", bold).x, text->Measure("Level 12", style).x);
    EXPECT_EQ(text->Measure("", style).x, 0);
}

TEST_F(TextLayoutTest, LineSpacingAndExplicitLinesSetTheHeight) {
    TextStyle style;
    Vec2 one = text->Measure("A", style);
    Vec2 three = text->Measure("A\nB\nC", style);
    style.lineSpacing = 2.0f;
    Vec2 spaced = text->Measure("A\nB\nC", style);
    // At the default spacing three lines are three times as high as one. At spacing 2 only the
    // steps between lines grow, so the height is 1 + 2 + 2 = 5 lines and not 6.
    EXPECT_NEAR(three.y, 3 * one.y, 2);
    EXPECT_NEAR(spaced.y, 5 * one.y, 3);
    EXPECT_EQ(text->Layout("A\nB\nC", style, {500, 500}, 1.0f).lineCount, 3);
}

TEST_F(TextLayoutTest, RichTextColoursAndSizesReachTheGlyphs) {
    TextStyle style;
    TextLayoutResult l = text->Layout("a<color=red>b</color><size=88>c</size><color=#00FF0080>d",
                                      style, {900, 300}, 1.0f);
    ASSERT_EQ(l.glyphs.size(), 4u);
    EXPECT_EQ(l.glyphs[0].color, style.color);
    EXPECT_EQ(l.glyphs[1].color, Color::FromHex(0xFF0000));
    // The size goes from 44 to 88. The factor is 1.6 and not 2 because "a" and "c" are different
    // letters and their images are whole pixels high.
    EXPECT_GT(l.glyphs[2].rect.h, l.glyphs[0].rect.h * 1.6f);
    EXPECT_NEAR(l.glyphs[3].color.a, 128 / 255.0f, 1e-4);
    // The small glyphs share the large one's baseline: their bottoms line up.
    EXPECT_NEAR(l.glyphs[0].rect.y + l.glyphs[0].rect.h, l.glyphs[2].rect.y + l.glyphs[2].rect.h,
                3);
}

TEST_F(TextLayoutTest, GlyphsAreRasterisedAtTheShownSizeAndDrawnCrisp) {
    TextStyle style;
    style.size = 44;
    TextLayoutResult half = text->Layout("H", style, {300, 100}, 0.5f);
    TextLayoutResult full = text->Layout("H", style, {300, 100}, 1.0f);
    ASSERT_EQ(half.glyphs.size(), 1u);
    ASSERT_EQ(full.glyphs.size(), 1u);
    // Same size in canvas units, twice the texels at twice the scale.
    EXPECT_NEAR(half.glyphs[0].rect.h, full.glyphs[0].rect.h, 2);
    // The source rect counts atlas texels: size 44 is rasterised at 22 pixels for scale 0.5 and at
    // 44 for scale 1.
    EXPECT_NEAR(full.glyphs[0].source.h / half.glyphs[0].source.h, 2.0, 0.15);
    // The stems of an H are solid ink at the window's size: hinted, one texel per pixel.
    Image8 image = Draw(half, {0, 0});
    int solid = 0;
    for (int i = 0; i < image.width * image.height; ++i) {
        // Reads the red channel only. A fully covered pixel keeps the text colour's red of 0x1E,
        // while a partly covered one is mixed with white and comes out higher.
        solid += image.rgba[i * 4] == 0x1E;
    }
    EXPECT_GT(solid, 20);
}

TEST_F(TextLayoutTest, MissingFontGivesEmptyLayoutWithoutFailing) {
    TextStyle style;
    style.font = "Fonts/NoSuchFont";
    TextLayoutResult l = text->Layout("hello", style, {300, 100}, 1.0f);
    EXPECT_TRUE(l.glyphs.empty());
    EXPECT_EQ(text->Measure("hello", style).x, 0);
    // Here the font is the default one, and it is the scale of 0 that leaves nothing to rasterise.
    EXPECT_TRUE(text->Layout("x", TextStyle{}, {100, 100}, 0.0f).glyphs.empty());
}

TEST(TextFonts, ShippedFontsCoverTheBaseCharacters) {
    auto renderer = CreateHeadlessRenderer(108, 192);
    auto text = CreateTextSystem(*renderer, NONOGRAM_TEST_ASSETS);
    // Characters the first screens show in the three languages, in both weights: a missing
    // glyph would draw as the font's empty box, the same for all of them.
    const char* samples[] = {"新游戏 继续 设置 每日挑战 关卡 统计 恭喜 金币",
                             "新遊戲 繼續 設定 每日挑戰 關卡 統計 恭喜 金幣",
                             "ABCXYZ abcxyz 0123456789 ÀÉÎÕÜ ß ©", "，。！？：；（）【】《》「」…"};
    for (bool bold : {false, true}) {
        TextStyle style;
        style.bold = bold;
        for (const char* sample : samples) {
            // The box is 4000 units wide so that a sample stays on one line; the comparison of
            // rect.y below relies on that.
            TextLayoutResult l = text->Layout(sample, style, {4000, 200}, 1.0f);
            ASSERT_FALSE(l.glyphs.empty());
            TextLayoutResult tofu =
                text->Layout("\xF0\x9F\x82\xA0", style, {4000, 200}, 1.0f);  // U+1F0A0
            // The character U+1F0A0 stands in for one the fonts lack, so its single glyph is the
            // empty box to compare with.
            ASSERT_EQ(tofu.glyphs.size(), 1u);
            for (const PlacedGlyph& g : l.glyphs) {
                // Horizontal position is left out because it differs for every character. Size and
                // top edge together identify the empty box.
                bool sameAsTofu = g.source.w == tofu.glyphs[0].source.w &&
                                  g.source.h == tofu.glyphs[0].source.h &&
                                  g.rect.y == tofu.glyphs[0].rect.y;
                EXPECT_FALSE(sameAsTofu) << sample;
            }
        }
    }
}

TEST_F(TextLayoutTest, GlyphCacheStartsAfreshPastItsBoundsAndNewLayoutsStillDraw) {
    TextStyle style;
    EXPECT_EQ(text->GlyphGeneration(), 0u);
    // Nine different visible characters at 70 sizes make 630 glyph images, enough to fill the
    // cache past its bounds.
    for (int size = 10; size < 80; ++size) {  // a size tween: a new pixel size every frame
        style.size = static_cast<float>(size);
        text->Layout("数织 Nonogram", style, {1000, 200}, 1.0f);
    }
    EXPECT_GE(text->GlyphGeneration(), 1u);
    style.size = 44;
    // This layout is made after the cache was emptied, so its glyphs have to be rasterised and
    // uploaded again before they can leave ink.
    TextLayoutResult layout = text->Layout("Start", style, {400, 100}, 0.5f);
    Ink ink = InkOf(Draw(layout, {0, 0}));
    EXPECT_GT(ink.x1 - ink.x0, 40);
}

TEST(TextFonts, TextSystemMayBeTornDownAfterItsRenderer) {
    auto renderer = CreateHeadlessRenderer(108, 192);
    auto text = CreateTextSystem(*renderer, NONOGRAM_TEST_ASSETS);
    // Laying out text first makes the text system use atlas textures of the renderer, so there is
    // something to give back at the end.
    ASSERT_FALSE(text->Layout("数织", TextStyle{}, {400, 100}, 1.0f).glyphs.empty());
    // Left to themselves the two locals would go in the opposite order, text system first. Here
    // the renderer is already gone when the text system is destroyed, so that destructor must not
    // call into it.
    renderer.reset();  // an owner may hold them in either order
    text.reset();
}
