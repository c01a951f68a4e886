// A text label that can run vertically: with `m_Virtical` its lines become columns read from
// right to left, each character below the one before, as in traditional Chinese signs. The
// text is laid out as usual (without wrapping, since each line is a column) and every glyph is
// then moved to its place:
//
//   lineSpace = textSpace = line spacing x font size
//   xOffset = width / 2 - font size / 2,  yOffset = height / 2 - font size / 2
//   (font size / 2 in whole units), and the j-th character of line k is centred at
//   (-k * lineSpace + xOffset, -j * textSpace + yOffset) from the box's centre, y up.
//
// The layout gives no glyph for a line break, so nothing has to be skipped at line ends.
//
//   {"type": "TextPro", "text": "每日\n挑战", "size": 56, "m_Virtical": true}
#pragma once

#include <vector>

#include "platform/ui/Text.h"

namespace widgets {

class TextPro : public platform::Text {
  public:
    bool Vertical() const { return m_Virtical; }
    void SetVertical(bool vertical);

    // The derived spacing of the last vertical layout (canvas units).
    float LineSpace() const { return lineSpace_; }
    float TextSpace() const { return textSpace_; }
    float XOffset() const { return xOffset_; }
    float YOffset() const { return yOffset_; }

    void Awake() override;
    void DeclareFields(platform::FieldVisitor& f) override;

  private:
    void Arrange(std::vector<platform::PlacedGlyph>& glyphs,
                 const platform::TextLayoutResult& layout);

    bool m_Virtical = false;
    float lineSpace_ = 0, textSpace_ = 0, xOffset_ = 0, yOffset_ = 0;
};

}  // namespace widgets
