/*
 * Tests for JsonMapper in both directions, C++ values to JSON text and back. The sample structs
 * hand their members to the mapper through a static DescribeJson, and the tests compare exact
 * text, read-back values or exceptions, with MessageOf catching the message. The depth limit and
 * the registered converters belong to JsonMapper itself rather than to one call, so the tests that
 * change them put them back.
 */
#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "json/JsonMapper.h"

using namespace json;

namespace {

// Catches std::exception, so one helper serves the library's own errors and the standard ones, and
// tests can compare whole messages. An action that throws nothing reaches the last return instead,
// and the comparison fails.
std::string MessageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

// Expected error messages spell this type as (anonymous namespace)::Basic, so renaming or moving
// the struct changes them.
struct Basic {
    std::string name;
    int hidden = 0;
    int Level() const { return level_; }
    void SetLevel(int value) { level_ = value; }
    int level_ = 0;
    static void DescribeJson(MemberList<Basic>& members) {
        members.Field("name", &Basic::name);
        members.Field("hidden", &Basic::hidden);
        members.Property("Level", &Basic::Level, &Basic::SetLevel);
        // hidden was registered as a field just above; Ignore still takes it out of both
        // directions, so hidden = 5 is absent from the text and an incoming 9 leaves the default
        // 0.
        members.Ignore("hidden");
    }
};

enum class Tier : int32_t { Begin = 0, Easy = 1 };
// The negative value tests the 64-bit enum path: Minus is written as its unsigned bit pattern,
// 18446744073709551615 (2^64 - 1), and has to come back as -1.
enum class Wide : int64_t { Minus = -1, One = 1 };

struct Record {
    int32_t count = 0;
    int64_t big = 0;
    double ratio = 0;
    float scale = 0;
    bool on = false;
    uint8_t small = 0;
    uint64_t huge = 0;
    char letter = ' ';
    Tier tier = Tier::Begin;
    Wide wide = Wide::One;
    std::optional<int> maybe;
    std::vector<std::string> tags;
    std::array<int, 2> pair{};
    std::map<std::string, int> scores;
    std::map<int, bool> flags;
    std::shared_ptr<Basic> child;
    // The exported text lists the fields in the order of these calls, and RoundTripOfEveryShape
    // compares that text as a whole, so a new or moved line here means changing the expected
    // string too.
    static void DescribeJson(MemberList<Record>& m) {
        m.Field("count", &Record::count);
        m.Field("big", &Record::big);
        m.Field("ratio", &Record::ratio);
        m.Field("scale", &Record::scale);
        m.Field("on", &Record::on);
        m.Field("small", &Record::small);
        m.Field("huge", &Record::huge);
        m.Field("letter", &Record::letter);
        m.Field("tier", &Record::tier);
        m.Field("wide", &Record::wide);
        m.Field("maybe", &Record::maybe);
        m.Field("tags", &Record::tags);
        m.Field("pair", &Record::pair);
        m.Field("scores", &Record::scores);
        m.Field("flags", &Record::flags);
        m.Field("child", &Record::child);
    }
};

struct Link {
    int value = 0;
    std::shared_ptr<Link> next;
    static void DescribeJson(MemberList<Link>& m) {
        m.Field("value", &Link::value);
        m.Field("next", &Link::next);
    }
};

// Builds the list from its tail: each pass puts a new link in front of the former head, so the
// link made first ends the chain with a null next. A count of 0 gives a null pointer.
std::shared_ptr<Link> Chain(int links) {
    std::shared_ptr<Link> head;
    for (int i = 0; i < links; ++i) {
        auto link = std::make_shared<Link>();
        link->next = head;
        head = link;
    }
    return head;
}

struct Accessors {
    int total = 7;
    int Total() const { return total; }
    void SetSecret(int value) { secret = value; }
    int secret = 0;
    static void DescribeJson(MemberList<Accessors>& m) {
        m.ReadOnlyProperty("Total", &Accessors::Total);
        m.WriteOnlyProperty("Secret", &Accessors::SetSecret);
    }
};

struct Point {
    int x = 0;
    int y = 0;
};

}  // namespace

TEST(JsonMapper, PropertiesBeforeFieldsAndIgnoredLeftOut) {
    Basic b;
    b.name = "n";
    b.hidden = 5;
    b.SetLevel(3);
    EXPECT_EQ(JsonMapper::ToJson(b), R"({"Level":3,"name":"n"})");
    Basic back = JsonMapper::ToObject<Basic>(R"({"Level":4,"name":"m","hidden":9})");
    EXPECT_EQ(back.Level(), 4);
    EXPECT_EQ(back.name, "m");
    EXPECT_EQ(back.hidden, 0);
    EXPECT_EQ(JsonMapper::ToJson(b, true), "{\n\t\"Level\": 3,\n\t\"name\": \"n\"\n}");
}

TEST(JsonMapper, RoundTripOfEveryShape) {
    Record r;
    r.count = -3;
    r.big = 5'000'000'000;
    r.ratio = 0.25;
    r.scale = 1.5f;
    r.on = true;
    r.small = 200;
    r.huge = 9'000'000'000'000'000'000u;
    r.letter = 'q';
    r.tier = Tier::Easy;
    r.wide = Wide::Minus;
    r.maybe = 4;
    r.tags = {"a", "b"};
    r.pair = {1, 2};
    r.scores = {{"x", 1}};
    r.flags = {{3, true}};
    r.child = std::make_shared<Basic>();
    r.child->name = "kid";
    std::string text = JsonMapper::ToJson(r);
    EXPECT_EQ(text,
              R"({"count":-3,"big":5000000000,"ratio":0.25,"scale":1.5,"on":true,"small":200,)"
              R"("huge":9000000000000000000,"letter":"q","tier":1,"wide":18446744073709551615,)"
              R"("maybe":4,"tags":["a","b"],"pair":[1,2],"scores":{"x":1},"flags":{"3":true},)"
              R"("child":{"Level":0,"name":"kid"}})");
    Record back = JsonMapper::ToObject<Record>(text);
    EXPECT_EQ(back.count, -3);
    EXPECT_EQ(back.big, 5'000'000'000);
    EXPECT_EQ(back.ratio, 0.25);
    EXPECT_EQ(back.scale, 1.5f);
    EXPECT_TRUE(back.on);
    EXPECT_EQ(back.small, 200);
    EXPECT_EQ(back.huge, 9'000'000'000'000'000'000u);
    EXPECT_EQ(back.letter, 'q');
    EXPECT_EQ(back.tier, Tier::Easy);
    EXPECT_EQ(back.wide, Wide::Minus);
    EXPECT_EQ(back.maybe, 4);
    EXPECT_EQ(back.tags, r.tags);
    EXPECT_EQ(back.pair, r.pair);
    EXPECT_EQ(back.scores, r.scores);
    EXPECT_EQ(back.flags, r.flags);
    ASSERT_TRUE(back.child);
    EXPECT_EQ(back.child->name, "kid");

    // null is accepted where the C++ type has an empty state: optional, shared_ptr and vector.
    // ReadingErrors shows that an int refuses it.
    Record empty = JsonMapper::ToObject<Record>(R"({"maybe":null,"child":null,"tags":null})");
    EXPECT_FALSE(empty.maybe.has_value());
    EXPECT_FALSE(empty.child);
    EXPECT_TRUE(empty.tags.empty());
}

TEST(JsonMapper, DepthLimit) {
    // A chain of n links puts its deepest values at depth n.
    EXPECT_NO_THROW(JsonMapper::ToJson(Chain(100)));
    std::string message = MessageOf([] { JsonMapper::ToJson(Chain(101)); });
    EXPECT_EQ(
        message.rfind("Max allowed object depth reached while trying to export from type ", 0), 0u)
        << message;
    std::vector<std::vector<int>> nested{{1}};
    int saved = JsonMapper::max_nesting_depth;
    // The limit is static, so it is saved before and restored after. With limit 1 the outer vector
    // is at depth 0, the inner at depth 1 and the number at depth 2, which is why the message
    // names int and not a vector type.
    JsonMapper::max_nesting_depth = 1;
    EXPECT_EQ(MessageOf([&] { JsonMapper::ToJson(nested); }),
              "Max allowed object depth reached while trying to export from type int");
    JsonMapper::max_nesting_depth = saved;
    // A failed write leaves the shared writer usable.
    EXPECT_EQ(JsonMapper::ToJson(nested, true), "[\n\t[\n\t\t1\n\t]\n]");
}

TEST(JsonMapper, ReadingErrors) {
    EXPECT_EQ(MessageOf([] { JsonMapper::ToObject<Record>(R"({"count":null})"); }),
              "Can't assign null to an Instance of type int");
    EXPECT_EQ(JsonMapper::ToObject<Basic>(R"({"name":null})").name, "");
    // 255 is the largest uint8_t value and passes; 300 must raise an error instead of wrapping to
    // 44.
    EXPECT_EQ(JsonMapper::ToObject<Record>(R"({"small":255})").small, 255);
    EXPECT_THROW(JsonMapper::ToObject<Record>(R"({"small":300})"), std::overflow_error);
    EXPECT_EQ(MessageOf([] { JsonMapper::ToObject<Record>(R"({"count":"x"})"); }),
              "Can't assign value 'x' (type std::string) to type int");
    EXPECT_EQ(MessageOf([] { JsonMapper::ToObject<Record>(R"({"on":1.5})"); }),
              "Can't assign value '1.5' (type float) to type bool");
    EXPECT_EQ(MessageOf([] { JsonMapper::ToObject<Basic>("[1]"); }),
              "Type (anonymous namespace)::Basic can't act as an array");
    EXPECT_THROW(JsonMapper::ToObject<Record>(R"({"letter":"ab"})"), std::invalid_argument);
    EXPECT_THROW(JsonMapper::ToObject<Record>(R"({"pair":[1]})"), JsonException);
    EXPECT_THROW(JsonMapper::ToObject<Record>(R"({"flags":{"x":true}})"), std::invalid_argument);
    // A repeated key is refused; the second value doesn't silently replace the first.
    EXPECT_THROW(JsonMapper::ToObject<Record>(R"({"scores":{"a":1,"a":2}})"),
                 std::invalid_argument);
    EXPECT_THROW(JsonMapper::ToObject<Record>(R"({"count":)"), JsonException);
}

TEST(JsonMapper, NonMembersAreSkippedOrRefused) {
    const char* text = R"({"name":"a","extra":{"deep":[1,{"x":[]}]},"Level":2})";
    Basic skipped = JsonMapper::ToObject<Basic>(text);
    EXPECT_EQ(skipped.name, "a");
    EXPECT_EQ(skipped.Level(), 2);
    JsonReader strict(text);
    // Set on the reader before mapping starts. By default the whole nested value of extra is
    // skipped and reading goes on with Level; here the mapper stops at extra.
    strict.SetSkipNonMembers(false);
    EXPECT_EQ(MessageOf([&] { JsonMapper::ToObject<Basic>(strict); }),
              "The type (anonymous namespace)::Basic doesn't have the property 'extra'");
}

TEST(JsonMapper, ReadOnlyAndWriteOnlyProperties) {
    Accessors a;
    EXPECT_EQ(JsonMapper::ToJson(a), R"({"Total":7})");
    Accessors back = JsonMapper::ToObject<Accessors>(R"({"Total":1,"Secret":5})");
    EXPECT_EQ(back.total, 7);  // read and dropped
    EXPECT_EQ(back.secret, 5);
}

TEST(JsonMapper, CustomExportersAndImporters) {
    JsonMapper::RegisterExporter<Point>([](const Point& p, JsonWriter& w) {
        w.Write(std::to_string(p.x) + "," + std::to_string(p.y));
    });
    // An importer is registered for a pair of types: this one turns JSON strings into a Point. It
    // splits at the first comma, so "5,6" gives x = 5 and y = 6.
    JsonMapper::RegisterImporter<std::string, Point>([](const std::string& text) {
        Point p;
        p.x = std::stoi(text.substr(0, text.find(',')));
        p.y = std::stoi(text.substr(text.find(',') + 1));
        return p;
    });
    std::vector<Point> points{{1, 2}, {3, 4}};
    EXPECT_EQ(JsonMapper::ToJson(points), R"(["1,2","3,4"])");
    auto back = JsonMapper::ToObject<std::vector<Point>>(R"(["5,6"])");
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].y, 6);
    // A custom exporter never applies to the types written directly.
    JsonMapper::RegisterExporter<int32_t>([](const int32_t&, JsonWriter& w) { w.Write("no"); });
    EXPECT_EQ(JsonMapper::ToJson(std::vector<int>{1}), "[1]");
    // Converters stay registered across calls, so they are removed here. The checks below show the
    // fallback: Point has no DescribeJson and is written as an empty object, and a string no
    // longer converts to one.
    JsonMapper::UnregisterExporters();
    JsonMapper::UnregisterImporters();
    EXPECT_EQ(JsonMapper::ToJson(points), R"([{},{}])");
    EXPECT_THROW(JsonMapper::ToObject<std::vector<Point>>(R"(["5,6"])"), JsonException);
}

TEST(JsonMapper, DatesUseTheInvariantForm) {
    using namespace std::chrono;
    system_clock::time_point when = sys_days(2024y / January / 31) + 13h + 5min + 9s;
    EXPECT_EQ(JsonMapper::ToJson(std::vector<system_clock::time_point>{when}),
              R"(["01/31/2024 13:05:09"])");
    auto back =
        JsonMapper::ToObject<std::vector<system_clock::time_point>>(R"(["01/31/2024 13:05:09"])");
    EXPECT_EQ(back.at(0), when);
    // Not a day, and days the clock's nanoseconds cannot count (found by fuzzing).
    for (const char* refused : {R"(["02/30/2024 00:00:00"])", R"(["01/31/2924 13:05:09"])",
                                R"(["01/01/1000 00:00:00"])"}) {
        // A 64-bit count of nanoseconds from 1970 covers roughly the years 1677 to 2262, so 2924
        // and 1000 fall outside, while 02/30 fails as a calendar day.
        EXPECT_THROW(JsonMapper::ToObject<std::vector<system_clock::time_point>>(refused),
                     std::invalid_argument)
            << refused;
    }
}

TEST(JsonMapper, TopLevelValues) {
    EXPECT_THROW(JsonMapper::ToJson(std::optional<int>()), std::invalid_argument);
    EXPECT_EQ(JsonMapper::ToObject<std::optional<Basic>>("").has_value(), false);
    using Lists = std::map<std::string, std::vector<int>>;
    EXPECT_EQ(JsonMapper::ToObject<Lists>(R"({"a":[1,2]})").at("a").size(), 2u);
    JsonWriter writer;
    // This overload writes into the caller's writer, so the text is taken from there. vector<bool>
    // hands out proxy objects instead of bool references, and they must still come out as
    // booleans.
    JsonMapper::ToJson(std::vector<bool>{true}, writer);
    EXPECT_EQ(writer.ToString(), "[true]");
}

TEST(JsonMapper, SeveralThreadsMapAtOnce) {
    std::vector<std::thread> threads;
    // Sized before the threads start, so that the vector doesn't reallocate under them; each
    // thread writes its own slot and needs no lock.
    std::vector<std::string> results(4);
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t, &results] {
            Basic b;
            b.name = std::to_string(t);
            for (int i = 0; i < 200; ++i) results[t] = JsonMapper::ToJson(b);
            JsonMapper::ToObject<Basic>(results[t]);
        });
    }
    for (auto& thread : threads) thread.join();
    for (int t = 0; t < 4; ++t) {
        EXPECT_EQ(results[t], R"({"Level":0,"name":")" + std::to_string(t) + "\"}");
    }
}
