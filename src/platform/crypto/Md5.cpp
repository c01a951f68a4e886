/*
 * Hashes a byte range with one OpenSSL digest call and spells the result in hex. Both overloads
 * just adapt their argument to the same helper, so equal bytes give equal text whichever one is
 * called.
 */
#include "platform/crypto/Md5.h"

#include <openssl/evp.h>

namespace platform::crypto {
namespace {

std::string DigestHex(const unsigned char* data, size_t size) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int digestSize = 0;
    // A refused digest gives the empty string, which no successful call returns.
    if (EVP_Digest(data, size, digest, &digestSize, EVP_md5(), nullptr) != 1) return {};
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(digestSize * 2);
    for (unsigned int i = 0; i < digestSize; ++i) {
        // High nibble first: byte 0x3a becomes '3', then 'a'.
        hex.push_back(kHex[digest[i] >> 4]);
        hex.push_back(kHex[digest[i] & 0x0f]);
    }
    return hex;
}

}  // namespace

std::string Md5Hex(std::string_view data) {
    return DigestHex(reinterpret_cast<const unsigned char*>(data.data()), data.size());
}

std::string Md5Hex(const Bytes& data) {
    return DigestHex(data.data(), data.size());
}

}  // namespace platform::crypto
