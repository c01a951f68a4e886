/*
 * Exercises the regex wrapper from compiling a pattern to matching, searching and replacing in
 * UTF-8 text. Offsets in results count bytes, while matching steps by whole characters. Bad
 * patterns, bad replacement strings and ill-formed subjects are reported through empty optionals
 * or a false match.
 */
#include "platform/primitives/Regex.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// A pattern that does not compile marks the test as failed but lets it go on. The fallback `(?!)`
// can never match, so the caller still gets a usable Regex.
Regex Compiled(std::string_view pattern, const RegexOptions& options = {}) {
    std::string error;
    auto regex = Regex::Compile(pattern, &error, options);
    if (!regex) ADD_FAILURE() << pattern << ": " << error;
    return regex ? *regex : *Regex::Compile("(?!)");
}

TEST(Regex, ReportsWhyAPatternDoesNotCompile) {
    std::string error;
    EXPECT_FALSE(Regex::Compile("ab(c", &error).has_value());
    // The pattern is four bytes long, so offset 4 is its end, where the closing parenthesis was
    // still awaited.
    EXPECT_NE(error.find("offset 4"), std::string::npos) << error;
    EXPECT_NE(error.find("missing closing parenthesis"), std::string::npos) << error;
    EXPECT_FALSE(Regex::Compile("[z-a]").has_value());
}

TEST(Regex, MatchesUtf8TextByCharacter) {
    struct Case {
        std::string_view pattern, subject;
        bool matches;
    };
    const Case cases[] = {
        // A name in Chinese characters, two to eight of them.
        {R"(^[\x{4e00}-\x{9fa5}]{2,8}$)", "张三", true},
        {R"(^[\x{4e00}-\x{9fa5}]{2,8}$)", "张", false},
        {R"(^[\x{4e00}-\x{9fa5}]{2,8}$)", "张三abc", false},
        // Counting characters, not bytes: three CJK characters are nine bytes.
        {R"(^.{3}$)", "语言包", true},
        // Unicode properties: \d and \w see digits and letters of every script.
        {R"(^\d+$)", "١٢٣", true},
        {R"(^\w+$)", "Ünïcödé", true},
        {R"(^[0-9]{6}$)", "123456", true},
        {R"(^[0-9]{6}$)", "12345", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Compiled(c.pattern).IsMatch(c.subject), c.matches)
            << c.pattern << " on " << c.subject;
    }
    // Text that is not UTF-8 matches nothing, not even ".*".
    EXPECT_FALSE(Compiled(".*").IsMatch("\xff\xfe"));
}

TEST(Regex, OptionsChangeCaseAndLineEnds) {
    // By default `$` also matches just before a final newline; dollarEndOnly takes that away.
    EXPECT_TRUE(Compiled("^[a-z]+$").IsMatch("abc\n"));
    RegexOptions endOnly;
    endOnly.dollarEndOnly = true;
    EXPECT_FALSE(Compiled("^[a-z]+$", endOnly).IsMatch("abc\n"));
    EXPECT_TRUE(Compiled("^[a-z]+$", endOnly).IsMatch("abc"));

    RegexOptions caseless;
    caseless.caseInsensitive = true;
    EXPECT_TRUE(Compiled("^straße$", caseless).IsMatch("STRAßE"));
    RegexOptions lines;
    lines.multiline = true;
    EXPECT_EQ(Compiled("^\\w+$", lines).FindAll("one\ntwo").size(), 2u);
    RegexOptions dots;
    dots.dotAll = true;
    EXPECT_FALSE(Compiled("a.b").IsMatch("a\nb"));
    EXPECT_TRUE(Compiled("a.b", dots).IsMatch("a\nb"));
}

TEST(Regex, SearchGivesOffsetsAndGroupsThatTookNoPart) {
    const auto match = Compiled("(a)|(b)").Search("xxb");
    ASSERT_TRUE(match.has_value());
    EXPECT_EQ(match->offset, 2u);
    EXPECT_EQ(match->text, "b");
    // The groups leave out the whole match, so groups[0] is the first pair of parentheses. A group
    // on the branch not taken is empty rather than an empty string.
    ASSERT_EQ(match->groups.size(), 2u);
    EXPECT_FALSE(match->groups[0].has_value());
    EXPECT_EQ(match->groups[1], "b");

    // Offset 3 is the end of the subject and 9 lies beyond it. Both simply find nothing.
    EXPECT_FALSE(Compiled("b").Search("xxb", 3).has_value());
    EXPECT_FALSE(Compiled("b").Search("xxb", 9).has_value());
}

TEST(Regex, FindAllStepsOverEmptyMatchesByWholeCharacters) {
    std::vector<std::pair<size_t, std::string>> found;
    for (const auto& match : Compiled("a*").FindAll("baaac"))
        found.emplace_back(match.offset, match.text);
    // After an empty match the search moves on one character, or it would find the same place
    // forever. Here it is empty at 0, takes "aaa" at 1, and is empty again before the "c" at 4 and
    // at the end, 5.
    EXPECT_EQ(found,
              (std::vector<std::pair<size_t, std::string>>{{0, ""}, {1, "aaa"}, {4, ""}, {5, ""}}));

    std::vector<size_t> offsets;
    for (const auto& match : Compiled("").FindAll("语a")) offsets.push_back(match.offset);
    // The first character takes three bytes, so the next place is 3; stopping at 1 or 2 would
    // split it.
    EXPECT_EQ(offsets, (std::vector<size_t>{0, 3, 4}));

    EXPECT_TRUE(Compiled("q").FindAll("abc").empty());
}

TEST(Regex, ReplacesWithGroupReferences) {
    const Regex mail = Compiled(R"((\w+)@(\w+))");
    EXPECT_EQ(mail.Replace("ann@home bob@work", "$2:${1}"), "home:ann work:bob");
    // With false as the last argument only the first match is replaced, and the rest of the text
    // is kept.
    EXPECT_EQ(mail.Replace("ann@home bob@work", "$2:$1", false), "home:ann bob@work");
    EXPECT_EQ(mail.Replace("nothing here", "x"), "nothing here");
    EXPECT_EQ(Compiled("坏").Replace("好坏好坏", "**"), "好**好**");
    EXPECT_EQ(Compiled("a").Replace("a", "$$"), "$");
    // Growing far past the first guess of the size.
    EXPECT_EQ(Compiled("a").Replace("aaaa", std::string(100, 'b')), std::string(400, 'b'));

    // An unclosed reference, a group that the pattern lacks and a subject that is not UTF-8 each
    // give no result, not the unchanged text.
    EXPECT_FALSE(mail.Replace("ann@home", "${").has_value());
    EXPECT_FALSE(mail.Replace("ann@home", "$9").has_value());
    EXPECT_FALSE(mail.Replace("\xff", "x").has_value());
}

}  // namespace
}  // namespace platform
