// A text label laid out by the text system in the node's rectangle: font, size, colour,
// alignment, line spacing, wrapping and rich text (<color=#RRGGBB> or <color=grey> ...
// </color>). Latin and CJK come from the one font. Glyphs are rasterised at the size they are
// shown (the canvas scale times the node's accumulated scale), while the box and the glyph
// rectangles stay in local units. The layout is cached and redone only when the text, the
// style, the box or that scale changes. With shrink-to-fit on, a text wider or taller than its
// box is laid out (and rasterised) at the largest smaller size that fits, down to a share of
// its font size; the font size itself stays what was set.
//
//   auto* label = node->AddComponent<Text>();
//   label->SetText("3 <color=grey>1</color>");
//   label->SetFontSize(typescale::kBody);
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/render/TextLayout.h"
#include "platform/ui/Graphic.h"

namespace platform {

class Text : public Graphic {
  public:
    Text();

    const std::string& GetText() const { return text_; }
    void SetText(std::string text);

    const TextStyle& Style() const { return style_; }
    void SetStyle(const TextStyle& style);
    float FontSize() const { return style_.size; }
    void SetFontSize(float size);
    void SetBold(bool bold);
    void SetAlignment(TextAlign align);
    void SetLineSpacing(float spacing);
    void SetWrap(bool wrap);
    void SetRichText(bool rich);
    void SetFont(std::string font);
    // `minimumShare`: the smallest share of the font size a too-large text shrinks to (it
    // overflows below that).
    void SetShrinkToFit(bool shrink, float minimumShare = kDefaultMinShrink);
    bool ShrinksToFit() const { return shrinkToFit_; }
    // The size the text is laid out at: the font size, or less when shrunk to fit.
    float ShownFontSize();

    // Size of the laid-out text in its box (canvas units), and its lines; zero without fonts.
    Vec2 PreferredSize();
    int LineCount();
    // Moves laid-out glyphs after the normal layout (vertical text runs its characters in
    // columns this way). Called whenever the text is laid out again; glyph rects are in the
    // box's space with (0, 0) at its top-left.
    using GlyphModifier =
        std::function<void(std::vector<PlacedGlyph>& glyphs, const TextLayoutResult& layout)>;
    void SetGlyphModifier(GlyphModifier modifier);

    // Width of the first `bytes` bytes of the text on one line (an input field's caret).
    float MeasurePrefix(size_t bytes);

    void OnDraw(DrawContext& ctx) override;
    void OnRectTransformChanged() override { layoutValid_ = false; }
    void DeclareFields(FieldVisitor& f) override;

    static constexpr float kDefaultMinShrink = 0.6f;

  private:
    void StyleChanged();
    // The largest size from the font size down to `minShrink_` of it at which the text fits
    // `box`, laid out at that size into layout_.
    void ShrinkLayout(TextSystem& system, TextStyle style, Vec2 box, float pixelsPerUnit);
    TextStyle EffectiveStyle() const;
    // `pixelsPerUnit`: output pixels per local unit of the box (canvas scale x node scale).
    const TextLayoutResult& LayoutFor(TextSystem& system, Vec2 box, float pixelsPerUnit);
    float LayoutScale() const;

    std::string text_;
    TextStyle style_;
    TextLayoutResult layout_;
    bool layoutValid_ = false;
    Vec2 layoutBox_;
    float layoutScale_ = 0;
    Color layoutColor_;
    GlyphModifier modifier_;
    bool shrinkToFit_ = false;
    float minShrink_ = kDefaultMinShrink;
    float shownSize_ = 0;
};

}  // namespace platform
