/*
 * Encrypts and authenticates byte buffers with AES-256-GCM, storing the nonce and tag beside the
 * ciphertext so that opening needs just that buffer and the key. Seal draws its nonce through
 * RandomBytes; Open slices the buffer by the same two sizes and hands out plaintext after the tag
 * has matched. Each call owns its context, which is freed on every return path.
 */
#include "platform/crypto/Sealed.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <memory>

namespace platform::crypto {
namespace {

// Both sizes are part of the stored layout, so changing one makes existing sealed values
// unreadable. OpenSSL's GCM expects a 12-byte nonce by default, so no call sets its length.
constexpr size_t kNonceSize = 12;
constexpr size_t kTagSize = 16;

using Context = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

Context NewContext() {
    return Context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
}

}  // namespace

std::optional<Bytes> RandomBytes(size_t count) {
    Bytes bytes(count);
    // A count of zero skips the source and gives an empty buffer, not none.
    if (count > 0 && RAND_bytes(bytes.data(), static_cast<int>(count)) != 1) return std::nullopt;
    return bytes;
}

std::optional<Bytes> Seal(const Bytes& plain, const Bytes& key) {
    if (key.size() != kSealKeySize) return std::nullopt;
    auto nonce = RandomBytes(kNonceSize);
    Context context = NewContext();
    if (!nonce || !context) return std::nullopt;
    // GCM adds no padding: 5 plain bytes make 12 + 5 + 16 = 33.
    Bytes sealed(kNonceSize + plain.size() + kTagSize);
    std::copy(nonce->begin(), nonce->end(), sealed.begin());
    uint8_t* out = sealed.data() + kNonceSize;
    int written = 0;
    int last = 0;
    // The order matters: the tag exists only once the final step has run.
    if (EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, key.data(), nonce->data()) !=
            1 ||
        (!plain.empty() && EVP_EncryptUpdate(context.get(), out, &written, plain.data(),
                                             static_cast<int>(plain.size())) != 1) ||
        EVP_EncryptFinal_ex(context.get(), out + written, &last) != 1 ||
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(kTagSize),
                            out + plain.size()) != 1) {
        return std::nullopt;
    }
    return sealed;
}

std::optional<Bytes> Open(const Bytes& sealed, const Bytes& key) {
    // The shortest legal input is 28 bytes, an empty plaintext; this check also keeps the
    // subtraction below from wrapping.
    if (key.size() != kSealKeySize || sealed.size() < kNonceSize + kTagSize) return std::nullopt;
    Context context = NewContext();
    if (!context) return std::nullopt;
    const size_t cipherSize = sealed.size() - kNonceSize - kTagSize;
    const uint8_t* cipher = sealed.data() + kNonceSize;
    Bytes tag(cipher + cipherSize, cipher + cipherSize + kTagSize);
    Bytes plain(cipherSize);
    int written = 0;
    int last = 0;
    // The tag must be set before the final step, which compares it. Until that succeeds `plain` is
    // unverified and must not be returned.
    if (EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, key.data(), sealed.data()) !=
            1 ||
        (cipherSize > 0 && EVP_DecryptUpdate(context.get(), plain.data(), &written, cipher,
                                             static_cast<int>(cipherSize)) != 1) ||
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(kTagSize),
                            tag.data()) != 1 ||
        EVP_DecryptFinal_ex(context.get(), plain.data() + written, &last) != 1) {
        return std::nullopt;
    }
    return plain;
}

}  // namespace platform::crypto
