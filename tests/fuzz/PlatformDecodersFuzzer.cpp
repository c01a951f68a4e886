// Feeds arbitrary bytes to the decoders that read stored values and replies: Base64, the AES
// and DES deciphering, raw inflate, the UTF-8 checks and regular expressions. Beyond not
// crashing, checks that whatever decodes encodes back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/crypto/Aes.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/Des.h"
#include "platform/primitives/Deflate.h"
#include "platform/primitives/Regex.h"
#include "platform/primitives/Utf8.h"

namespace {

using platform::crypto::Bytes;

// Unlike assert, this still stops the run in builds that define NDEBUG.
void Check(bool condition) {
    if (!condition) std::abort();
}

// Key and vector lengths follow the ciphers: 16 bytes for AES-128 and its block, 8 for DES. Being
// constant, they let a failing input reproduce from its bytes alone.
constexpr std::string_view kAesKey = "0123456789abcdef";
constexpr std::string_view kAesIv = "fedcba9876543210";
constexpr std::string_view kDesKey = "12345678";
constexpr std::string_view kDesIv = "abcdefgh";

void Ciphers(const Bytes& bytes) {
    auto aes = platform::crypto::AesCbcZeroFillDecrypt(bytes, kAesKey, kAesIv);
    // Only the length decides: 32 bytes must decipher, 33 must be refused, and empty input must be
    // accepted.
    Check(aes.has_value() == (bytes.size() % 16 == 0));
    if (aes) Check(platform::crypto::AesCbcZeroFillEncrypt(*aes, kAesKey, kAesIv) == bytes);

    auto des = platform::crypto::DesCbcDecrypt(bytes, kDesKey, kDesIv);
    if (des) Check(platform::crypto::DesCbcEncrypt(*des, kDesKey, kDesIv) == bytes);
}

void Texts(std::string_view text) {
    const std::string valid = platform::ToValidUtf8(text);
    Check(platform::IsValidUtf8(valid));
    if (platform::IsValidUtf8(text)) Check(valid == text);
    // A code point takes at least one byte and at most two UTF-16 units. An emoji of four bytes
    // counts as 1 and 2.
    Check(platform::CodePointCount(text) <= text.size());
    Check(platform::Utf16Length(text) <= 2 * platform::CodePointCount(text));

    static const auto name = platform::Regex::Compile(R"(^[\x{4e00}-\x{9fa5}]{2,8}$)");
    static const auto words = platform::Regex::Compile(R"((\w+)@(\w*))");
    Check(name.has_value() && words.has_value());
    name->IsMatch(text);
    // Holds the end of the previous match, so matches must come in order without overlapping. For
    // "a@b c@" it goes 0, 3, 6.
    size_t last = 0;
    for (const auto& match : words->FindAll(text)) {
        Check(match.offset >= last && match.offset + match.text.size() <= text.size());
        last = match.offset + match.text.size();
    }
    // Swaps the two groups, "a@b" becoming "b:a"; text that is not valid UTF-8 must give no result
    // at all.
    const auto replaced = words->Replace(text, "$2:$1");
    Check(replaced.has_value() == platform::IsValidUtf8(text));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Bytes bytes(data, data + size);

    if (auto decoded = platform::crypto::Base64Decode(text)) {
        auto again = platform::crypto::Base64Decode(platform::crypto::Base64Encode(*decoded));
        Check(again.has_value() && *again == *decoded);
        Ciphers(*decoded);
    }
    // Arbitrary bytes are seldom valid Base64, so the ciphers also get the input directly.
    Ciphers(bytes);

    // One mebibyte of output at most, since a short deflate stream can expand about a
    // thousandfold.
    constexpr size_t kLimit = 1u << 20;
    if (auto inflated = platform::InflateRaw(bytes, kLimit)) {
        Check(inflated->size() <= kLimit);
        Check(platform::InflateRaw(platform::DeflateRaw(*inflated)) == inflated);
    }
    Texts(text);
    return 0;
}
