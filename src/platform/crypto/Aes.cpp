/*
 * Checks key and IV lengths, fills the plaintext to whole blocks and leaves the cipher itself to
 * RunCipher with padding off.
 */
#include "platform/crypto/Aes.h"

#include <openssl/evp.h>

#include "platform/crypto/CipherRun.h"

namespace platform::crypto {
namespace {

const EVP_CIPHER* AesCbcForKey(std::string_view key) {
    switch (key.size()) {
        case 16:
            return EVP_aes_128_cbc();
        case 24:
            return EVP_aes_192_cbc();
        case 32:
            return EVP_aes_256_cbc();
        default:
            return nullptr;
    }
}

}  // namespace

std::optional<Bytes> AesCbcZeroFillEncrypt(const Bytes& plain, std::string_view key,
                                           std::string_view iv) {
    const EVP_CIPHER* cipher = AesCbcForKey(key);
    // RunCipher passes the key and IV on as bare pointers, so their lengths must be checked here.
    if (cipher == nullptr || iv.size() != kAesBlockSize) return std::nullopt;
    Bytes filled = plain;
    // Rounds up to whole blocks: 17 bytes become 32, 16 stay 16 and 0 stay 0.
    filled.resize((plain.size() + kAesBlockSize - 1) / kAesBlockSize * kAesBlockSize, 0);
    return detail::RunCipher(cipher, key, iv, filled, true, false);
}

std::optional<Bytes> AesCbcZeroFillDecrypt(const Bytes& cipherText, std::string_view key,
                                           std::string_view iv) {
    const EVP_CIPHER* cipher = AesCbcForKey(key);
    if (cipher == nullptr || iv.size() != kAesBlockSize) return std::nullopt;
    // Empty input passes and decrypts to empty output.
    if (cipherText.size() % kAesBlockSize != 0) return std::nullopt;
    return detail::RunCipher(cipher, key, iv, cipherText, false, false);
}

// Also removes zeros that belonged to the data: 41 00 00 becomes 41, and a buffer of only zeros
// ends up empty.
void StripTrailingZeros(Bytes& bytes) {
    while (!bytes.empty() && bytes.back() == 0) bytes.pop_back();
}

}  // namespace platform::crypto
