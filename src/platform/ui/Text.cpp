#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/DrawContext.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/ui/Palette.h"

namespace platform {

Text::Text() {
    color_ = palette::kInk;
    style_.color = palette::kInk;
    // Labels rarely take touches; the control around them does.
    raycastTarget_ = false;
}

void Text::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    layoutValid_ = false;
    MarkDirty();
}

void Text::SetStyle(const TextStyle& style) {
    style_ = style;
    color_ = style.color;
    StyleChanged();
}

// One style field changed: the colour set with SetColor stays as it is.
void Text::StyleChanged() {
    layoutValid_ = false;
    MarkDirty();
}

void Text::SetFontSize(float size) {
    style_.size = size;
    StyleChanged();
}

void Text::SetBold(bool bold) {
    style_.bold = bold;
    StyleChanged();
}

void Text::SetAlignment(TextAlign align) {
    style_.align = align;
    StyleChanged();
}

void Text::SetLineSpacing(float spacing) {
    style_.lineSpacing = spacing;
    StyleChanged();
}

void Text::SetWrap(bool wrap) {
    style_.wrap = wrap;
    StyleChanged();
}

void Text::SetRichText(bool rich) {
    style_.richText = rich;
    StyleChanged();
}

void Text::SetFont(std::string font) {
    style_.font = std::move(font);
    StyleChanged();
}

void Text::SetShrinkToFit(bool shrink, float minimumShare) {
    shrinkToFit_ = shrink;
    minShrink_ = std::clamp(minimumShare, 0.1f, 1.0f);
    StyleChanged();
}

void Text::SetGlyphModifier(GlyphModifier modifier) {
    modifier_ = std::move(modifier);
    layoutValid_ = false;
    MarkDirty();
}

TextStyle Text::EffectiveStyle() const {
    // Glyphs are laid out opaque; the colour's alpha, a control's state tint and the
    // canvas-group fade go into TextCommand.alpha, so a fade does not redo the layout.
    TextStyle s = style_;
    s.color = DrawColor(1.0f);
    s.color.a = 1;
    return s;
}

namespace {

// Laid out in output pixels and measured back in units: allow for the rounding.
bool FitsBox(const TextLayoutResult& layout, Vec2 box) {
    constexpr float kSlack = 1e-3f;
    return layout.preferredSize.x <= box.x + kSlack && layout.preferredSize.y <= box.y + kSlack;
}

// Output pixels per local unit of a node drawn with `transform` (local -> canvas): a label
// under a scaled node (a zoomed board, an enlarged clue) is rasterised at the size it is shown
// rather than stretched from a smaller bitmap. The larger axis wins on a non-uniform scale.
// The scale is taken in steps of 1/16 so that a scale animation (a dialog growing from 0.9)
// lays its texts out a few times, not every frame.
float PixelsPerLocalUnit(const Transform2D& transform, float canvasScale) {
    constexpr float kSteps = 16;
    const float nodeScale =
        std::max(std::hypot(transform.a, transform.b), std::hypot(transform.c, transform.d));
    if (!(nodeScale > 0) || !std::isfinite(nodeScale)) return canvasScale;
    return canvasScale * std::max(1.0f, std::round(nodeScale * kSteps)) / kSteps;
}

}  // namespace

const TextLayoutResult& Text::LayoutFor(TextSystem& system, Vec2 box, float pixelsPerUnit) {
    TextStyle style = EffectiveStyle();
    if (!layoutValid_ || !(box == layoutBox_) || pixelsPerUnit != layoutScale_ ||
        !(style.color == layoutColor_)) {
        layout_ = system.Layout(text_, style, box, pixelsPerUnit);
        shownSize_ = style.size;
        if (shrinkToFit_ && !FitsBox(layout_, box)) ShrinkLayout(system, style, box, pixelsPerUnit);
        if (modifier_) modifier_(layout_.glyphs, layout_);
        layoutValid_ = true;
        layoutBox_ = box;
        layoutScale_ = pixelsPerUnit;
        layoutColor_ = style.color;
    }
    return layout_;
}

void Text::ShrinkLayout(TextSystem& system, TextStyle style, Vec2 box, float pixelsPerUnit) {
    // Glyphs come in whole pixel sizes, so the sizes tried are those; the fit narrows as the
    // size falls, which lets a bisection find the largest that fits in a few layouts.
    const float fullPixels = style.size * pixelsPerUnit;
    int low = static_cast<int>(std::ceil(fullPixels * minShrink_));
    int high = static_cast<int>(std::lround(fullPixels)) - 1;
    auto layoutAt = [&](float pixels) {
        style.size = pixels / pixelsPerUnit;
        return system.Layout(text_, style, box, pixelsPerUnit);
    };
    TextLayoutResult best = layoutAt(static_cast<float>(std::max(low, 1)));
    shownSize_ = style.size;
    if (!FitsBox(best, box)) high = low - 1;  // not even the smallest fits: stay there
    while (low < high) {
        const int mid = (low + high + 1) / 2;
        TextLayoutResult tried = layoutAt(static_cast<float>(mid));
        if (FitsBox(tried, box)) {
            low = mid;
            best = std::move(tried);
            shownSize_ = style.size;
        } else {
            high = mid - 1;
        }
    }
    layout_ = std::move(best);
}

float Text::ShownFontSize() {
    TextSystem* system = GetNode() ? GetEngine().GetTextSystem() : nullptr;
    if (system == nullptr) return style_.size;
    LayoutFor(*system, GetNode()->Size(), LayoutScale());
    return shownSize_;
}

float Text::LayoutScale() const {
    return PixelsPerLocalUnit(GetNode()->LocalToCanvasTransform(),
                              GetEngine().GetInput().CanvasScale());
}

Vec2 Text::PreferredSize() {
    TextSystem* system = GetNode() ? GetEngine().GetTextSystem() : nullptr;
    if (system == nullptr) return {};
    return LayoutFor(*system, GetNode()->Size(), LayoutScale()).preferredSize;
}

int Text::LineCount() {
    TextSystem* system = GetNode() ? GetEngine().GetTextSystem() : nullptr;
    if (system == nullptr) return 0;
    return LayoutFor(*system, GetNode()->Size(), LayoutScale()).lineCount;
}

float Text::MeasurePrefix(size_t bytes) {
    TextSystem* system = GetNode() ? GetEngine().GetTextSystem() : nullptr;
    if (system == nullptr || bytes == 0) return 0;
    TextStyle style = EffectiveStyle();
    style.wrap = false;
    return system->Measure(text_.substr(0, std::min(bytes, text_.size())), style).x;
}

void Text::OnDraw(DrawContext& ctx) {
    if (ctx.text == nullptr || text_.empty()) return;
    Vec2 box{ctx.localRect.w, ctx.localRect.h};
    const TextLayoutResult& layout =
        LayoutFor(*ctx.text, box, PixelsPerLocalUnit(ctx.transform, ctx.canvasScale));
    if (layout.glyphs.empty()) return;
    TextCommand command;
    // Glyphs are placed from the box's top-left corner.
    command.transform = ctx.transform;
    command.transform.tx += ctx.transform.a * ctx.localRect.x + ctx.transform.c * ctx.localRect.y;
    command.transform.ty += ctx.transform.b * ctx.localRect.x + ctx.transform.d * ctx.localRect.y;
    command.glyphs = layout.glyphs;
    command.alpha = DrawColor(ctx.alpha).a;
    ctx.list.commands.push_back(std::move(command));
}

void Text::DeclareFields(FieldVisitor& f) {
    Graphic::DeclareFields(f);
    f.Field("text", text_);
    f.Field("font", style_.font);
    f.Field("fontSize", style_.size);
    f.Field("bold", style_.bold);
    f.EnumField("alignment", style_.align,
                {{"UpperLeft", TextAlign::UpperLeft},
                 {"UpperCenter", TextAlign::UpperCenter},
                 {"UpperRight", TextAlign::UpperRight},
                 {"MiddleLeft", TextAlign::MiddleLeft},
                 {"MiddleCenter", TextAlign::MiddleCenter},
                 {"MiddleRight", TextAlign::MiddleRight},
                 {"LowerLeft", TextAlign::LowerLeft},
                 {"LowerCenter", TextAlign::LowerCenter},
                 {"LowerRight", TextAlign::LowerRight}});
    f.Field("lineSpacing", style_.lineSpacing);
    f.Field("wrap", style_.wrap);
    f.Field("richText", style_.richText);
    f.Field("shrinkToFit", shrinkToFit_);
    f.Field("minShrink", minShrink_);
    // Glyphs are rasterised at the size shown: keep a template's size within reason.
    style_.size = std::clamp(style_.size, 1.0f, 512.0f);
    style_.lineSpacing = std::clamp(style_.lineSpacing, 0.1f, 10.0f);
    minShrink_ = std::clamp(minShrink_, 0.1f, 1.0f);
    style_.color = color_;
    layoutValid_ = false;
}

}  // namespace platform
