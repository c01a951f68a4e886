// Vectors made once with the openssl tool:
//   printf '{"Log":true}' | openssl enc -des-cbc -K 3132333435363738 -iv 6162636465666768 -provider
//   legacy -provider default | base64
#include <gtest/gtest.h>

#include "platform/crypto/Aes.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/Des.h"
#include "platform/crypto/Md5.h"

namespace platform::crypto {
namespace {

constexpr std::string_view kKey = "12345678";
constexpr std::string_view kIv = "abcdefgh";

TEST(DesCbc, MatchesTheOpensslToolWithPkcs7Padding) {
    struct Vector {
        std::string_view plain, cipherBase64;
    };
    const Vector vectors[] = {
        {"hello", "ejEcumGIUj4="},
        // A whole block of data gets a whole block of padding.
        {"12345678", "UUNQKpO/V5PqIT6UtCEilA=="},
        {R"({"Log":true})", "d6mJkLL9ymZR9gaIzdyc8w=="},
    };
    for (const Vector& vector : vectors) {
        SCOPED_TRACE(std::string(vector.plain));
        auto cipher = DesCbcEncrypt(ToBytes(vector.plain), kKey, kIv);
        ASSERT_TRUE(cipher.has_value()) << "DES-CBC unavailable: legacy provider not loaded";
        EXPECT_EQ(Base64Encode(*cipher), vector.cipherBase64);

        auto decoded = Base64Decode(vector.cipherBase64);
        ASSERT_TRUE(decoded.has_value());
        auto plain = DesCbcDecrypt(*decoded, kKey, kIv);
        ASSERT_TRUE(plain.has_value());
        EXPECT_EQ(ToText(*plain), vector.plain);
    }
}

TEST(DesCbc, RefusesWrongKeysPartialBlocksAndBadPadding) {
    auto cipher = Base64Decode("d6mJkLL9ymZR9gaIzdyc8w==");
    ASSERT_TRUE(cipher.has_value());
    EXPECT_FALSE(DesCbcDecrypt(*cipher, "1234567", kIv).has_value());
    EXPECT_FALSE(DesCbcDecrypt(*cipher, kKey, "abcdefghi").has_value());
    EXPECT_FALSE(DesCbcEncrypt(ToBytes("x"), "123456789", kIv).has_value());
    EXPECT_FALSE(DesCbcDecrypt({}, kKey, kIv).has_value());
    EXPECT_FALSE(
        DesCbcDecrypt(Bytes(cipher->begin(), cipher->begin() + 12), kKey, kIv).has_value());
    // Damage in the last block almost always breaks the padding; this byte does.
    Bytes damaged = *cipher;
    damaged.back() ^= 0x01;
    EXPECT_FALSE(DesCbcDecrypt(damaged, kKey, kIv).has_value());
}

TEST(DesCbc, LeavesTheOtherAlgorithmsWorking) {
    // Loading the legacy provider into the process-wide context would take AES and MD5 away.
    ASSERT_TRUE(DesCbcEncrypt(ToBytes("x"), kKey, kIv).has_value());
    EXPECT_EQ(Md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_TRUE(AesCbcZeroFillEncrypt(ToBytes("x"), "0123456789abcdef", "fedcba9876543210"));
}

}  // namespace
}  // namespace platform::crypto
