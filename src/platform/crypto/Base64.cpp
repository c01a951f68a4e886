/*
 * Wraps OpenSSL's block encoder and decoder, adding size limits, strict checks on the input and
 * exact output lengths. Both encoding overloads share one helper.
 */
#include "platform/crypto/Base64.h"

#include <openssl/evp.h>

#include <climits>

namespace platform::crypto {
namespace {

bool IsAlphabet(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
           c == '/';
}

bool IsSkippedSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string Encode(const unsigned char* data, size_t size) {
    if (size == 0) return {};
    // Keeps the encoded length within the int that EVP_EncodeBlock returns. Oversized data gives
    // an empty string, the same as empty data.
    if (size > static_cast<size_t>(INT_MAX) / 4 * 3 - 3) return {};
    // Four characters per started group of three bytes, plus the terminating zero OpenSSL writes:
    // 4 bytes need 9, and the resize below leaves 8.
    std::string text(4 * ((size + 2) / 3) + 1, '\0');
    int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), data,
                                  static_cast<int>(size));
    text.resize(written < 0 ? 0 : static_cast<size_t>(written));
    return text;
}

}  // namespace

std::string Base64Encode(const Bytes& data) {
    return Encode(data.data(), data.size());
}

std::string Base64Encode(std::string_view data) {
    return Encode(reinterpret_cast<const unsigned char*>(data.data()), data.size());
}

std::optional<Bytes> Base64Decode(std::string_view text) {
    // EVP_DecodeBlock accepts things we must refuse (it trims blanks at either end and decodes
    // "=" in the middle), so the text is checked here first.
    std::string compact;
    compact.reserve(text.size());
    for (char c : text)
        if (!IsSkippedSpace(c)) compact.push_back(c);
    if (compact.size() % 4 != 0 || compact.size() > static_cast<size_t>(INT_MAX))
        return std::nullopt;
    // Text of nothing but blanks decodes to no bytes, which is not a failure. The loop below also
    // relies on compact having a last character.
    if (compact.empty()) return Bytes{};

    // Counts at most two "=" at the end; a third falls to the alphabet check and is refused, as in
    // "A===".
    size_t fill = 0;
    while (fill < 2 && compact[compact.size() - 1 - fill] == '=') ++fill;
    for (size_t i = 0; i + fill < compact.size(); ++i)
        if (!IsAlphabet(compact[i])) return std::nullopt;

    // Sized for full groups, then cut by fill: "QQ==" decodes to 3 bytes, and dropping 2 leaves
    // the single byte "A".
    Bytes decoded(compact.size() / 4 * 3);
    int written =
        EVP_DecodeBlock(decoded.data(), reinterpret_cast<const unsigned char*>(compact.data()),
                        static_cast<int>(compact.size()));
    if (written < 0 || static_cast<size_t>(written) != decoded.size()) return std::nullopt;
    // DecodeBlock turns each "=" into a zero byte instead of dropping it.
    decoded.resize(decoded.size() - fill);
    return decoded;
}

}  // namespace platform::crypto
