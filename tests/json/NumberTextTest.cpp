#include <gtest/gtest.h>

#include <charconv>
#include <cstring>
#include <random>
#include <string>

#include "AwkwardFloats.h"
#include "json/JObject.h"
#include "json/detail/NumberText.h"

using namespace json::detail;

namespace {

std::string Fast(float value) {
    char text[kMaxNumberText];
    return std::string(text, WriteGeneral(text, value));
}

std::string RoundTrip(float value) {
    char text[kMaxNumberText];
    return std::string(text, WriteJsonNumberRoundTrip(text, value));
}

std::string Reference(float value) {
    char text[kMaxNumberText];
    return std::string(text, WriteGeneralByLibrary(text, value));
}

float FromBits(uint32_t bits) {
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

}  // namespace

// The float text is computed with exact integer arithmetic; it must agree with the library's
// correctly rounded digits everywhere, ties and decade edges included.
TEST(NumberText, FloatDigitsMatchTheLibrary) {
    std::mt19937 random(12345);
    for (int i = 0; i < 200000; ++i) {
        float value = FromBits(static_cast<uint32_t>(random()));
        if (!std::isfinite(value)) continue;
        ASSERT_EQ(Fast(value), Reference(value)) << "bits " << std::hex << random();
    }
    for (float value : {1.0f, 0.1f, 9999999.5f, 9999999.0f, 999999.94f, 16777215.0f, 16777205.0f,
                        8589934592.0f, 1e-25f, 1.00000005e-25f, 3.4028235e38f, 1.17549435e-38f,
                        1e-45f, 123456.5f, 0.000099999994f, 1e7f, 1e-5f}) {
        EXPECT_EQ(Fast(value), Reference(value)) << value;
        EXPECT_EQ(Fast(-value), Reference(-value)) << value;
    }
    // Every float between 1e6 and 1e7 that has a tie at the seventh digit.
    for (float value = 1000000.5f; value < 1000100.0f; value += 1.0f) {
        EXPECT_EQ(Fast(value), Reference(value)) << value;
    }
}

TEST(NumberText, ClassifiesLikeTheReader) {
    EXPECT_EQ(ClassifyNumber("-65.613616999999977", true).type, NumberValue::Type::Float);
    EXPECT_EQ(ClassifyNumber("-65.613616999999977", true).f, -65.613616999999977f);
    EXPECT_EQ(ClassifyNumber("1e39", true).type, NumberValue::Type::Double);
    EXPECT_EQ(ClassifyNumber("1e-60", true).f, 0.0f);
    EXPECT_EQ(ClassifyNumber("1e400", true).type, NumberValue::Type::Int);
    EXPECT_EQ(ClassifyNumber("9223372036854775807", false).type, NumberValue::Type::Long);
    EXPECT_EQ(ClassifyNumber("9223372036854775808", false).type, NumberValue::Type::UnsignedLong);
}

// Fractions are read through a fast path; it must give the correctly rounded float the
// library gives, for typical and for awkward texts.
TEST(NumberText, FloatReadingMatchesTheLibrary) {
    std::mt19937_64 random(99);
    auto check = [](const std::string& text) {
        float expected;
        auto parsed = std::from_chars(text.data(), text.data() + text.size(), expected);
        if (parsed.ec != std::errc()) return;  // outside the float range: not this path
        NumberValue value = ClassifyNumber(text, true);
        ASSERT_EQ(value.type, NumberValue::Type::Float) << text;
        ASSERT_EQ(value.f, expected) << text;
    };
    for (int i = 0; i < 100000; ++i) {
        int digits = 1 + static_cast<int>(random() % 19);
        std::string mantissa = std::to_string(random() % 9 + 1);
        for (int d = 1; d < digits; ++d) mantissa += static_cast<char>('0' + random() % 10);
        int point = static_cast<int>(random() % mantissa.size()) + 1;
        std::string text =
            mantissa.substr(0, point) + "." +
            (point < static_cast<int>(mantissa.size()) ? mantissa.substr(point) : "0");
        if (random() % 3 == 0) text += "e" + std::to_string(static_cast<int>(random() % 60) - 30);
        if (random() % 2) text = "-" + text;
        check(text);
    }
    // Exact midpoints between two floats and their neighbours.
    for (const char* text : {"16777217.0", "16777217.000000001", "16777216.999999999", "0.5",
                             "3.4028235e38", "1.1754944e-38", "1.4e-45", "0.000", "33554435.0",
                             "1.00000005960464477539062500", "1.000000059604644775390625"}) {
        check(text);
    }
}

// The round-trip text must read back as the very same float, for every float, and still read
// as a float (never as an integer).
TEST(NumberText, RoundTripTextReadsBackAsTheSameFloat) {
    std::vector<float> values = test_support::AwkwardFloats();
    for (float value : test_support::AwkwardFloats()) values.push_back(-value);
    std::mt19937 random(6789);
    for (int i = 0; i < 200000; ++i) values.push_back(FromBits(static_cast<uint32_t>(random())));
    for (float value : values) {
        if (!std::isfinite(value)) continue;
        const std::string text = RoundTrip(value);
        NumberValue read = ClassifyNumber(text, true);
        ASSERT_EQ(read.type, NumberValue::Type::Float) << text;
        ASSERT_EQ(test_support::Bits(read.f), test_support::Bits(value)) << text;
    }
}

TEST(NumberText, RoundTripTextIsShortestInTheWritersLook) {
    struct Case {
        float value;
        const char* text;
    } cases[] = {
        {1234.5678f, "1234.5677"},
        {0.1f, "0.1"},
        {1.0f, "1.0"},
        {-0.0f, "-0.0"},
        {16777216.0f, "16777216.0"},
        {1e-7f, "1E-07"},
        {3.4028235e38f, "3.4028235E+38"},
        {std::numeric_limits<float>::denorm_min(), "1E-45"},
        {std::numeric_limits<float>::infinity(), "null"},
    };
    for (const Case& c : cases) EXPECT_EQ(RoundTrip(c.value), c.text);
}

// The writer's own text keeps its 7 significant digits; only records ask for the round trip.
TEST(NumberText, RoundTripTextIsAskedForAndTheDefaultStays) {
    json::JObject object;
    object.Add("gameTime", 1234.5678f);
    object.Add("tries", 3);
    EXPECT_EQ(object.ToString(), R"({"gameTime":1234.568,"tries":3})");
    EXPECT_EQ(object.ToRoundTripString(), R"({"gameTime":1234.5677,"tries":3})");
    EXPECT_EQ(json::JToken(0.1f).ToRoundTripString(), json::JToken(0.1f).ToString());
}
