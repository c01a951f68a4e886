#include "platform/crypto/Des.h"

#include <openssl/evp.h>
#include <openssl/provider.h>

#include "platform/crypto/CipherRun.h"

namespace platform::crypto {
namespace {

constexpr size_t kDesBlockSize = 8;

// OpenSSL 3 keeps DES in its "legacy" provider. It is loaded into a library context of our
// own, with "default" beside it, so the process-wide context that AES, MD5 and TLS use stays
// exactly as OpenSSL configured it.
class LegacyCiphers {
  public:
    LegacyCiphers() {
        context_ = OSSL_LIB_CTX_new();
        if (context_ == nullptr) return;
        legacy_ = OSSL_PROVIDER_load(context_, "legacy");
        default_ = OSSL_PROVIDER_load(context_, "default");
        if (legacy_ != nullptr && default_ != nullptr)
            desCbc_ = EVP_CIPHER_fetch(context_, "DES-CBC", nullptr);
    }
    ~LegacyCiphers() {
        EVP_CIPHER_free(desCbc_);
        if (default_ != nullptr) OSSL_PROVIDER_unload(default_);
        if (legacy_ != nullptr) OSSL_PROVIDER_unload(legacy_);
        OSSL_LIB_CTX_free(context_);
    }
    LegacyCiphers(const LegacyCiphers&) = delete;
    LegacyCiphers& operator=(const LegacyCiphers&) = delete;

    const EVP_CIPHER* DesCbc() const { return desCbc_; }

  private:
    OSSL_LIB_CTX* context_ = nullptr;
    OSSL_PROVIDER* legacy_ = nullptr;
    OSSL_PROVIDER* default_ = nullptr;
    EVP_CIPHER* desCbc_ = nullptr;
};

const EVP_CIPHER* DesCbcCipher() {
    // Loaded on first use (thread-safe) and kept for the life of the process.
    static const LegacyCiphers ciphers;
    return ciphers.DesCbc();
}

bool LegalKeyAndIv(std::string_view key, std::string_view iv) {
    return key.size() == kDesBlockSize && iv.size() == kDesBlockSize;
}

}  // namespace

std::optional<Bytes> DesCbcEncrypt(const Bytes& plain, std::string_view key, std::string_view iv) {
    if (!LegalKeyAndIv(key, iv)) return std::nullopt;
    return detail::RunCipher(DesCbcCipher(), key, iv, plain, true, true);
}

std::optional<Bytes> DesCbcDecrypt(const Bytes& cipher, std::string_view key, std::string_view iv) {
    if (!LegalKeyAndIv(key, iv) || cipher.empty() || cipher.size() % kDesBlockSize != 0)
        return std::nullopt;
    return detail::RunCipher(DesCbcCipher(), key, iv, cipher, false, true);
}

}  // namespace platform::crypto
