/*
 * Sorts sequences by their lead byte, then checks that enough bytes remain and that the followers
 * are continuation bytes. The strict check yields only a length, with 0 for bad input, while the
 * decoder yields a code point and a length of at least 1, so a caller that advances by it moves
 * on. Both read p[0] before any bounds test, so p must lie before end.
 */
#include "json/detail/Utf8.h"

namespace json::detail {

size_t ValidUtf8Sequence(const unsigned char* p, const unsigned char* end) {
    unsigned char c = p[0];
    size_t available = static_cast<size_t>(end - p);
    auto continuation = [](unsigned char b) { return (b & 0xC0) == 0x80; };
    // Leads 0xC0 and 0xC1 could only spell values below 0x80, which take one byte, so the range
    // starts at 0xC2.
    if (c >= 0xC2 && c <= 0xDF) {
        return available >= 2 && continuation(p[1]) ? 2 : 0;
    }
    if (c >= 0xE0 && c <= 0xEF) {
        // The length test comes first so that p[1] and p[2] are not read past end.
        if (available < 3 || !continuation(p[1]) || !continuation(p[2])) return 0;
        if (c == 0xE0 && p[1] < 0xA0) return 0;   // overlong
        if (c == 0xED && p[1] >= 0xA0) return 0;  // surrogate
        return 3;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        if (available < 4 || !continuation(p[1]) || !continuation(p[2]) || !continuation(p[3]))
            return 0;
        if (c == 0xF0 && p[1] < 0x90) return 0;   // overlong
        if (c == 0xF4 && p[1] >= 0x90) return 0;  // above U+10FFFF
        return 4;
    }
    return 0;
}

uint32_t DecodeForWriter(const unsigned char* p, const unsigned char* end, size_t& length) {
    unsigned char c = p[0];
    size_t available = static_cast<size_t>(end - p);
    auto continuation = [](unsigned char b) { return (b & 0xC0) == 0x80; };
    if (c >= 0xC2 && c <= 0xDF && available >= 2 && continuation(p[1])) {
        length = 2;
        return (uint32_t(c & 0x1F) << 6) | (p[1] & 0x3F);
    }
    if (c >= 0xE0 && c <= 0xEF && available >= 3 && continuation(p[1]) && continuation(p[2]) &&
        !(c == 0xE0 && p[1] < 0xA0)) {
        length = 3;
        // The bytes ED A0 80 give 0xD000 | 0x800 | 0 = 0xD800, a surrogate that ValidUtf8Sequence
        // refuses.
        return (uint32_t(c & 0x0F) << 12) | (uint32_t(p[1] & 0x3F) << 6) | (p[2] & 0x3F);
    }
    if (c >= 0xF0 && c <= 0xF4 && available >= 4 && continuation(p[1]) && continuation(p[2]) &&
        continuation(p[3]) && !(c == 0xF0 && p[1] < 0x90) && !(c == 0xF4 && p[1] >= 0x90)) {
        length = 4;
        return (uint32_t(c & 0x07) << 18) | (uint32_t(p[1] & 0x3F) << 12) |
               (uint32_t(p[2] & 0x3F) << 6) | (p[3] & 0x3F);
    }
    // Bytes below 0x80 also end up here, so the caller must deal with ASCII itself.
    length = 1;
    return 0xFFFD;
}

void AppendCodePoint(std::string& out, uint32_t codePoint) {
    char buffer[4];
    out.append(buffer, EncodeCodePoint(buffer, codePoint));
}

}  // namespace json::detail
