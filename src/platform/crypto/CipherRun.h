// One whole cipher operation on a fresh OpenSSL context; private to the crypto part.
#pragma once

#include <openssl/evp.h>

#include <optional>
#include <string_view>

#include "platform/crypto/Bytes.h"

namespace platform::crypto::detail {

// Sets up a new context (cipher with key and IV, then the padding mode), runs it over `input`
// and returns the output; none when OpenSSL refuses any step (for example bad padding).
std::optional<Bytes> RunCipher(const EVP_CIPHER* cipher, std::string_view key, std::string_view iv,
                               const Bytes& input, bool encrypt, bool padding);

}  // namespace platform::crypto::detail
