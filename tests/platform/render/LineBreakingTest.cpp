/*
 * Checks line breaking with made-up advances, so the expected lines can be counted by hand and no
 * font is needed. Text is decoded to code points, given one advance per character and passed to
 * BreakLines; the index spans that come back are encoded as UTF-8 again with a bar between lines,
 * so a table case is a comparison of two strings. Further tests look at the measured width of a
 * line and at the character predicates on their own.
 */
#include <gtest/gtest.h>

#include "platform/render/LineBreaking.h"
#include "platform/render/RichText.h"

using namespace platform;

namespace {

std::vector<char32_t> CodePoints(const std::string& utf8) {
    std::vector<char32_t> out;
    for (size_t pos = 0; pos < utf8.size();) {
        out.push_back(DecodeUtf8(utf8, pos));
    }
    return out;
}

// Every character one unit wide (CJK two), wrapped at `width`; lines joined by '|'.
std::string Wrap(const std::string& utf8, float width) {
    std::vector<char32_t> chars = CodePoints(utf8);
    std::vector<float> advances;
    for (char32_t c : chars) {
        // Advances match chars index for index. "Nonogram 数" takes 8 + 1 + 2 = 11 of 12 units, so
        // 织, two wide, starts the next line.
        advances.push_back(IsCjk(c) ? 2.0f : 1.0f);
    }
    std::string out;
    for (const LineSpan& line : BreakLines(chars, advances, width, true)) {
        if (!out.empty()) {
            out += '|';
        }
        // The span is half open. It keeps trailing spaces, hence "fill the |cells", but not the
        // newline that ended the line.
        for (int i = line.begin; i < line.end; ++i) {
            char32_t c = chars[i];
            // Re-encode (the tests only use up to three-byte characters).
            if (c < 0x80) {
                out += static_cast<char>(c);
            } else if (c < 0x800) {
                out += static_cast<char>(0xC0 | (c >> 6));
                out += static_cast<char>(0x80 | (c & 0x3F));
            } else {
                // Three bytes carry 4 + 6 + 6 bits: U+FF0C, the full-width comma, becomes EF BC
                // 8C.
                out += static_cast<char>(0xE0 | (c >> 12));
                out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
                out += static_cast<char>(0x80 | (c & 0x3F));
            }
        }
    }
    return out;
}

}  // namespace

TEST(LineBreaking, WrapsLatinAtSpacesAndCjkAnywhereButBeforeClosingPunctuation) {
    struct Case {
        const char* text;
        float width;
        const char* lines;
    } cases[] = {
        {"fill the cells", 9, "fill the |cells"},
        {"fill the cells", 14, "fill the cells"},
        {"fill the cells", 0, "fill the cells"},  // no width: no wrapping
        {"extraordinary", 5, "extra|ordin|ary"},  // a word wider than the line is cut
        {"well-known words", 8, "well-|known |words"},
        {"填满格子让每一行", 8, "填满格子|让每一行"},
        {"格子，让每一行", 4, "格|子，|让每|一行"},  // the comma stays with its character
        {"每一行。」好", 6, "每一|行。」|好"},
        {"看「线索」吧", 4, "看|「线|索」|吧"},  // an opening bracket moves with what follows
        {"Nonogram 数织 puzzle", 12, "Nonogram 数|织 puzzle"},
        {"first\nsecond line", 20, "first|second line"},
        {"a\n\nb", 20, "a||b"},
        {"trailing   ", 8, "trailing   "},  // spaces may hang past the edge
        {"", 5, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Wrap(c.text, c.width), c.lines) << c.text << " at " << c.width;
    }
}

// At width 4 the text breaks after its first space. Both lines span three characters, two letters
// and a space, yet measure 2.
TEST(LineBreaking, LineWidthsLeaveOutTrailingSpaces) {
    std::vector<char32_t> chars = CodePoints("ab cd ");
    std::vector<float> advances(chars.size(), 1.0f);
    auto lines = BreakLines(chars, advances, 4, true);
    // Asserted, not expected, because both elements are read next.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].width, 2);
    EXPECT_EQ(lines[1].width, 2);
}

TEST(LineBreaking, CharacterClasses) {
    EXPECT_TRUE(IsCjk(U'数'));
    EXPECT_TRUE(IsCjk(U'織'));
    EXPECT_TRUE(IsCjk(U'。'));
    EXPECT_FALSE(IsCjk(U'a'));
    EXPECT_TRUE(IsClosingPunctuation(U'，'));
    EXPECT_TRUE(IsClosingPunctuation(U'！'));
    EXPECT_TRUE(IsOpeningPunctuation(U'（'));
    EXPECT_FALSE(MayBreakBetween(U'a', U'b'));
    EXPECT_TRUE(MayBreakBetween(U'数', U'织'));
    EXPECT_FALSE(MayBreakBetween(U'数', U'，'));
}
