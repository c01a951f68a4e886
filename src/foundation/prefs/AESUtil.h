// Text cipher and digest of the security toolkit: AES-CBC with zero fill and Base64 text, MD5
// as lowercase hexadecimal. Any key and IV; the defaults come from the "AESKey" resource.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace foundation {

using ByteBuffer = std::vector<std::uint8_t>;

class AesError : public std::runtime_error {
  public:
    enum class Reason {
        KeyMaterial,  // the key or IV has an illegal length, or the key resource is unusable
        CipherText,   // the input is not Base64, or not a whole number of 16-byte blocks
    };
    AesError(Reason reason, const std::string& message)
        : std::runtime_error(message), reason(reason) {}
    const Reason reason;
};

struct AESUtil {
    // Base64 of the AES-CBC ciphertext of the UTF-8 bytes, zero filled to whole blocks.
    static std::string Encrypt(std::string_view data, std::string_view key, std::string_view iv);
    // The same on raw bytes, returning the Base64 text's bytes.
    static ByteBuffer Encrypt(const ByteBuffer& data, std::string_view key, std::string_view iv);
    // Base64-decode, decrypt, drop every trailing 0x00 byte.
    static ByteBuffer DecryptInternal(std::string_view data, std::string_view key,
                                      std::string_view iv);
    static std::string Decrypt(std::string_view data, std::string_view key, std::string_view iv);
    static ByteBuffer Decrypt(const ByteBuffer& data, std::string_view key, std::string_view iv);

    // With the default key and IV of the "AESKey" resource.
    static std::string DefaultEncrypt(std::string_view data);
    static std::string DefaultDecrypt(std::string_view data);
};

struct MD5Util {
    static std::string GetMD5(std::string_view text);
    static std::string GetMD5(const ByteBuffer& bytes);
};

}  // namespace foundation
