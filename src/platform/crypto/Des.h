// Single DES in CBC mode with PKCS#7 padding. The key and IV are 8 bytes each. DES is weak;
// it is here only to read a packaged asset that was ciphered with it.
#pragma once

#include <optional>
#include <string_view>

#include "platform/crypto/Bytes.h"

namespace platform::crypto {

// None when the key or IV is not 8 bytes or DES is unavailable in this OpenSSL build.
std::optional<Bytes> DesCbcEncrypt(const Bytes& plain, std::string_view key, std::string_view iv);

// None also when the input is not whole blocks or its padding is wrong (wrong key, damage).
std::optional<Bytes> DesCbcDecrypt(const Bytes& cipher, std::string_view key, std::string_view iv);

}  // namespace platform::crypto
