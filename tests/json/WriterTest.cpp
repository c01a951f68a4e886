/*
 * Drives JsonWriter through short call sequences and compares the output with exact strings, so a
 * change of one space or digit fails a test. The early tests cover layout, the order of calls the
 * writer accepts, and reset; the later ones cover how single numbers and strings are spelled, and
 * where the text goes. Helpers wrap one value in an array and cut the brackets off again, because
 * a validating writer refuses a value at the top level.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "json/JsonException.h"
#include "json/JsonWriter.h"

using namespace json;

namespace {

// Nests an array inside an object so that one call sequence meets names, separators and two
// depths. The compact, pretty and sink tests share it, so their expected texts differ only in
// layout.
void WriteSample(JsonWriter& w) {
    w.WriteObjectStart();
    w.WritePropertyName("a");
    w.Write(1);
    w.WritePropertyName("b");
    w.WriteArrayStart();
    w.Write(true);
    w.WriteNull();
    w.Write("x");
    w.WriteArrayEnd();
    w.WriteObjectEnd();
}

// The substr call drops one bracket at each end: "[1.0]" has 5 characters, so 3 are taken from
// position 1. This relies on compact output, since pretty printing would leave line feeds and tabs
// in the result.
std::string FloatText(float value) {
    JsonWriter w;
    w.WriteArrayStart();
    w.Write(value);
    w.WriteArrayEnd();
    std::string text = w.ToString();
    return text.substr(1, text.size() - 2);
}

// Kept apart from FloatText because the parameter type selects the Write overload, and the two
// round differently: 15 significant digits here, 7 for float.
std::string DoubleText(double value) {
    JsonWriter w;
    w.WriteArrayStart();
    w.Write(value);
    w.WriteArrayEnd();
    std::string text = w.ToString();
    return text.substr(1, text.size() - 2);
}

// Takes a string_view so that a test can pass text with a NUL inside it.
std::string StringText(std::string_view value) {
    JsonWriter w;
    w.WriteArrayStart();
    w.Write(value);
    w.WriteArrayEnd();
    std::string text = w.ToString();
    return text.substr(1, text.size() - 2);
}

}  // namespace

TEST(JsonWriter, CompactHasNoWhitespace) {
    JsonWriter w;
    WriteSample(w);
    EXPECT_EQ(w.ToString(), R"({"a":1,"b":[true,null,"x"]})");
}

TEST(JsonWriter, PrettyUsesTabsAndLineFeeds) {
    JsonWriter w;
    w.SetPrettyPrint(true);
    WriteSample(w);
    EXPECT_EQ(w.ToString(), "{\n\t\"a\": 1,\n\t\"b\": [\n\t\ttrue,\n\t\tnull,\n\t\t\"x\"\n\t]\n}");
}

TEST(JsonWriter, PrettyEmptyContainersAndIndentValue) {
    JsonWriter w;
    w.SetPrettyPrint(true);
    w.WriteObjectStart();
    w.WriteObjectEnd();
    EXPECT_EQ(w.ToString(), "{\n}");

    JsonWriter nested;
    nested.SetPrettyPrint(true);
    // With an indent value of 2, each level adds two tabs, so the object at depth 1 starts after
    // two.
    nested.SetIndentValue(2);
    nested.WriteArrayStart();
    nested.WriteObjectStart();
    nested.WriteObjectEnd();
    nested.WriteArrayEnd();
    EXPECT_EQ(nested.ToString(), "[\n\t\t{\n\t\t}\n]");
}

TEST(JsonWriter, ValidationMessages) {
    // The lambdas capture nothing, which lets them convert to this plain function pointer.
    struct Case {
        void (*calls)(JsonWriter&);
        const char* message;
    };
    const Case cases[] = {
        {[](JsonWriter& w) { w.Write(5); }, "Can't add a value here"},
        {[](JsonWriter& w) {
             w.WriteArrayStart();
             w.WritePropertyName("a");
         },
         "Can't add a property here"},
        {[](JsonWriter& w) {
             w.WriteObjectStart();
             w.WritePropertyName("a");
             w.WriteObjectEnd();
         },
         "Can't close an object here"},
        {[](JsonWriter& w) {
             w.WriteObjectStart();
             w.WriteArrayEnd();
         },
         "Can't close an array here"},
        {[](JsonWriter& w) {
             w.WriteObjectStart();
             w.WriteArrayStart();
         },
         "Expected a property"},
        {[](JsonWriter& w) {
             w.WriteObjectStart();
             w.Write(1);
         },
         "Can't add a value here"},
        {[](JsonWriter& w) {
             w.WriteArrayStart();
             w.WriteArrayEnd();
             w.WriteArrayStart();
         },
         "A complete JSON symbol has already been written"},
    };
    for (const Case& c : cases) {
        JsonWriter w;
        try {
            c.calls(w);
            // Records a failure without leaving the loop, so the remaining cases still run. In
            // each case the last call is the one expected to throw.
            ADD_FAILURE() << "no error for " << c.message;
        } catch (const JsonException& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST(JsonWriter, WithoutValidationWritesWhatItIsTold) {
    JsonWriter w;
    w.SetValidate(false);
    w.Write(5);
    w.WriteArrayEnd();
    w.WriteArrayEnd();
    EXPECT_EQ(w.ToString(), "5]]");
}

TEST(JsonWriter, ResetStartsAgain) {
    JsonWriter w;
    w.SetPrettyPrint(true);
    w.WriteArrayStart();
    w.WriteArrayStart();
    // Two arrays are open at this point. The expected text has one level of nesting and still has
    // line breaks, so Reset drops text and depth but keeps the pretty-print setting.
    w.Reset();
    w.WriteArrayStart();
    w.Write(1);
    w.WriteArrayEnd();
    EXPECT_EQ(w.ToString(), "[\n\t1\n]");
}

TEST(JsonWriter, FloatText) {
    EXPECT_EQ(FloatText(1.0f), "1.0");
    EXPECT_EQ(FloatText(100.0f), "100.0");
    EXPECT_EQ(FloatText(0.5f), "0.5");
    EXPECT_EQ(FloatText(0.1f), "0.1");
    EXPECT_EQ(FloatText(12345678.0f), "1.234568E+07");
    EXPECT_EQ(FloatText(1234567.0f), "1234567.0");
    EXPECT_EQ(FloatText(0.00001f), "1E-05");
    EXPECT_EQ(FloatText(0.0001f), "0.0001");
    EXPECT_EQ(FloatText(1.5e-5f), "1.5E-05");
    EXPECT_EQ(FloatText(1e20f), "1E+20");
    EXPECT_EQ(FloatText(-2.5f), "-2.5");
    // Floats of this size are 1 apart, so the literal is already stored as 10000000 before the
    // writer sees it.
    EXPECT_EQ(FloatText(9999999.5f), "1E+07");
    EXPECT_EQ(FloatText(-65.613617f), "-65.61362");
}

TEST(JsonWriter, DoubleText) {
    // The sum is 0.30000000000000004 as a double; rounding to 15 digits hides the tail.
    EXPECT_EQ(DoubleText(0.1 + 0.2), "0.3");
    EXPECT_EQ(DoubleText(1.0), "1.0");
    EXPECT_EQ(DoubleText(123456789012345.0), "123456789012345.0");
    EXPECT_EQ(DoubleText(1234567890123456.0), "1.23456789012346E+15");
    EXPECT_EQ(DoubleText(1e-300), "1E-300");
    // Not JSON numbers; written as null so the text stays readable.
    EXPECT_EQ(DoubleText(std::nan("")), "null");
}

TEST(JsonWriter, IntegerText) {
    JsonWriter w;
    w.WriteArrayStart();
    w.Write(INT32_MIN);
    w.Write(INT64_MIN);
    w.Write(UINT64_MAX);
    w.WriteArrayEnd();
    EXPECT_EQ(w.ToString(), "[-2147483648,-9223372036854775808,18446744073709551615]");
}

TEST(JsonWriter, StringText) {
    EXPECT_EQ(StringText("q\"b\\n\n"), R"("q\"b\\n\n")");
    EXPECT_EQ(StringText("\b\t\f\r/"), R"("\b\t\f\r/")");
    // The length of 4 is given explicitly because a view built from the bare literal would stop at
    // the NUL.
    EXPECT_EQ(StringText(std::string_view("\x01\x1F\x7F\0", 4)), R"("\u0001\u001F\u007F\u0000")");
    EXPECT_EQ(StringText("\xC3\xA9"), R"("\u00E9")");
    EXPECT_EQ(StringText("\xE4\xB8\xAD"), R"("\u4E2D")");
    // Code points above U+FFFF need a surrogate pair: 0x1F600 less 0x10000 is 0xF600, whose top
    // ten bits give D83D and low ten bits DE00.
    EXPECT_EQ(StringText("\xF0\x9F\x98\x80"), R"("\uD83D\uDE00")");
    // A lone surrogate kept from a \u escape is written back as that code unit.
    EXPECT_EQ(StringText("\xED\xA0\x80"), R"("\uD800")");
    // Bytes that are not UTF-8 cannot come from the reader; they become U+FFFD.
    EXPECT_EQ(StringText("a\xFF"), R"("a\uFFFD")");
    JsonWriter w;
    w.WriteArrayStart();
    // The cast selects the C string overload, where a null pointer is written as null.
    w.Write(static_cast<const char*>(nullptr));
    w.WriteArrayEnd();
    EXPECT_EQ(w.ToString(), "[null]");
}

TEST(JsonWriter, WritesToCallerBufferOrSink) {
    std::string buffer = "x";
    JsonWriter toBuffer(buffer);
    toBuffer.WriteArrayStart();
    toBuffer.WriteArrayEnd();
    EXPECT_EQ(buffer, "x[]");
    // ToString stays empty because the text went to the caller's string, after what it already
    // held.
    EXPECT_EQ(toBuffer.ToString(), "");

    std::ostringstream sink;
    JsonWriter toSink(&sink);
    WriteSample(toSink);
    EXPECT_EQ(sink.str(), R"({"a":1,"b":[true,null,"x"]})");
    EXPECT_EQ(toSink.TextWriter(), &sink);
    EXPECT_THROW(JsonWriter(static_cast<std::ostream*>(nullptr)), std::invalid_argument);
}
