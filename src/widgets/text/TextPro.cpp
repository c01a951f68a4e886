#include "widgets/text/TextPro.h"

#include "platform/engine/Node.h"

namespace widgets {

using platform::PlacedGlyph;

void TextPro::SetVertical(bool vertical) {
    m_Virtical = vertical;
    // Each line is one column: wrapping at the (narrow) box width would split it.
    if (vertical) SetWrap(false);
    // Installing the modifier again also has the text laid out anew.
    SetGlyphModifier([this](std::vector<PlacedGlyph>& glyphs,
                            const platform::TextLayoutResult& layout) { Arrange(glyphs, layout); });
}

void TextPro::Awake() {
    Text::Awake();
    SetVertical(m_Virtical);
}

void TextPro::Arrange(std::vector<PlacedGlyph>& glyphs, const platform::TextLayoutResult& layout) {
    if (!m_Virtical || glyphs.empty() || GetNode() == nullptr) return;
    const float fontSize = FontSize();
    const platform::Vec2 box = GetNode()->Size();
    const float half = static_cast<float>(static_cast<int>(fontSize / 2));
    lineSpace_ = textSpace_ = Style().lineSpacing * fontSize;
    xOffset_ = box.x / 2 - half;
    yOffset_ = box.y / 2 - half;
    // Glyphs come in reading order; one that sits more than half a line below the start of its
    // line begins the next line.
    const float lineHeight =
        layout.lineCount > 0 ? layout.preferredSize.y / layout.lineCount : fontSize;
    int line = 0, position = 0;
    float lineCentre = glyphs.front().rect.y + glyphs.front().rect.h / 2;
    for (PlacedGlyph& glyph : glyphs) {
        const float centreY = glyph.rect.y + glyph.rect.h / 2;
        if (centreY > lineCentre + lineHeight / 2) {
            ++line;
            position = 0;
            lineCentre = centreY;
        }
        // From the centre with y up, to the box's top-left with y down.
        const float x = box.x / 2 + (-line * lineSpace_ + xOffset_);
        const float y = box.y / 2 - (-position * textSpace_ + yOffset_);
        glyph.rect.x = x - glyph.rect.w / 2;
        glyph.rect.y = y - glyph.rect.h / 2;
        ++position;
    }
}

void TextPro::DeclareFields(platform::FieldVisitor& f) {
    Text::DeclareFields(f);
    f.Field("m_Virtical", m_Virtical);
}

}  // namespace widgets
