/*
 * Escapes UTF-8 text into pure ASCII JSON strings. PutQuoted and AppendQuoted make room for the
 * worst case up front, so PutContent can write without bounds checks, and then cut the output back
 * to what was used. PutContent copies eight plain bytes at a time and falls back to the
 * compile-time table kEscapes for single bytes.
 */
#include <cstdint>

#include "json/detail/OutBuffer.h"
#include "json/detail/Utf8.h"

namespace json::detail {

namespace {

// 0: written as itself; 1: written with a backslash before it as the given letter; 2: \u form.
struct EscapeTable {
    uint8_t kind[256] = {};
    char letter[256] = {};
    constexpr EscapeTable() {
        for (int c = 0; c < 32; ++c) kind[c] = 2;
        for (int c = 127; c < 256; ++c) kind[c] = 2;
        auto named = [this](int c, char l) {
            kind[c] = 1;
            letter[c] = l;
        };
        named('"', '"');
        named('\\', '\\');
        named(8, 'b');
        named(9, 't');
        named(10, 'n');
        named(12, 'f');
        named(13, 'r');
    }
};
constexpr EscapeTable kEscapes;

constexpr char kHex[] = "0123456789ABCDEF";

inline char* PutUnit(char* p, uint32_t unit) {
    p[0] = '\\';
    p[1] = 'u';
    p[2] = kHex[(unit >> 12) & 15];
    p[3] = kHex[(unit >> 8) & 15];
    p[4] = kHex[(unit >> 4) & 15];
    p[5] = kHex[unit & 15];
    return p + 6;
}

// True when none of the 8 bytes needs escaping.
inline bool PlainWord(uint64_t word) {
    constexpr uint64_t ones = 0x0101010101010101ull;
    constexpr uint64_t highs = 0x8080808080808080ull;
    // A borrow can flag a byte wrongly only above a byte that is really zero, so the yes-or-no
    // answer for the whole word is exact. The below32 test works the same way.
    auto hasZero = [](uint64_t v) { return (v - ones) & ~v & highs; };
    uint64_t below32 = (word - ones * 0x20) & ~word & highs;
    return !(below32 | hasZero(word ^ (ones * '"')) | hasZero(word ^ (ones * '\\')) |
             hasZero(word ^ (ones * 0x7F)) | (word & highs));
}

// Writes the escaped content (no quotes) and returns the end; p has room for 6 * size bytes.
char* PutContent(char* p, const unsigned char* s, const unsigned char* end) {
    while (s < end) {
        while (end - s >= 8) {
            uint64_t word;
            std::memcpy(&word, s, 8);
            // One special byte sends the word to the table, which handles a single character
            // before eight bytes are tried again.
            if (!PlainWord(word)) break;
            std::memcpy(p, s, 8);
            p += 8;
            s += 8;
        }
        // The word loop may have used up the text, and reading *s would then pass its end.
        if (s >= end) break;
        unsigned char c = *s;
        uint8_t kind = kEscapes.kind[c];
        if (kind == 0) {
            *p++ = static_cast<char>(c);
            ++s;
        } else if (kind == 1) {
            p[0] = '\\';
            p[1] = kEscapes.letter[c];
            p += 2;
            ++s;
        } else if (c < 0x80) {
            p = PutUnit(p, c);
            ++s;
        } else {
            size_t length;
            uint32_t codePoint = DecodeForWriter(s, end, length);
            s += length;
            if (codePoint >= 0x10000) {
                // Splits into a surrogate pair: U+1F600 leaves 0xF600, giving D83D and DE00.
                codePoint -= 0x10000;
                p = PutUnit(p, 0xD800 + (codePoint >> 10));
                p = PutUnit(p, 0xDC00 + (codePoint & 0x3FF));
            } else {
                p = PutUnit(p, codePoint);
            }
        }
    }
    return p;
}

}  // namespace

void PutQuoted(OutBuffer& out, std::string_view text) {
    // Six bytes per input byte plus two quotes: "ab" reserves 14 and commits 4. text must not
    // point into out, whose storage may move here.
    char* p = out.Reserve(text.size() * 6 + 2);
    *p++ = '"';
    auto* s = reinterpret_cast<const unsigned char*>(text.data());
    p = PutContent(p, s, s + text.size());
    *p++ = '"';
    out.Commit(p);
}

void AppendQuoted(std::string& out, std::string_view text) {
    size_t start = out.size();
    out.resize(start + text.size() * 6 + 2);
    char* base = out.data() + start;
    char* p = base;
    *p++ = '"';
    auto* s = reinterpret_cast<const unsigned char*>(text.data());
    p = PutContent(p, s, s + text.size());
    *p++ = '"';
    out.resize(start + static_cast<size_t>(p - base));
}

}  // namespace json::detail
