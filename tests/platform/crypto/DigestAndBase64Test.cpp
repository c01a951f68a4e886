/*
 * Checks the MD5 and Base64 helpers against fixed pairs of input and text. Base64 is first taken
 * both ways over the same table, then the decoder alone is given zero bytes, line breaks and
 * malformed text. A refusal shows as a result without a value, so it stays distinct from an empty
 * decoded text.
 */
#include <gtest/gtest.h>

#include "platform/crypto/Base64.h"
#include "platform/crypto/Md5.h"

namespace platform::crypto {
namespace {

TEST(Md5Hex, MatchesTheOpensslToolInLowerCase) {
    // printf '...' | openssl md5
    EXPECT_EQ(Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Md5Hex("lang"), "7572559ca86e781ba8fe8073a0b725c6");
    EXPECT_EQ(Md5Hex("语言"), "295bb704f5205801d57d672780b94117");
    // The overload for bytes must give the same digest as the one for text.
    EXPECT_EQ(Md5Hex(ToBytes("abc")), Md5Hex("abc"));
    EXPECT_NE(Md5Hex("A"), Md5Hex("a"));
}

TEST(Base64, RoundTripsTheStandardVectors) {
    struct Vector {
        std::string_view plain, text;
    };
    // The last row needs its explicit length of 3, or the view would end before the zero byte. Its
    // text also uses '/', which only the standard alphabet has, not the URL one.
    const Vector vectors[] = {{"", ""},
                              {"f", "Zg=="},
                              {"fo", "Zm8="},
                              {"foo", "Zm9v"},
                              {"foob", "Zm9vYg=="},
                              {"fooba", "Zm9vYmE="},
                              {"foobar", "Zm9vYmFy"},
                              {std::string_view("\xff\xfe\x00", 3), "//4A"}};
    for (const Vector& vector : vectors) {
        SCOPED_TRACE(std::string(vector.text));
        EXPECT_EQ(Base64Encode(vector.plain), vector.text);
        auto decoded = Base64Decode(vector.text);
        ASSERT_TRUE(decoded.has_value());
        // The "=" fill must not come back as zero bytes.
        EXPECT_EQ(ToText(*decoded), vector.plain);
    }
}

// Three letters carry 18 bits, which is two bytes and two spare bits. The length has to come from
// the '=' count; stripping trailing zeros would lose this data.
TEST(Base64, DecodesZeroBytesThatAreRealData) {
    auto decoded = Base64Decode("AAA=");
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(*decoded, Bytes({0, 0}));
}

TEST(Base64, SkipsLineBreaksAndBlanks) {
    auto decoded = Base64Decode(" Zm9v\r\nYmFy\n");
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(ToText(*decoded), "foobar");
}

// Covers missing, surplus and misplaced '=', the URL alphabet's '-' and '_', and bytes above 0x7F.
// "Zm 9" fails although blanks are skipped, because only three characters remain.
TEST(Base64, RefusesTextThatIsNotBase64) {
    for (std::string_view text : {"Zg=", "Zg", "Z", "Zm9", "Zg===", "Z===", "====", "Zm=v",
                                  "Zm9v=Zm9", "Zm9-", "Zm9_", "Zm9v\x80\x80\x80\x80", "Zm 9"}) {
        EXPECT_FALSE(Base64Decode(text).has_value()) << text;
    }
}

}  // namespace
}  // namespace platform::crypto
