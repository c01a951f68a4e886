/*
 * Turns text or raw bytes into Base64 AES-CBC ciphertext and back, and computes MD5 digests as
 * hexadecimal text. The Encrypt overloads meet in EncryptToBase64 and the Decrypt overloads in
 * DecryptInternal; both helpers check the key and IV lengths before the cipher runs. The Default
 * pair loads the key and IV on each call and then takes the same path. Failures leave as AesError,
 * whose reason separates bad key material from bad input.
 */
#include "foundation/prefs/AESUtil.h"

#include "foundation/prefs/AESKey.h"
#include "platform/crypto/Aes.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/Md5.h"

namespace foundation {

namespace crypto = platform::crypto;

namespace {

// Lengths are counted in bytes of the view, so a 20-byte key is refused here with KeyMaterial.
void CheckKeyMaterial(std::string_view key, std::string_view iv) {
    if (key.size() != 16 && key.size() != 24 && key.size() != 32) {
        throw AesError(AesError::Reason::KeyMaterial,
                       "AES key must be 16, 24 or 32 bytes, not " + std::to_string(key.size()));
    }
    if (iv.size() != crypto::kAesBlockSize) {
        throw AesError(AesError::Reason::KeyMaterial,
                       "AES IV must be 16 bytes, not " + std::to_string(iv.size()));
    }
}

std::string EncryptToBase64(const crypto::Bytes& plain, std::string_view key, std::string_view iv) {
    CheckKeyMaterial(key, iv);
    auto cipher = crypto::AesCbcZeroFillEncrypt(plain, key, iv);
    if (!cipher) throw AesError(AesError::Reason::KeyMaterial, "AES encryption failed");
    return crypto::Base64Encode(*cipher);
}

}  // namespace

std::string AESUtil::Encrypt(std::string_view data, std::string_view key, std::string_view iv) {
    return EncryptToBase64(crypto::ToBytes(data), key, iv);
}

ByteBuffer AESUtil::Encrypt(const ByteBuffer& data, std::string_view key, std::string_view iv) {
    return crypto::ToBytes(EncryptToBase64(data, key, iv));
}

ByteBuffer AESUtil::DecryptInternal(std::string_view data, std::string_view key,
                                    std::string_view iv) {
    CheckKeyMaterial(key, iv);
    auto cipher = crypto::Base64Decode(data);
    if (!cipher) throw AesError(AesError::Reason::CipherText, "stored text is not Base64");
    // CBC works on whole blocks: 24 decoded bytes leave 24 % 16 = 8 and are refused, while 32
    // pass.
    if (cipher->size() % crypto::kAesBlockSize != 0) {
        throw AesError(AesError::Reason::CipherText, "ciphertext of " +
                                                         std::to_string(cipher->size()) +
                                                         " bytes is not whole 16-byte blocks");
    }
    auto plain = crypto::AesCbcZeroFillDecrypt(*cipher, key, iv);
    if (!plain) throw AesError(AesError::Reason::CipherText, "AES decryption failed");
    // Zero fill keeps no record of the original length, so every trailing 0x00 is taken as fill.
    // Data that itself ends in zero bytes comes back shorter.
    crypto::StripTrailingZeros(*plain);
    return *plain;
}

std::string AESUtil::Decrypt(std::string_view data, std::string_view key, std::string_view iv) {
    return crypto::ToText(DecryptInternal(data, key, iv));
}

ByteBuffer AESUtil::Decrypt(const ByteBuffer& data, std::string_view key, std::string_view iv) {
    // The bytes are Base64 text, not raw ciphertext, so the result of the ByteBuffer Encrypt can
    // be passed in directly.
    return DecryptInternal(crypto::ToText(data), key, iv);
}

std::string AESUtil::DefaultEncrypt(std::string_view data) {
    KeyPair pair = AESKey::Load(AESKey::kDefaultName);
    return Encrypt(data, pair.key, pair.iv);
}

std::string AESUtil::DefaultDecrypt(std::string_view data) {
    KeyPair pair = AESKey::Load(AESKey::kDefaultName);
    return Decrypt(data, pair.key, pair.iv);
}

std::string MD5Util::GetMD5(std::string_view text) {
    return crypto::Md5Hex(text);
}
std::string MD5Util::GetMD5(const ByteBuffer& bytes) {
    return crypto::Md5Hex(bytes);
}

}  // namespace foundation
