/*
 * Runs one whole buffer through an OpenSSL cipher in either direction and returns the result, or
 * none if a step fails. The caller must pass a key and IV of the lengths the cipher expects, as
 * they are not checked here.
 */
#include "platform/crypto/CipherRun.h"

#include <climits>
#include <memory>

namespace platform::crypto::detail {

std::optional<Bytes> RunCipher(const EVP_CIPHER* cipher, std::string_view key, std::string_view iv,
                               const Bytes& input, bool encrypt, bool padding) {
    // OpenSSL takes lengths as int; the margin leaves room for the output to grow by a block.
    if (cipher == nullptr || input.size() > static_cast<size_t>(INT_MAX) - 64) return std::nullopt;
    // The deleter frees the context on every return path.
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                            &EVP_CIPHER_CTX_free);
    if (!context) return std::nullopt;
    const auto* keyBytes = reinterpret_cast<const unsigned char*>(key.data());
    const auto* ivBytes = reinterpret_cast<const unsigned char*>(iv.data());
    if (EVP_CipherInit_ex(context.get(), cipher, nullptr, keyBytes, ivBytes, encrypt ? 1 : 0) != 1)
        return std::nullopt;
    // Padding is switched after init: init resets it to PKCS#7.
    if (EVP_CIPHER_CTX_set_padding(context.get(), padding ? 1 : 0) != 1) return std::nullopt;

    // Padding can add up to one block: 16 bytes with PKCS#7 become 32, and the buffer holds 48.
    Bytes output(input.size() + static_cast<size_t>(EVP_CIPHER_block_size(cipher)) + 16);
    int written = 0;
    if (EVP_CipherUpdate(context.get(), output.data(), &written, input.data(),
                         static_cast<int>(input.size())) != 1)
        return std::nullopt;
    // Without padding this step adds no bytes and fails if a partial block is left over.
    int finalWritten = 0;
    if (EVP_CipherFinal_ex(context.get(), output.data() + written, &finalWritten) != 1)
        return std::nullopt;
    output.resize(static_cast<size_t>(written + finalWritten));
    return output;
}

}  // namespace platform::crypto::detail
