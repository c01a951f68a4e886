/*
 * Tests the UTF-8 helpers: validation, repair and two ways of counting length. Repair and
 * validation are tied together, as whatever ToValidUtf8 returns must pass IsValidUtf8.
 */
#include "platform/primitives/Utf8.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

using namespace std::string_literals;

TEST(Utf8, TellsWellFormedTextFromIllFormed) {
    for (std::string_view good : {"", "abc", "语言", "Ünï", "\xF0\x9F\x98\x80", "\xF4\x8F\xBF\xBF"})
        EXPECT_TRUE(IsValidUtf8(good)) << good;
    const std::string_view bad[] = {
        "\x80",              // a lone continuation byte
        "\xC0\xAF",          // overlong "/"
        "\xE0\x80\xAF",      // overlong, three bytes
        "\xED\xA0\x80",      // a surrogate
        "\xF4\x90\x80\x80",  // above U+10FFFF
        "\xE8\xAF",          // cut short
        "\xFF",
    };
    for (std::string_view text : bad) EXPECT_FALSE(IsValidUtf8(text));
    // The s suffix keeps the zero byte and the "b" after it; a plain literal would end at the
    // zero. A zero byte is valid text.
    EXPECT_TRUE(IsValidUtf8("a\0b"s));
}

TEST(Utf8, ReplacesEachMaximalIllFormedSubpartOnce) {
    // The three bytes are U+FFFD, the replacement character, in UTF-8.
    const std::string fffd = "\xEF\xBF\xBD";
    struct Case {
        std::string bytes, expected;
    };
    const Case cases[] = {
        {"ok", "ok"},
        {"a\x80z", "a" + fffd + "z"},
        // A cut-off three-byte sequence is one subpart; the byte after it starts afresh.
        {"\xE8\xAF"
         "a",
         fffd + "a"},
        {"\xC0\xAF", fffd + fffd},
        {"\xED\xA0\x80", fffd + fffd + fffd},
        {"\xF0\x9F\x98", fffd},
        {"语\xFF言", "语" + fffd + "言"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToValidUtf8(c.bytes), c.expected);
        EXPECT_TRUE(IsValidUtf8(ToValidUtf8(c.bytes)));
    }
}

TEST(Utf8, CountsCodePointsAndUtf16Units) {
    EXPECT_EQ(CodePointCount("语言ab"), 4u);
    EXPECT_EQ(Utf16Length("语言ab"), 4u);
    EXPECT_EQ(CodePointCount("\xF0\x9F\x98\x80"), 1u);
    // A code point above U+FFFF needs a surrogate pair in UTF-16, so one character counts as two
    // units.
    EXPECT_EQ(Utf16Length("\xF0\x9F\x98\x80"), 2u);
    // Each stray continuation byte counts as one, matching the replacement characters it would
    // turn into.
    EXPECT_EQ(CodePointCount("a\x80\x80"), 3u);
    EXPECT_EQ(Utf16Length(""), 0u);
}

}  // namespace
}  // namespace platform
