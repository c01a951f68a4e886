/*
 * Seals a short text under a random key and checks that it opens again, and that another key, a
 * flipped bit in any of three places, a lost byte or a wrong key size gives nullopt rather than
 * wrong data.
 */
#include "platform/crypto/Sealed.h"

#include <gtest/gtest.h>

namespace platform::crypto {
namespace {

TEST(Sealed, OpensOnlyWithItsKeyAndOnlyUnchanged) {
    const Bytes key = *RandomBytes(kSealKeySize);
    const Bytes plain = ToBytes("pw-secret");
    const auto sealed = Seal(plain, key);
    ASSERT_TRUE(sealed);
    // A 12-byte nonce stands in front of the text and a 16-byte tag behind it, so these 9 bytes
    // become 37.
    EXPECT_EQ(sealed->size(), 12 + plain.size() + 16);
    EXPECT_EQ(Open(*sealed, key), plain);
    EXPECT_NE(Seal(plain, key), sealed) << "a fresh nonce every time";
    EXPECT_EQ(Open(*Seal({}, key), key), Bytes{});

    Bytes otherKey = key;
    otherKey[0] ^= 1;
    EXPECT_EQ(Open(*sealed, otherKey), std::nullopt);
    for (size_t at : {size_t{0}, size_t{12}, sealed->size() - 1}) {  // nonce, text, tag
        Bytes changed = *sealed;
        changed[at] ^= 0x80;
        EXPECT_EQ(Open(changed, key), std::nullopt) << at;
    }
    EXPECT_EQ(Open(Bytes(sealed->begin(), sealed->end() - 1), key), std::nullopt);
    // 27 is one byte less than the 12 + 16 that even an empty text needs.
    EXPECT_EQ(Open(Bytes(27), key), std::nullopt) << "shorter than nonce and tag";
    EXPECT_EQ(Seal(plain, Bytes(16)), std::nullopt) << "only a 32-byte key";
}

}  // namespace
}  // namespace platform::crypto
