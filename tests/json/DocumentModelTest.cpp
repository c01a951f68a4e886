/*
 * Pins down the JSON tree through its public calls: text is parsed into tokens, the tokens are
 * read, stored, merged and copied, and the outcome is compared with values, printed text or exact
 * exception messages. Each test builds its own trees, so the tests can run in any order. Tokens
 * act as handles to shared nodes, which is why several tests change a node through one handle and
 * look at it through another. Absent, None and null are three separate states, and many
 * expectations depend on which of them a call returns.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <functional>
#include <map>
#include <random>
#include <unordered_set>
#include <vector>

#include "json/JToken.h"
#include "json/JsonWriter.h"

using namespace json;

namespace {

// Gives an empty string when nothing was thrown, so comparing with a message catches both a
// missing exception and a wrong text. Exceptions of other types pass through and fail the test.
std::string MessageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const JsonException& e) {
        return e.what();
    }
    return "";
}

}  // namespace

TEST(DocumentModel, ParseForms) {
    EXPECT_TRUE(JToken::Parse("").IsAbsent());
    EXPECT_TRUE(JToken::Parse(" \n").IsAbsent());
    EXPECT_THROW(JToken::Parse("{bad"), JsonException);
    // Empty text, a value of another kind and malformed text all give an object that is present
    // but has no members. JObject::Parse differs: for "[1]" it returns an absent one.
    for (const char* text : {"", "[1]", "{bad"}) {
        JObject object = JObject::OptParse(text);
        ASSERT_FALSE(object.IsAbsent()) << text;
        EXPECT_EQ(object.Count(), 0);
    }
    JObject def{{"d", 1}};
    EXPECT_EQ(JObject::OptParse("[1]", def), def);
    EXPECT_TRUE(JObject::Parse("[1]").IsAbsent());
    EXPECT_EQ(JArray::Parse("[1]").Count(), 1);
    EXPECT_TRUE(JArray::Parse("{}").IsAbsent());
    EXPECT_EQ(JArray::OptParse("{").Count(), 0);
    JToken fallback = JToken("f");
    EXPECT_EQ(JToken::OptParse("[", fallback), fallback);
    // Only the first value is read.
    EXPECT_EQ(JToken::Parse("{} trailing").Count(), 0);
}

TEST(DocumentModel, ParseErrorsTellWhereTheFailingTokenStarts) {
    struct Case {
        const char* text;
        int line, column;
        const char* message;
    };
    // Lines and columns count from 1. In the first case the second line is a space, "b", a colon
    // and a space, which puts x at column 7. A number in the message is the character's code: 34
    // is the quote, 93 the closing bracket. For tru the message names the bracket that broke the
    // word off, at column 10, while the position is the word's start, column 7.
    const Case cases[] = {
        {"{\"a\": 1,\n \"b\": x}", 2, 7, "Invalid character 'x' in input string"},
        {"{\"a\": 1\n  \"b\": 2}", 2, 3, "Invalid token '34' in input string"},
        {"[1,\n2,\n]", 3, 1, "Invalid token '93' in input string"},
        {"[1\n 22]", 2, 2, "Invalid token 'Number' in input string"},
        {"[null\n   false]", 2, 4, "Invalid token 'False' in input string"},
        // The column counts characters: the two-byte é is one.
        {"[\"é\", tru]", 1, 7, "Invalid character ']' in input string"},
        // An unclosed string is reported where it opens.
        {"{\"a\":\n\n   \"never closed}", 3, 4, "Input doesn't evaluate to proper JSON text"},
        {"\n\n[1,", 3, 4, "Input doesn't evaluate to proper JSON text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            JToken::Parse(c.text);
            ADD_FAILURE() << "parsed";
        } catch (const JsonParseException& e) {
            EXPECT_EQ(e.Line(), c.line);
            EXPECT_EQ(e.Column(), c.column);
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST(DocumentModel, ParsedKindsAndRepeatedKeys) {
    // The parser picks the kind by the value: 3000000000 is above the 32-bit limit of 2147483647
    // and becomes a long, and 1e39 is above the largest float, about 3.4e38, and becomes a double.
    // Equals also compares the kind, so each line checks both.
    JToken t =
        JToken::Parse(R"({"i":1,"l":3000000000,"f":1.5,"d":1e39,"s":"x","b":true,"n":null})");
    EXPECT_TRUE(t["i"].Equals(JInt(1)));
    EXPECT_TRUE(t["l"].Equals(JLong(3000000000)));
    EXPECT_TRUE(t["f"].Equals(JFloat(1.5f)));
    EXPECT_TRUE(t["d"].Equals(JDouble(1e39)));
    EXPECT_TRUE(t["s"].Equals(JString("x")));
    EXPECT_TRUE(t["b"].Equals(JBool(true)));
    EXPECT_TRUE(t["n"].IsNull());

    // The last value wins but keeps the place of the first, and the key counts once.
    JToken repeated = JToken::Parse(R"({"a":1,"b":0,"a":2})");
    EXPECT_EQ(repeated.Count(), 2);
    EXPECT_EQ(repeated.ToString(), R"({"a":2,"b":0})");
}

TEST(DocumentModel, ManyMembersStayOrderedAndFindable) {
    // The repeated k7 comes after a hundred other members and must still find the first one: the
    // count stays 100 and the key stays at place 7.
    std::string text = "{";
    for (int i = 0; i < 100; ++i)
        text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":" + std::to_string(i);
    text += ",\"k7\":-7}";
    JObject object = JObject::Parse(text);
    EXPECT_EQ(object.Count(), 100);
    EXPECT_EQ(object["k7"].AsInt(), -7);
    EXPECT_EQ(object["k99"].AsInt(), 99);
    EXPECT_EQ(object.Keys()[7], "k7");
    // Removal moves the later members down one place, so finding k51 afterwards shows that lookup
    // by key follows the move.
    object.Remove("k50");
    EXPECT_TRUE(object["k50"].IsNone());
    EXPECT_EQ(object["k51"].AsInt(), 51);
    object["new"] = 1;
    EXPECT_EQ(object.Keys().back(), "new");
}

TEST(DocumentModel, FloatsWidenExactly) {
    JToken t = JToken::Parse(R"({"x":1.5,"y":0.1})");
    EXPECT_EQ(t["x"].OptDouble(0), 1.5);
    // The text 0.1 is kept as a float, and widening it shows the float's own value instead of the
    // double nearest to 0.1.
    EXPECT_EQ(t["y"].OptDouble(0), 0.10000000149011612);
}

TEST(DocumentModel, AccessorFamiliesOnText) {
    // The Opt calls convert text, while As and Get accept only the token's own kind. Blanks around
    // the value and letter case do not matter, and the double reader takes group commas.
    JToken t = JToken::Parse(R"({"x":"12","f":" 1,234.5 ","b":" TRUE "})");
    EXPECT_EQ(t["x"].OptInt(0), 12);
    EXPECT_EQ(t["x"].OptLong(0), 12);
    EXPECT_FALSE(t["x"].GetInt().has_value());
    EXPECT_EQ(MessageOf([&] { t["x"].AsInt(); }),
              "Try to do AsInt() on String token! (name=\"x\")");
    EXPECT_EQ(t["f"].OptDouble(0), 1234.5);
    EXPECT_EQ(t["f"].OptInt(-1), -1);
    EXPECT_TRUE(t["b"].OptBool(false));
    // A number too large for 32 bits gives the fallback; it does not wrap.
    EXPECT_EQ(JToken("99999999999").OptInt(-1), -1);
    EXPECT_EQ(JToken(" -5 ").OptInt(0), -5);
    EXPECT_EQ(JToken("+5").OptInt(0), 5);
    EXPECT_EQ(JString(nullptr).OptInt(3), 3);
}

TEST(DocumentModel, AccessorFamiliesOnNumbers) {
    JToken t = JToken::Parse(R"({"x":3})");
    EXPECT_EQ(t["x"].OptString("d"), "3");
    EXPECT_THROW(t["x"].AsString(), JInvalidTypeException);
    // A number is not read as a truth value: 3 gives the fallback, not true.
    EXPECT_FALSE(t["x"].OptBool(false));
    EXPECT_EQ(JFloat(1.0f).ToString(), "1");
    EXPECT_EQ(JFloat(1.5f).ToString(), "1.5");
    EXPECT_EQ(JBool(true).ToString(), "True");
    EXPECT_EQ(JBool(false).OptString(), "False");
    EXPECT_EQ(JNull().ToString(), "null");
    EXPECT_EQ(JString("a\"b").ToString(), "a\"b");

    // Conversions between number kinds.
    EXPECT_EQ(JLong(0x1'0000'0005).AsInt(), 5);
    // A double loses its fraction towards zero, stops at the limits of the target type, and gives
    // 0 for NaN. A long cut to an int instead keeps its low 32 bits, so 4294967301 gives 5.
    EXPECT_EQ(JDouble(-2.9).AsInt(), -2);
    EXPECT_EQ(JDouble(1e20).AsInt(), INT32_MAX);
    EXPECT_EQ(JDouble(-1e20).AsLong(), INT64_MIN);
    EXPECT_EQ(JDouble(std::nan("")).AsInt(), 0);
    EXPECT_EQ(JInt(7).AsFloat(), 7.0f);
    EXPECT_EQ(JDouble(0.1).AsFloat(), 0.1f);
    EXPECT_TRUE(std::isinf(JDouble(1e300).AsFloat()));
    EXPECT_EQ(std::get<int32_t>(JInt(4).AsValue()), 4);
    EXPECT_EQ(static_cast<int>(JInt(9)), 9);
}

TEST(DocumentModel, MissingMembers) {
    JObject object;
    // Reading a missing key adds nothing to the object. The None token it returns remembers the
    // key, so that a later error can say which member was missing.
    JToken missing = object["missing"];
    EXPECT_TRUE(missing.IsNone());
    EXPECT_EQ(missing.Name(), "missing");
    EXPECT_EQ(missing.OptInt(7), 7);
    EXPECT_FALSE(missing.IsValid());
    EXPECT_EQ(object.Count(), 0);
    EXPECT_EQ(MessageOf([&] { missing["x"]; }),
              "Try to do Get[string]() on None token! (name=\"missing\")");
    EXPECT_EQ(MessageOf([&] { missing.Set("b", 1); }),
              "Try to do Set[string]() on None token! (name=\"missing\")");
    // A path goes on through a missing member without throwing, and the result bears the last
    // part's name.
    EXPECT_TRUE(object.Get("a.b").IsNone());
    EXPECT_EQ(object.Get("a.b").Name(), "b");
}

TEST(DocumentModel, StoringNothingStoresNull) {
    JObject object;
    // An absent token, a null pointer and an empty optional each become a real null member, so the
    // key is kept and printed.
    object["a"] = JToken();
    object.Add("b", static_cast<const char*>(nullptr));
    object["c"] = std::optional<int32_t>();
    EXPECT_EQ(object.ToString(), R"({"a":null,"b":null,"c":null})");
    JArray array;
    array.Add(JToken());
    array.Insert(0, JToken(1));
    EXPECT_EQ(array.ToString(), "[1,null]");
}

TEST(DocumentModel, ArrayIndexing) {
    JObject holder;
    // Storing the array under a key gives it the name that the messages below quote.
    holder["list"] = JArray{1, "two", 3.5};
    JToken array = holder["list"];
    EXPECT_EQ(array[1].AsString(), "two");
    // On an array, text that reads as a number serves as an index once its blanks are trimmed;
    // other text is refused as a string key.
    EXPECT_EQ(array[" 2 "].AsDouble(), 3.5);
    EXPECT_EQ(MessageOf([&] { array[-1]; }),
              "Index -1 out of array range! (count=3,name=\"list\")");
    EXPECT_EQ(MessageOf([&] { array[3]; }), "Index 3 out of array range! (count=3,name=\"list\")");
    EXPECT_EQ(MessageOf([&] { array["x"]; }),
              "Try to do Get[string]() on Array token! (name=\"list\")");
    EXPECT_EQ(MessageOf([&] { array.Set("x", 1); }),
              "Try to do Set[string]() on Array token! (name=\"list\")");
    array[0] = JToken();
    EXPECT_TRUE(array[0].IsNull());
    EXPECT_EQ(MessageOf([&] { JInt(1).Count(); }),
              "Try to do Count() on Number token! (name=\"\")");
    EXPECT_EQ(MessageOf([&] { JInt(1)[0]; }), "Try to do Get[int]() on Number token! (name=\"\")");
    EXPECT_TRUE(JArray().First().IsAbsent());
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ((JArray{1, 2}).Last().AsInt(), 2);
}

TEST(DocumentModel, ObjectIntegerIndexUsesDecimalKey) {
    JObject object;
    // On an object the integer is a key and not a position, so 5 can be stored though the object
    // is empty.
    object[5] = "five";
    EXPECT_EQ(object["5"].AsString(), "five");
    EXPECT_EQ(object[5].AsString(), "five");
}

TEST(DocumentModel, ListOperations) {
    JArray array{1, "a", JNull()};
    EXPECT_EQ(array.IndexOf(JInt(1)), 0);
    EXPECT_EQ(array.IndexOf(JLong(1)), -1);  // another class is another value
    EXPECT_TRUE(array.Contains(JNull()));
    EXPECT_TRUE(array.Remove(JString("a")));
    EXPECT_EQ(array.ToString(), "[1,null]");
    // One item is left, the null, so index 1 is already outside for RemoveAt, and 2 is outside for
    // Insert.
    array.RemoveAt(0);
    EXPECT_THROW(array.RemoveAt(1), JIndexOutOfRangeException);
    EXPECT_THROW(array.Insert(2, 1), JIndexOutOfRangeException);
    std::vector<JToken> copy(3);
    // Copying starts at place 1 of the destination and leaves place 0 as it was.
    array.CopyTo(copy, 1);
    EXPECT_TRUE(copy[1].IsNull());
    EXPECT_TRUE(copy[0].IsAbsent());
    array.Clear();
    EXPECT_EQ(array.Count(), 0);
    // Add does not touch the item's name.
    JObject holder;
    holder["n"] = 1;
    JToken member = holder["n"];
    array.Add(member);
    EXPECT_EQ(member.Name(), "n");
}

TEST(DocumentModel, EqualityAndHash) {
    EXPECT_FALSE(JInt(1).Equals(JLong(1)));
    EXPECT_FALSE(JInt(1).Equals(JFloat(1)));
    EXPECT_TRUE(JString("a") == JString("a"));
    EXPECT_TRUE(JString(nullptr) == JString(nullptr));
    EXPECT_FALSE(JString(nullptr) == JString(""));
    EXPECT_TRUE(JNull() == JNull());
    EXPECT_TRUE(JNone() == JNone("x"));
    EXPECT_FALSE(JNull() == JNone());
    EXPECT_TRUE(JToken() == JToken());
    EXPECT_FALSE(JToken() == JNull());
    JObject a;
    // Containers compare by identity: two empty objects differ, while another handle to the same
    // object is equal.
    EXPECT_FALSE(a == JObject());
    EXPECT_TRUE(a == JToken(a));

    EXPECT_EQ(JBool(true).GetHashCode(), 1);
    EXPECT_EQ(JInt(-5).GetHashCode(), -5);
    // The upper and lower 32 bits, 1 and 2, are folded into one hash of 3.
    EXPECT_EQ(JLong(0x0000000100000002).GetHashCode(), 3);
    // The two zeros compare equal as floats, so they must hash alike.
    EXPECT_EQ(JFloat(-0.0f).GetHashCode(), JFloat(0.0f).GetHashCode());
    EXPECT_EQ(JString("k").GetHashCode(), JString("k").GetHashCode());
    EXPECT_EQ(JNull().GetHashCode(), 0);
    std::unordered_set<JToken> seen{JString("a"), JInt(1)};
    EXPECT_EQ(seen.count(JString("a")), 1u);
    // An int and a long of the same value are different keys, whatever their hashes.
    EXPECT_EQ(seen.count(JLong(1)), 0u);
}

TEST(DocumentModel, CreateConvertsPlainValues) {
    EXPECT_TRUE(JToken::Create(nullptr).IsNull());
    EXPECT_TRUE(JToken::Create(std::string("s")).Equals(JString("s")));
    EXPECT_TRUE(JToken::Create(true).Equals(JBool(true)));
    // Here the C++ type decides the kind: an int64_t of 5 becomes a long, where parsing the text 5
    // would give an int.
    EXPECT_TRUE(JToken::Create(int64_t{5}).Equals(JLong(5)));
    EXPECT_TRUE(JToken::Create(std::optional<float>()).IsNull());
    EXPECT_EQ(JToken::Create(std::vector<int>{1, 2}).ToString(), "[1,2]");
    using Nested = std::vector<std::vector<std::string>>;
    EXPECT_EQ(JToken::Create(Nested{{"a"}, {}}).ToString(), R"([["a"],[]])");
    JObject object;
    // An object passes through as the same node, which equality by identity confirms.
    EXPECT_TRUE(JToken::Create(object) == object);
    enum class Color { Red };
    // An unsupported type still compiles and is refused at run time. A short is not widened to int
    // on the way.
    EXPECT_EQ(MessageOf([] { JToken::Create(short{1}); }), "Can not cast from short to JToken!");
    EXPECT_THROW(JToken::Create(Color::Red), JInvalidTypeException);
}

TEST(DocumentModel, PathLookup) {
    JToken t = JToken::Parse(R"({"a":{"b":[10,{"c":"deep"}]}})");
    // The parts are taken in turn: member a, member b, element 1 of that array, then its member c.
    EXPECT_EQ(t.Get("a.b.1.c").AsString(), "deep");
    EXPECT_EQ(t.Get("a.b.0").AsInt(), 10);
    EXPECT_TRUE(t.Get("a.x.y").IsNone());
    EXPECT_EQ(t.Get("a.b.0.z").Name(), "z");
    // A missing member on the path gives None, but an index past the end of an array throws.
    EXPECT_THROW(t.Get("a.b.9"), JIndexOutOfRangeException);
    // A plain number cannot be entered, so the result is named after the path still to walk: z
    // after a.b.0 above, the whole p.q here.
    EXPECT_EQ(JInt(1).Get("p.q").Name(), "p.q");
}

TEST(DocumentModel, NamesFollowTheLastStore) {
    JObject first;
    first["a"] = 1;
    JObject second;
    second["b"] = first["a"];
    // The shared token now prints under its newest name at its first place.
    EXPECT_EQ(first.ToString(), R"({"b":1})");
    // The object's key and the token's name are kept apart: lookup still goes by a, though the
    // token now prints as b.
    EXPECT_EQ(first["a"].AsInt(), 1);
    JObject third;
    // Storing a copy renames only the copy, so the token in second still prints as b.
    third["c"] = second["b"].Copy();
    EXPECT_EQ(second.ToString(), R"({"b":1})");
    EXPECT_FALSE(JNull().Copy().HasName());
}

TEST(DocumentModel, CopyIsDeep) {
    JObject original = JObject::Parse(R"({"a":[1,{"b":"x"}],"s":"t"})");
    JObject copy = original.Copy();
    EXPECT_EQ(copy.ToString(), original.ToString());
    // One change is made deep inside and one at the top, so a node shared at either level would
    // show up in the original.
    copy["a"][1]["b"] = "changed";
    copy.AsObject()["s"] = 2;
    EXPECT_EQ(original.ToString(), R"({"a":[1,{"b":"x"}],"s":"t"})");
    EXPECT_EQ(copy.ToString(), R"({"a":[1,{"b":"changed"}],"s":2})");
}

TEST(DocumentModel, Merge) {
    JObject target = JObject::Parse(R"({"a":{"b":1},"c":[1,2]})");
    // Objects merge by key and arrays by position: [5] over [1,2] replaces the first item and
    // keeps the second, giving [5,2].
    target.Merge(JObject::Parse(R"({"a":{"d":2},"c":[5],"e":0})"));
    EXPECT_EQ(target.ToString(), R"({"a":{"b":1,"d":2},"c":[5,2],"e":0})");
    // Merging an object into itself must come to an end and leave it as it was.
    target.Merge(target);
    EXPECT_EQ(target.ToString(), R"({"a":{"b":1,"d":2},"c":[5,2],"e":0})");
    JArray list = JArray::Parse(R"([{"x":1},[1],3])");
    // Place by place: the two objects are joined, [7,8] covers [1] and runs past its end, the text
    // replaces a number of another kind, and 4 is appended.
    list.Merge(JArray::Parse(R"([{"y":2},[7,8],"z",4])"));
    EXPECT_EQ(list.ToString(), R"([{"x":1,"y":2},[7,8],"z",4])");
    // Merged members are copies: changing the source later leaves the target alone.
    JObject source = JObject::Parse(R"({"n":{"m":1},"k":[1]})");
    JObject fresh;
    fresh.Merge(source);
    source["n"]["m"] = 5;
    EXPECT_EQ(fresh.ToString(), R"({"n":{"m":1},"k":[1]})");
}

TEST(DocumentModel, TypeTests) {
    JToken t = JToken::Parse(R"([1,"s",true,null,{},[]])");
    EXPECT_TRUE(t[0].IsNumber() && t[0].IsValue() && t[0].IsValid());
    EXPECT_TRUE(t[1].IsString() && t[1].Is(JType::String));
    EXPECT_TRUE(t[2].IsBool());
    EXPECT_TRUE(t[3].IsNull() && !t[3].IsValid() && !t[3].IsValue());
    EXPECT_TRUE(t[4].IsObject() && !t[4].IsValue());
    EXPECT_TRUE(t[5].IsArray());
    // The three families differ on a wrong kind: As throws, Get returns an absent token, and Opt
    // returns the given default or an empty container.
    EXPECT_EQ(MessageOf([&] { t[4].AsArray(); }),
              "Try to do AsArray() on Object token! (name=\"\")");
    EXPECT_TRUE(t[4].GetArray().IsAbsent());
    EXPECT_EQ(t[4].OptArray().Count(), 0);
    EXPECT_FALSE(t[4].GetCollection().IsAbsent());
    EXPECT_EQ(t[1].OptObject(JObject{{"d", 1}}).Count(), 1);
}

TEST(DocumentModel, EnumerationInOrder) {
    JObject object = JObject::Parse(R"({"z":1,"a":2,"m":3})");
    std::vector<int> values;
    // Iterating over an object yields the member values, in the order they were first stored and
    // not sorted by key.
    for (const JToken& member : object) values.push_back(member.AsInt());
    EXPECT_EQ(values, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(object.Keys(), (std::vector<std::string>{"z", "a", "m"}));
    object["a"] = 20;  // replaced at its place
    EXPECT_EQ(object.ToString(), R"({"z":1,"a":20,"m":3})");
}

TEST(DocumentModel, PrintingMatchesTheStreamingWriter) {
    // ToString and Write are separate routes to the same text, so a change to the format of one
    // has to be made in the other. The texts cover empty containers, minus zero, the largest
    // unsigned 64-bit number and one too large for a float.
    const char* texts[] = {
        R"({"a":1,"b":[true,null,"x"],"c":{},"d":[],"e":[[{"f":1.5e-7}]],"g":"\u00e9\ud83d\ude00"})",
        R"([{"k":{"l":[1,2,{"m":null}]}},-0.0,18446744073709551615,1e39])",
    };
    for (const char* text : texts) {
        JToken t = JToken::Parse(text);
        JsonWriter compact;
        t.Write(compact);
        EXPECT_EQ(t.ToString(), compact.ToString());
        JsonWriter pretty;
        pretty.SetPrettyPrint(true);
        t.Write(pretty);
        EXPECT_EQ(t.ToFormatString(), pretty.ToString());
    }
    // Pins the exact form: exponents get a capital E and at least two digits, and characters
    // outside ASCII become upper-case escapes, the emoji as a surrogate pair.
    EXPECT_EQ(
        JToken::Parse(texts[0]).ToString(),
        R"({"a":1,"b":[true,null,"x"],"c":{},"d":[],"e":[[{"f":1.5E-07}]],"g":"\u00E9\uD83D\uDE00"})");
    EXPECT_THROW(JInt(1).ToFormatString(), JsonException);
}

TEST(DocumentModel, DeepNestingIsRefused) {
    // A hundred thousand levels must end in an exception and not in an exhausted stack, while 500
    // are still read.
    std::string deep(100000, '[');
    EXPECT_THROW(JToken::Parse(deep), JsonException);
    std::string fine = std::string(500, '[') + std::string(500, ']');
    EXPECT_EQ(JToken::Parse(fine).Count(), 1);
}

TEST(DocumentModel, TokensOutliveTheirDocument) {
    JToken kept;
    {
        JToken document = JToken::Parse(R"({"keep":{"inner":"value"},"drop":[1,2,3]})");
        // The handle alone must keep its node and everything below it alive once the document's
        // own handle is gone.
        kept = document["keep"];
    }
    EXPECT_EQ(kept.ToString(), R"({"inner":"value"})");
    EXPECT_EQ(kept.Name(), "keep");
}

// A parsed document is freed in one step when nothing else refers into it; every way of
// referring into it or changing it must keep the ordinary release (run under ASan and LSan).
TEST(DocumentModel, ReleasingADocumentKeepsWhatIsShared) {
    std::string big = "{";
    for (int i = 0; i < 80; ++i) big += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":\"v\"";
    big += "}";
    {
        // Declared outside the inner block so that the document is released first and the copy is
        // read afterwards. The later blocks use the same order for foreign and kept.
        JToken copy;
        {
            JToken root = JToken::Parse(R"({"a":{"b":"text"},"c":[1,"two"]})");
            copy = root.Copy();  // shares the texts
        }
        EXPECT_EQ(copy.ToString(), R"({"a":{"b":"text"},"c":[1,"two"]})");
    }
    {
        JObject foreign;
        foreign["x"] = 1;
        {
            JToken root = JToken::Parse(R"({"a":1})");
            root.Set("f", foreign);  // a node of another tree stored into the document
        }
        EXPECT_EQ(foreign.Name(), "f");
        EXPECT_EQ(foreign.ToString(), R"({"x":1})");
    }
    {
        JToken root = JToken::Parse(big);  // carries a key index built while parsing
        EXPECT_EQ(root.Count(), 80);
    }
    {
        JToken root =
            JToken::Parse(R"({"k0":1,"k1":2,"k2":3,"k3":4,"k4":5,"k5":6,"k6":7,"k7":8,)"
                          R"("k8":9,"k9":10,"k10":11,"k11":12,"k12":13,"k13":14,"k14":15,)"
                          R"("k15":16,"k16":17})");
        // The cast selects the const form of the index operator, so the lookup cannot add a
        // member.
        EXPECT_EQ(static_cast<const JToken&>(root)["k16"].AsInt(), 17);  // builds an index
    }
    JToken kept;
    {
        JArray list = JArray::Parse(R"([[1,2],[3,4]])");
        kept = list[1];
    }
    EXPECT_EQ(kept.ToString(), "[3,4]");
}

TEST(DocumentModel, NumbersInsideTextReadLikeTheLibrary) {
    // The fixed seed gives the same numbers on each run, so a failure can be repeated.
    std::mt19937_64 random(7);
    std::string text = "[";
    std::vector<std::string> numbers;
    for (int i = 0; i < 2000; ++i) {
        std::string number = std::to_string(random() % 1000);
        // The fraction can have up to twenty digits, far more than a float holds, so correct
        // rounding is put to the test. With an exponent and a sign added, a number may look like
        // -42.123e-7.
        if (random() % 2) number += "." + std::to_string(random());
        if (random() % 4 == 0) number += "e-" + std::to_string(random() % 12);
        if (random() % 3 == 0) number = "-" + number;
        numbers.push_back(number);
        text += (i ? "," : "") + number;
        if (random() % 5 == 0) text += " ";
    }
    text += "]";
    JToken parsed = JToken::Parse(text);
    ASSERT_EQ(parsed.Count(), 2000);
    for (int i = 0; i < 2000; ++i) {
        const std::string& number = numbers[i];
        // A point or an exponent makes the number a float, so 5e-3 counts as one though it has no
        // point.
        if (number.find_first_of(".e") == std::string::npos) {
            EXPECT_EQ(parsed[i].AsInt(), std::stoi(number)) << number;
        } else {
            float expected;
            // Reads straight into a float, so the expected value is rounded once. Going through a
            // double could round twice and differ in the last bit.
            std::from_chars(number.data(), number.data() + number.size(), expected);
            EXPECT_TRUE(parsed[i].Equals(JFloat(expected))) << number;
        }
    }
}
