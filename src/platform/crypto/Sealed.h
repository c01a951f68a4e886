// Sealing for the secrets this installation keeps itself: AES-256-GCM under a 32-byte key with
// a fresh random nonce per seal. Unlike the zero-filled CBC of the preference store, a sealed
// value opened with another key, or changed in any bit, is refused instead of decrypting to
// garbage.
#pragma once

#include <cstddef>
#include <optional>

#include "platform/crypto/Bytes.h"

namespace platform::crypto {

inline constexpr size_t kSealKeySize = 32;

// Bytes from the system's random source; none when it fails.
std::optional<Bytes> RandomBytes(size_t count);

// nonce (12 bytes) || ciphertext || tag (16 bytes). None when the key is not kSealKeySize
// bytes or the random source fails.
std::optional<Bytes> Seal(const Bytes& plain, const Bytes& key);

// The plaintext, or none when the key is wrong or the sealed bytes were changed or cut.
std::optional<Bytes> Open(const Bytes& sealed, const Bytes& key);

}  // namespace platform::crypto
