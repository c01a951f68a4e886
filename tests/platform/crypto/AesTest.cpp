// Vectors made once with the openssl tool, e.g. for the first row:
//   printf 'hello\0\0\0\0\0\0\0\0\0\0\0' | openssl enc -aes-128-cbc -nopad -K
//   30313233343536373839616263646566 -iv 66656463626139383736353433323130 | base64
#include <gtest/gtest.h>

#include "platform/crypto/Aes.h"
#include "platform/crypto/Base64.h"

namespace platform::crypto {
namespace {

// Sixteen characters taken as raw bytes, not as hex digits: 'f' is 0x66, which is how the -iv
// value above begins. CBC needs an IV of exactly one block.
constexpr std::string_view kIv = "fedcba9876543210";

// The length of the key alone selects the cipher: 16, 24 or 32 characters for AES-128, AES-192 or
// AES-256.
struct AesVector {
    std::string_view key;
    std::string_view plain;
    std::string_view cipherBase64;
};

// The fill brings a text up to the next multiple of 16 bytes: "hello" has 5 and gets 11 zeros, the
// last text has 9 in UTF-8 (3 + 3 + 1 + 2) and gets 7.
constexpr AesVector kVectors[] = {
    {"0123456789abcdef", "hello", "HtsO5gRwNQBua8vlXwDMMQ=="},
    // A plaintext of whole blocks gets no extra block...
    {"0123456789abcdef", "exactly16bytes!!", "eD+GI9OPnwB1+CipzeUeEg=="},
    // ...and one byte more starts a second block.
    {"0123456789abcdef", "exactly17bytes!!!", "cKOqx2WUx9/sgvikvzoGKqt2bDHWCxoTeOPwgyQHUE0="},
    {"0123456789abcdef01234567", "hello", "Czo75OtDCxrOA6y2cPrRYw=="},
    {"0123456789abcdef0123456789abcdef", "语言 zh", "Zz6E84Yh69AAxM1OEQuxCA=="},
};

TEST(AesCbcZeroFill, MatchesTheOpensslToolForEveryKeySize) {
    for (const AesVector& vector : kVectors) {
        SCOPED_TRACE(std::string(vector.plain));
        auto cipher = AesCbcZeroFillEncrypt(ToBytes(vector.plain), vector.key, kIv);
        ASSERT_TRUE(cipher.has_value());
        EXPECT_EQ(Base64Encode(*cipher), vector.cipherBase64);

        auto plain = AesCbcZeroFillDecrypt(*cipher, vector.key, kIv);
        ASSERT_TRUE(plain.has_value());
        // Checked before stripping, while the fill is still there: the 17-byte text comes back as
        // 32 bytes.
        EXPECT_EQ(plain->size() % kAesBlockSize, 0u);
        StripTrailingZeros(*plain);
        EXPECT_EQ(ToText(*plain), vector.plain);
    }
}

// A length of 0 is already a multiple of 16, so nothing is filled and no block is written. The
// result still has a value, which lets a caller tell an empty text from a refusal.
TEST(AesCbcZeroFill, EmptyPlaintextGivesEmptyCiphertext) {
    auto cipher = AesCbcZeroFillEncrypt({}, "0123456789abcdef", kIv);
    ASSERT_TRUE(cipher.has_value());
    EXPECT_TRUE(cipher->empty());
    auto plain = AesCbcZeroFillDecrypt({}, "0123456789abcdef", kIv);
    ASSERT_TRUE(plain.has_value());
    EXPECT_TRUE(plain->empty());
}

TEST(AesCbcZeroFill, DecryptLeavesTheFillForTheCallerToStrip) {
    // Three bytes, two letters and a zero, get 13 more zeros as fill. Stripping then takes away
    // 14, because nothing marks where the data ended.
    Bytes withZeros = ToBytes("ab");
    withZeros.push_back(0);
    auto cipher = AesCbcZeroFillEncrypt(withZeros, "0123456789abcdef", kIv);
    ASSERT_TRUE(cipher.has_value());
    auto plain = AesCbcZeroFillDecrypt(*cipher, "0123456789abcdef", kIv);
    ASSERT_TRUE(plain.has_value());
    ASSERT_EQ(plain->size(), 16u);
    StripTrailingZeros(*plain);
    // A zero byte of the data itself is lost with the fill.
    EXPECT_EQ(ToText(*plain), "ab");

    // With nothing but zeros the strip has to stop at the front of the buffer and leave it empty.
    Bytes allZero(16, 0);
    StripTrailingZeros(allZero);
    EXPECT_TRUE(allZero.empty());
}

TEST(AesCbcZeroFill, RefusesIllegalKeysIvsAndPartialBlocks) {
    // One whole block, so that the length of the data cannot be the reason for a refusal in the
    // two loops.
    const Bytes block(16, 'x');
    // Lengths 0, 5, 15 and 17: the last two are one to either side of a legal key.
    for (std::string_view key : {"", "short", "0123456789abcde", "0123456789abcdef0"}) {
        EXPECT_FALSE(AesCbcZeroFillEncrypt(block, key, kIv).has_value()) << key;
        EXPECT_FALSE(AesCbcZeroFillDecrypt(block, key, kIv).has_value()) << key;
    }
    for (std::string_view iv : {"", "fedcba987654321", "fedcba98765432100"}) {
        EXPECT_FALSE(AesCbcZeroFillEncrypt(block, "0123456789abcdef", iv).has_value()) << iv;
        EXPECT_FALSE(AesCbcZeroFillDecrypt(block, "0123456789abcdef", iv).has_value()) << iv;
    }
    // Only decryption is asked here, since encryption fills a partial block up instead of refusing
    // it.
    EXPECT_FALSE(AesCbcZeroFillDecrypt(Bytes(15, 'x'), "0123456789abcdef", kIv).has_value());
    EXPECT_FALSE(AesCbcZeroFillDecrypt(Bytes(17, 'x'), "0123456789abcdef", kIv).has_value());
}

}  // namespace
}  // namespace platform::crypto
