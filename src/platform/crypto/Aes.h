// AES in CBC mode with zero fill: the plaintext is filled with 0x00 up to the next multiple of
// 16 bytes (nothing when it already is one; an empty plaintext gives an empty ciphertext) and
// no padding block is ever added. The key length picks the variant: 16, 24 or 32 bytes for
// AES-128, -192 or -256; the IV is exactly 16 bytes.
#pragma once

#include <optional>
#include <string_view>

#include "platform/crypto/Bytes.h"

namespace platform::crypto {

inline constexpr size_t kAesBlockSize = 16;

// None when the key or IV has an illegal length.
std::optional<Bytes> AesCbcZeroFillEncrypt(const Bytes& plain, std::string_view key,
                                           std::string_view iv);

// None when the key or IV has an illegal length or the input is not whole blocks. The zero fill
// is left in place: it cannot be told apart from zero bytes at the end of the data, so the
// caller decides what to strip (see StripTrailingZeros).
std::optional<Bytes> AesCbcZeroFillDecrypt(const Bytes& cipher, std::string_view key,
                                           std::string_view iv);

// Drops every trailing 0x00 byte.
void StripTrailingZeros(Bytes& bytes);

}  // namespace platform::crypto
