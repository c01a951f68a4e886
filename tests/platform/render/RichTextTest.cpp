/*
 * Checks the parser that turns a UTF-8 string with simple tags into a list of characters, each
 * with its own colour, boldness and size. Tags change the style of the characters after them and
 * leave no character behind; text that does not form a known tag stays visible. The tests compare
 * the shown characters first and then the styles at given positions.
 */
#include <gtest/gtest.h>

#include "platform/render/RichText.h"

using namespace platform;

namespace {

std::u32string Text(const std::vector<StyledChar>& chars) {
    std::u32string s;
    for (const StyledChar& c : chars) {
        s += c.codePoint;
    }
    return s;
}

// The base style is not bold and has size 44, so a style that was not undone after a closing tag
// shows up as a difference.
const RunStyle kBase{Color::FromHex(0x1E2A44), false, 44};

}  // namespace

TEST(RichText, ColourTagsByHexAlphaAndName) {
    struct Case {
        const char* tag;
        Color expected;
    } cases[] = {
        {"#3D7BF7", Color::FromHex(0x3D7BF7)},
        {"#3d7bf780", Color::FromHex(0x3D7BF7, 128 / 255.0f)},
        {"grey", Color::FromHex(0x808080)},
        {"gray", Color::FromHex(0x808080)},
        {"RED", Color::FromHex(0xFF0000)},
        {"green", Color::FromHex(0x008000)},
        {"blue", Color::FromHex(0x0000FF)},
        {"white", Color::FromHex(0xFFFFFF)},
        {"black", Color::FromHex(0x000000)},
        {"yellow", Color::FromHex(0xFFFF00)},
        {"orange", Color::FromHex(0xFFA500)},
        {"\"red\"", Color::FromHex(0xFF0000)},
    };
    for (const Case& c : cases) {
        auto chars = ParseRichText(std::string("a<color=") + c.tag + ">b</color>c", kBase, true);
        // ASSERT, because the lines below index three characters and would read past the end of a
        // shorter result.
        ASSERT_EQ(Text(chars), U"abc") << c.tag;
        EXPECT_EQ(chars[0].color, kBase.color);
        // With eight digits the last two are alpha: 80 in hex is 128, so the colour gets 128 /
        // 255. Letter case does not matter in digits or names, and quotes around the value are
        // dropped.
        EXPECT_EQ(chars[1].color, c.expected) << c.tag;
        EXPECT_EQ(chars[2].color, kBase.color);
    }
}

TEST(RichText, NestedTagsBoldAndSizeUnwindInOrder) {
    auto chars = ParseRichText("<b>B<size=30>s<color=red>r</color>s</size>B</b>n", kBase, true);
    ASSERT_EQ(Text(chars), U"BsrsBn");
    EXPECT_TRUE(chars[0].bold);
    EXPECT_EQ(chars[1].size, 30);
    EXPECT_EQ(chars[2].color, Color::FromHex(0xFF0000));
    // A closing tag undoes its own kind only: the red "r" still has size 30, and the "s" after it
    // gets the base colour back but keeps that size.
    EXPECT_EQ(chars[2].size, 30);
    EXPECT_EQ(chars[3].color, kBase.color);
    EXPECT_EQ(chars[4].size, 44);
    EXPECT_TRUE(chars[4].bold);
    EXPECT_FALSE(chars[5].bold);
}

TEST(RichText, WhatIsNotATagOfOursIsShownAsWritten) {
    struct Case {
        const char* input;
        const char32_t* shown;
    } cases[] = {
        {"1 < 2 > 0", U"1 < 2 > 0"},
        {"<color=nope>x</color>", U"<color=nope>x"},
        {"<color=#12345>x", U"<color=#12345>x"},
        {"<size=-3>x<size=abc>", U"<size=-3>x<size=abc>"},
        {"<i>x</i>", U"<i>x</i>"},
        {"a<b", U"a<b"},
        {"<<b>x", U"<x"},
        {"</color></size></b>x", U"x"},  // closing what was never opened changes nothing
    };
    for (const Case& c : cases) {
        // An opening tag with a bad value is shown, yet its closing tag is still swallowed, as the
        // "nope" case shows. In "<<b>x" the first bracket is plain text and the second one starts
        // a real tag.
        EXPECT_EQ(Text(ParseRichText(c.input, kBase, true)), c.shown) << c.input;
    }
    // With the last argument false, tags are not interpreted and the string is kept as it is.
    EXPECT_EQ(Text(ParseRichText("<b>x</b>", kBase, false)), U"<b>x</b>");
}

TEST(RichText, Utf8DecodingReplacesInvalidBytes) {
    // The carriage return is dropped and the line feed kept, so both kinds of line ending give one
    // break.
    EXPECT_EQ(Text(ParseRichText("数織 é\r\n", kBase, true)), U"数織 é\n");
    struct Case {
        std::string input;
        std::u32string decoded;
    } cases[] = {
        {"\xff", U"\uFFFD"},
        {"a\xe6\x95", U"a\uFFFD\uFFFD"},          // cut short
        {"\xc0\xaf", U"\uFFFD\uFFFD"},            // overlong
        {"\xed\xa0\x80", U"\uFFFD\uFFFD\uFFFD"},  // surrogate
        {"\xf0\x9f\x98\x80", U"\U0001F600"},
    };
    for (const Case& c : cases) {
        // A bad sequence gives one replacement character per byte, not one for the whole: the
        // cut-off pair gives two and the three surrogate bytes give three.
        EXPECT_EQ(Text(ParseRichText(c.input, kBase, true)), c.decoded);
    }
}
