#pragma once
// UTF-8 helpers for the reader and writer.

#include <cstddef>
#include <cstdint>
#include <string>

namespace json::detail {

// Length of the well-formed UTF-8 sequence at p (p < end, *p >= 0x80), or 0 when it is not
// well-formed (overlong forms, surrogates and values above U+10FFFF are rejected). Input text
// must be strict UTF-8.
size_t ValidUtf8Sequence(const unsigned char* p, const unsigned char* end);

// Decodes the sequence at p for the writer, which also accepts the 3-byte form of a lone
// surrogate (from a \u escape). Returns the code point and sets length; an ill-formed byte
// gives U+FFFD with length 1.
uint32_t DecodeForWriter(const unsigned char* p, const unsigned char* end, size_t& length);

// Appends the UTF-8 (or 3-byte surrogate) form of a code point.
void AppendCodePoint(std::string& out, uint32_t codePoint);
inline size_t EncodeCodePoint(char* out, uint32_t cp) {
    if (cp < 0x80) {
        out[0] = static_cast<char>(cp);
        return 1;
    }
    if (cp < 0x800) {
        out[0] = static_cast<char>(0xC0 | (cp >> 6));
        out[1] = static_cast<char>(0x80 | (cp & 0x3F));
        return 2;
    }
    if (cp < 0x10000) {
        out[0] = static_cast<char>(0xE0 | (cp >> 12));
        out[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (cp & 0x3F));
        return 3;
    }
    out[0] = static_cast<char>(0xF0 | (cp >> 18));
    out[1] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out[2] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out[3] = static_cast<char>(0x80 | (cp & 0x3F));
    return 4;
}

}  // namespace json::detail
