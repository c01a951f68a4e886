/*
 * Tests for JsonReader, a pull parser: a Read call moves to the next token, and Token, Value,
 * EndOfJson and EndOfInput then describe where the reader stands. Tokens runs a text to its end
 * and flattens it into strings that can be compared as a list; ErrorOf makes the same run to get
 * the error message. Tests that need options, a stream or a partly read text drive a reader step
 * by step.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "json/JsonException.h"
#include "json/JsonReader.h"

using namespace json;

namespace {

// Every token of the text as "Kind" or "Kind:value".
std::vector<std::string> Tokens(std::string_view text) {
    JsonReader reader(text);
    std::vector<std::string> out;
    // Indexed by the numeric value of JsonToken, so the names must keep the order of that enum; a
    // token kind added in the middle would shift those after it.
    static const char* names[] = {
        "None", "ObjectStart", "PropertyName", "ObjectEnd", "ArrayStart", "ArrayEnd", "Int",
        "Long", "Float",       "Double",       "String",    "Boolean",    "Null"};
    while (reader.Read()) {
        std::string item = names[static_cast<int>(reader.Token())];
        // Adds the value by its held type. bool needs its own branch, since std::to_string would
        // turn true into 1, and monostate, which stands for no value, adds nothing. Floating-point
        // values get six decimals, so 1.5 becomes 1.500000.
        std::visit(
            [&](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, std::string>) {
                    item += ":" + v;
                } else if constexpr (std::is_same_v<V, bool>) {
                    item += v ? ":true" : ":false";
                } else if constexpr (!std::is_same_v<V, std::monostate>) {
                    item += ":" + std::to_string(v);
                }
            },
            reader.Value());
        out.push_back(item);
    }
    return out;
}

// Lets Tokens run until the reader throws. An exception that isn't a JsonException passes through
// and fails the test.
std::string ErrorOf(std::string_view text) {
    try {
        Tokens(text);
    } catch (const JsonException& e) {
        return e.what();
    }
    return "";
}

}  // namespace

TEST(JsonReader, DeliversTokensInDocumentOrder) {
    EXPECT_EQ(
        Tokens(R"({"a":[1,"x",true,null],"b":{}})"),
        (std::vector<std::string>{"ObjectStart", "PropertyName:a", "ArrayStart", "Int:1",
                                  "String:x", "Boolean:true", "Null", "ArrayEnd", "PropertyName:b",
                                  "ObjectStart", "ObjectEnd", "ObjectEnd"}));
}

TEST(JsonReader, BlankTextReadsNothing) {
    // An unclosed comment counts as blank too: it ends the input without an error.
    for (const char* text : {"", "  \t\r\n", "// only a comment\n", "/* open comment"}) {
        JsonReader reader(text);
        EXPECT_FALSE(reader.Read()) << text;
        EXPECT_EQ(reader.Token(), JsonToken::None);
        EXPECT_TRUE(reader.EndOfInput());
    }
}

TEST(JsonReader, ClassifiesNumbers) {
    EXPECT_EQ(Tokens("[1.5]")[1], "Float:1.500000");
    EXPECT_EQ(Tokens("[1e39]")[1], "Double:" + std::to_string(1e39));
    EXPECT_EQ(Tokens("[2147483647,2147483648,-2147483649]"),
              (std::vector<std::string>{"ArrayStart", "Int:2147483647", "Long:2147483648",
                                        "Long:-2147483649", "ArrayEnd"}));
    EXPECT_EQ(Tokens("[18446744073709551615]")[1], "Long:18446744073709551615");
    // Tokens prints signed and unsigned numbers alike, so the held type is checked directly. The
    // first Read gives ArrayStart, the second the number.
    JsonReader reader("[18446744073709551615]");
    reader.Read();
    reader.Read();
    EXPECT_TRUE(std::holds_alternative<uint64_t>(reader.Value()));
    // Integers beyond the 64-bit ranges don't raise an error: one past the uint64_t maximum and
    // one below the int64_t minimum read as Int 0.
    EXPECT_EQ(Tokens("[18446744073709551616]")[1], "Int:0");
    EXPECT_EQ(Tokens("[-9223372036854775809]")[1], "Int:0");
    // Too small for a float reads as zero, still a Float.
    EXPECT_EQ(Tokens("[1e-60]")[1], "Float:0.000000");
}

TEST(JsonReader, AcceptsCommentsAndSingleQuotes) {
    EXPECT_EQ(Tokens("{'a':'b'}"), Tokens(R"({"a":"b"})"));
    EXPECT_EQ(Tokens(R"({"a":1 /* c */})"), Tokens(R"({"a":1})"));
    EXPECT_EQ(Tokens("// line\n[1]"), Tokens("[1]"));
    // Inside one kind of quote the other is an ordinary character.
    EXPECT_EQ(Tokens(R"(['say "hi"', "it's"])")[1], "String:say \"hi\"");
    EXPECT_EQ(Tokens(R"(['say "hi"', "it's"])")[2], "String:it's");
}

TEST(JsonReader, FlagsTurnExtensionsOff) {
    JsonReader quotes("['a']");
    quotes.SetAllowSingleQuotedStrings(false);
    quotes.Read();
    EXPECT_THROW(quotes.Read(), JsonException);
    JsonReader comments("[/**/1]");
    comments.SetAllowComments(false);
    comments.Read();
    try {
        comments.Read();
        FAIL();
    } catch (const JsonException& e) {
        EXPECT_STREQ(e.what(), "Invalid character '/' in input string");
    }
}

TEST(JsonReader, ResolvesEscapes) {
    EXPECT_EQ(Tokens(R"(["\"\\\/\b\f\n\r\t\'"])")[1], "String:\"\\/\b\f\n\r\t'");
    EXPECT_EQ(Tokens(R"(["\u00e9\u00C9"])")[1], "String:\xC3\xA9\xC3\x89");
    // A pair of escapes beyond the basic plane is one character.
    EXPECT_EQ(Tokens(R"(["\uD83D\uDE00"])")[1], "String:\xF0\x9F\x98\x80");
    // Control characters inside a string stand for themselves.
    EXPECT_EQ(Tokens("[\"a\tb\"]")[1], "String:a\tb");
}

TEST(JsonReader, RejectsWithTheMessages) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"5", "Invalid token 'Number' in input string"},
        {"\"x\"", "Invalid token '34' in input string"},
        {"true", "Invalid token 'True' in input string"},
        {"]", "Invalid token '93' in input string"},
        {R"({"a":1,})", "Invalid token '125' in input string"},
        {"[1,]", "Invalid token '93' in input string"},
        {"[1 2]", "Invalid token 'Number' in input string"},
        {"[null false]", "Invalid token 'False' in input string"},
        {R"({"a" "b"})", "Invalid token '34' in input string"},
        {"{,}", "Invalid token '44' in input string"},
        {"[01]", "Invalid character '1' in input string"},
        {"[+1]", "Invalid character '+' in input string"},
        {"[.5]", "Invalid character '.' in input string"},
        {"[1.]", "Invalid character ']' in input string"},
        {"[1e]", "Invalid character ']' in input string"},
        {"[1e+]", "Invalid character ']' in input string"},
        {"[1/**/]", "Invalid character '/' in input string"},
        {"[True]", "Invalid character 'T' in input string"},
        {"[nul]", "Invalid character ']' in input string"},
        {R"(["\x"])", "Invalid character 'x' in input string"},
        {R"(["\u12G4"])", "Invalid character 'G' in input string"},
        {"[/x]", "Invalid character 'x' in input string"},
        {"{a:1}", "Invalid character 'a' in input string"},
        {"[\xC3\xA9]", "Invalid character '\xC3\xA9' in input string"},
        {"[1", "Input doesn't evaluate to proper JSON text"},
        {"{\"a\":", "Input doesn't evaluate to proper JSON text"},
        {"[\"abc", "Input doesn't evaluate to proper JSON text"},
        {"[tr", "Input doesn't evaluate to proper JSON text"},
        {"[\"\xC3\"]", "Invalid UTF-8 byte sequence in input string"},
        {"[\"\xED\xA0\x80\"]", "Invalid UTF-8 byte sequence in input string"},
        {"[\"\xC0\xAF\"]", "Invalid UTF-8 byte sequence in input string"},
    };
    for (const Case& c : cases) EXPECT_EQ(ErrorOf(c.text), c.message) << c.text;
}

TEST(JsonReader, ReadsTextsOneAfterAnother) {
    JsonReader reader("[1] {\"a\":2}");
    std::vector<JsonToken> kinds;
    std::vector<bool> ends;
    while (reader.Read()) {
        kinds.push_back(reader.Token());
        ends.push_back(reader.EndOfJson());
    }
    EXPECT_EQ(kinds,
              (std::vector<JsonToken>{JsonToken::ArrayStart, JsonToken::Int, JsonToken::ArrayEnd,
                                      JsonToken::ObjectStart, JsonToken::PropertyName,
                                      JsonToken::Int, JsonToken::ObjectEnd}));
    // EndOfJson is true at the token that closes a top-level value, here the third and the
    // seventh, and false again once the next text begins.
    EXPECT_EQ(ends, (std::vector<bool>{false, false, true, false, false, false, true}));
    EXPECT_TRUE(reader.EndOfInput());
}

TEST(JsonReader, CloseEndsReading) {
    JsonReader reader("[1,2]");
    reader.Read();
    // Close works in the middle of an array: the reader then reports the end although the closing
    // bracket was not read.
    reader.Close();
    EXPECT_FALSE(reader.Read());
    EXPECT_TRUE(reader.EndOfJson());
}

TEST(JsonReader, ReadsAStreamAndRefusesNone) {
    std::istringstream in("[true]");
    JsonReader reader(&in);
    ASSERT_TRUE(reader.Read());
    ASSERT_TRUE(reader.Read());
    EXPECT_EQ(reader.Token(), JsonToken::Boolean);
    // The cast selects the stream constructor; null is refused there, before a Read.
    EXPECT_THROW(JsonReader(static_cast<std::istream*>(nullptr)), std::invalid_argument);
}
