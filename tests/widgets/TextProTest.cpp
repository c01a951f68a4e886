// Vertical text: lines become columns from right to left, characters run down each column.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "WidgetEngineFixture.h"
#include "platform/render/DrawList.h"
#include "widgets/text/TextPro.h"

namespace widgets {
namespace {

class TextProTest : public testing::WidgetEngineTest {
  protected:
    // Glyph centres of the last frame, in the text's local space with the box's centre at 0.
    std::vector<platform::Vec2> GlyphCentres() {
        engine_->DrawIfDirty();
        std::vector<platform::Vec2> centres;
        for (const platform::DrawCommand& command : engine_->LastDrawList().commands) {
            if (const auto* text = std::get_if<platform::TextCommand>(&command)) {
                for (const platform::PlacedGlyph& glyph : text->glyphs) {
                    centres.push_back({glyph.rect.x + glyph.rect.w / 2 - kBox.x / 2,
                                       glyph.rect.y + glyph.rect.h / 2 - kBox.y / 2});
                }
            }
        }
        return centres;
    }

    static constexpr platform::Vec2 kBox{200, 300};
};

TEST_F(TextProTest, LinesBecomeColumnsFromRightToLeft) {
    platform::Node* node = Box("Sign", {440, 810, kBox.x, kBox.y});
    auto* label = node->AddComponent<TextPro>();
    label->SetText("每日\n挑战赛");
    label->SetFontSize(51);  // an odd size: half of it is taken in whole units
    label->SetLineSpacing(1.2f);
    label->SetVertical(true);
    engine_->RunFrame();
    const std::vector<platform::Vec2> centres = GlyphCentres();
    ASSERT_EQ(centres.size(), 5u);
    const float space = 1.2f * 51;
    const float xOffset = kBox.x / 2 - 25, yOffset = kBox.y / 2 - 25;
    EXPECT_FLOAT_EQ(label->LineSpace(), space);
    EXPECT_FLOAT_EQ(label->TextSpace(), space);
    EXPECT_FLOAT_EQ(label->XOffset(), xOffset);
    EXPECT_FLOAT_EQ(label->YOffset(), yOffset);
    // (line, place in the line) of each glyph in reading order; y here points down.
    const std::vector<std::pair<int, int>> places = {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {1, 2}};
    for (size_t i = 0; i < places.size(); ++i) {
        SCOPED_TRACE(i);
        const auto [line, place] = places[i];
        EXPECT_NEAR(centres[i].x, -line * space + xOffset, 0.01f);
        EXPECT_NEAR(centres[i].y, place * space - yOffset, 0.01f);
    }
}

TEST_F(TextProTest, HorizontalUnlessAskedAndLongLinesStayOneColumn) {
    platform::Node* node = Box("Sign", {440, 810, kBox.x, kBox.y});
    auto* label = node->AddComponent<TextPro>();
    label->SetText("每日挑战");
    label->SetFontSize(60);
    engine_->RunFrame();
    std::vector<platform::Vec2> centres = GlyphCentres();
    ASSERT_EQ(centres.size(), 4u);
    EXPECT_NE(centres[0].x, centres[1].x);  // an ordinary line

    // Four characters wider than the box: vertical text does not wrap them into columns.
    label->SetVertical(true);
    engine_->RunFrame();
    centres = GlyphCentres();
    ASSERT_EQ(centres.size(), 4u);
    for (const platform::Vec2& centre : centres) EXPECT_NEAR(centre.x, centres[0].x, 0.01f);
    EXPECT_LT(centres[0].y, centres[3].y);
}

}  // namespace
}  // namespace widgets
