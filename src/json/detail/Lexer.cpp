/*
 * Recognises the pieces of JSON text: blanks, comments, numbers, literals and strings. The methods
 * work on p, the current position, and end, just past the input; on success they move p behind
 * what they read, and malformed text raises JsonException. Strings and numbers come back as views,
 * into the input where possible, and strings with escapes are assembled in scratch. Long blank and
 * plain runs are scanned 16 bytes at a time where SSE2 is available, with byte loops for the rest.
 */
#include "json/detail/Lexer.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "json/JsonException.h"
#include "json/detail/Utf8.h"

namespace json::detail {

// Needs at to be before end, as the first byte is read at once. A non-ASCII character is quoted
// whole, so the message doesn't carry half a sequence; a malformed one gets the UTF-8 error
// instead.
void ThrowInvalidCharacter(const char* at, const char* end) {
    auto* bytes = reinterpret_cast<const unsigned char*>(at);
    size_t length = 1;
    if (bytes[0] >= 0x80) {
        length = ValidUtf8Sequence(bytes, reinterpret_cast<const unsigned char*>(end));
        if (length == 0) ThrowInvalidUtf8();
    }
    throw JsonException("Invalid character '" + std::string(at, length) + "' in input string");
}

void ThrowIncomplete() {
    throw JsonException("Input doesn't evaluate to proper JSON text");
}

void ThrowInvalidUtf8() {
    throw JsonException("Invalid UTF-8 byte sequence in input string");
}

void ThrowInvalidToken(std::string_view symbol) {
    throw JsonException("Invalid token '" + std::string(symbol) + "' in input string");
}

const char* Lexer::SkipSpaceRun(const char* q, const char* end) {
#if defined(__SSE2__)
    while (end - q >= 16) {
        __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
        // Space, or 9..13: (byte - 9) as unsigned is at most 4.
        __m128i spaces = _mm_cmpeq_epi8(chunk, _mm_set1_epi8(' '));
        __m128i shifted = _mm_sub_epi8(chunk, _mm_set1_epi8(9));
        __m128i controls = _mm_cmpeq_epi8(_mm_min_epu8(shifted, _mm_set1_epi8(4)), shifted);
        auto blank = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(spaces, controls)));
        // A set bit marks a blank, so the lowest clear bit is the first other byte. The comparison
        // ensures that this bit lies within the low 16; the inverted upper bits would otherwise be
        // found.
        if (blank != 0xFFFF) return q + __builtin_ctz(~blank);
        q += 16;
    }
#endif
    while (q < end && IsSpace(*q)) ++q;
    return q;
}

// Returns true with p after the comment, or false when the input runs out first. Text inside
// comments must still be valid UTF-8.
bool Lexer::SkipComment() {
    // p is at '/'.
    if (!allowComments) ThrowInvalidCharacter(p, end);
    if (p + 1 >= end) return false;
    if (p[1] == '/') {
        const char* q = p + 2;
        while (q < end && *q != '\n') {
            if (static_cast<unsigned char>(*q) >= 0x80) {
                size_t length = ValidUtf8Sequence(reinterpret_cast<const unsigned char*>(q),
                                                  reinterpret_cast<const unsigned char*>(end));
                if (length == 0) ThrowInvalidUtf8();
                q += length;
            } else {
                ++q;
            }
        }
        if (q >= end) {
            p = end;
            return false;
        }
        p = q + 1;
        return true;
    }
    if (p[1] == '*') {
        const char* q = p + 2;
        while (q < end) {
            if (*q == '*' && q + 1 < end && q[1] == '/') {
                p = q + 2;
                return true;
            }
            if (static_cast<unsigned char>(*q) >= 0x80) {
                size_t length = ValidUtf8Sequence(reinterpret_cast<const unsigned char*>(q),
                                                  reinterpret_cast<const unsigned char*>(end));
                if (length == 0) ThrowInvalidUtf8();
                q += length;
            } else {
                ++q;
            }
        }
        p = end;
        return false;
    }
    ThrowInvalidCharacter(p + 1, end);
}

// Checks the number's form and gathers scan details for the later conversion. p moves only once
// the whole number is accepted, so a failure leaves it at the start. The caller has already seen a
// '-' or a digit there.
std::string_view Lexer::LexNumber(bool& hasFraction, NumberScan& scan) {
    const char* start = p;
    const char* q = p;
    hasFraction = false;
    // The unsigned cast turns characters below '0' into large values, so one comparison covers
    // both bounds.
    auto digit = [](char c) { return static_cast<unsigned char>(c - '0') <= 9u; };
    if (*q == '-') {
        scan.negative = true;
        ++q;
        if (q >= end) ThrowIncomplete();
        if (!digit(*q)) ThrowInvalidCharacter(q, end);
    }
    // A leading zero stands alone. In 01 the 1 is left over and refused by the check on the
    // following character.
    if (*q == '0') {
        ++q;
        scan.digits = 1;
    } else {
        q = ScanDigits(q, end, scan);
    }
    if (q < end && *q == '.') {
        hasFraction = true;
        ++q;
        if (q >= end) ThrowIncomplete();
        if (!digit(*q)) ThrowInvalidCharacter(q, end);
        const char* fraction = q;
        q = ScanDigits(q, end, scan);
        // Fraction digits are scanned like whole ones, and the exponent makes up for it. In
        // 12.50e3 the fraction takes off 2 and the written exponent adds 3, a net 1: 1250 times 10
        // is 12500.
        scan.exponent -= static_cast<int>(q - fraction);
    }
    if (q < end && (*q == 'e' || *q == 'E')) {
        // An exponent alone sets the flag too, so 1e3 is reported like a number with a point.
        hasFraction = true;
        ++q;
        bool negativeExponent = false;
        if (q < end && (*q == '+' || *q == '-')) {
            negativeExponent = *q == '-';
            ++q;
        }
        if (q >= end) ThrowIncomplete();
        if (!digit(*q)) ThrowInvalidCharacter(q, end);
        int exponent = 0;
        for (; q < end && digit(*q); ++q) {
            // Further digits are consumed but ignored once the value reaches 100000, so it stays
            // at or below 999999 and can't overflow an int.
            if (exponent < 100000) exponent = exponent * 10 + (*q - '0');
        }
        scan.exponent += negativeExponent ? -exponent : exponent;
    }
    // The end of the input also ends a number; what follows is the grammar's concern.
    if (q >= end) {
        p = q;
        return {start, static_cast<size_t>(q - start)};
    }
    char c = *q;
    if (!(IsSpace(c) || c == ',' || c == ']' || c == '}')) ThrowInvalidCharacter(q, end);
    p = q;
    return {start, static_cast<size_t>(q - start)};
}

// The caller has matched the first letter, so comparison starts at the second. What follows the
// word isn't examined here: in truex the x is left for the next read to refuse.
void Lexer::LexLiteral() {
    const char* word = *p == 't' ? "true" : *p == 'f' ? "false" : "null";
    size_t length = std::strlen(word);
    for (size_t i = 1; i < length; ++i) {
        if (p + i >= end) ThrowIncomplete();
        if (p[i] != word[i]) ThrowInvalidCharacter(p + i, end);
    }
    p += length;
}

namespace {

// Gives -1 for anything but a hex digit, which callers test before trusting the value.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Bytes that end the plain run of a string: quotes, backslash and non-ASCII.
struct StopTable {
    bool stop[256] = {};
    constexpr StopTable() {
        stop[static_cast<unsigned char>('"')] = true;
        stop[static_cast<unsigned char>('\'')] = true;
        stop[static_cast<unsigned char>('\\')] = true;
        for (int c = 0x80; c < 256; ++c) stop[c] = true;
    }
};
// Filled at compile time. Both quote characters are stops because the table doesn't know which one
// opened the string; LexString steps over the other.
constexpr StopTable kStop;

// The first byte at or after q that is the quote, a backslash or not ASCII.
inline const char* SkipPlain(const char* q, const char* end, char quote) {
#if defined(__SSE2__)
    const __m128i quotes = _mm_set1_epi8(quote);
    const __m128i backslashes = _mm_set1_epi8('\\');
    while (end - q >= 16) {
        __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
        __m128i stops =
            _mm_or_si128(_mm_cmpeq_epi8(chunk, quotes), _mm_cmpeq_epi8(chunk, backslashes));
        // movemask collects the top bit of each byte, so mixing in the chunk itself marks the
        // non-ASCII bytes without another comparison.
        int mask = _mm_movemask_epi8(_mm_or_si128(stops, chunk));
        if (mask) return q + __builtin_ctz(static_cast<unsigned>(mask));
        q += 16;
    }
#endif
    while (q < end && !kStop.stop[static_cast<unsigned char>(*q)]) ++q;
    return q;
}

}  // namespace

// Without escapes the result is a view into the input. The first escape switches to scratch, and
// that view lasts until scratch is next changed, so callers that keep the text must copy it.
std::string_view Lexer::LexString() {
    const char quote = *p == '\'' ? '\'' : '"';
    const char* q = p + 1;
    const char* runStart = q;
    bool escaped = false;
    for (;;) {
        q = SkipPlain(q, end, quote);
        if (q >= end) ThrowIncomplete();
        char c = *q;
        if (c == quote) {
            std::string_view result;
            if (!escaped) {
                result = {runStart, static_cast<size_t>(q - runStart)};
            } else {
                scratch.append(runStart, q);
                result = scratch;
            }
            p = q + 1;
            return result;
        }
        if (c == '"' || c == '\'') {
            ++q;  // the other quote character stands for itself
            continue;
        }
        if (c != '\\') {
            size_t length = ValidUtf8Sequence(reinterpret_cast<const unsigned char*>(q),
                                              reinterpret_cast<const unsigned char*>(end));
            if (length == 0) ThrowInvalidUtf8();
            // The checked sequence stays part of the current run and is copied along with it.
            q += length;
            continue;
        }
        if (!escaped) {
            escaped = true;
            scratch.clear();
        }
        // Saves the plain text before the backslash; runStart later moves past the escape. For
        // a\nb this appends a, then the newline, and the closing quote brings in b.
        scratch.append(runStart, q);
        ++q;
        if (q >= end) ThrowIncomplete();
        switch (*q) {
            case '"':
            case '\'':
            case '\\':
            case '/':
                scratch.push_back(*q);
                break;
            case 'b':
                scratch.push_back('\b');
                break;
            case 'f':
                scratch.push_back('\f');
                break;
            case 'n':
                scratch.push_back('\n');
                break;
            case 'r':
                scratch.push_back('\r');
                break;
            case 't':
                scratch.push_back('\t');
                break;
            case 'u': {
                uint32_t unit = 0;
                for (int i = 1; i <= 4; ++i) {
                    if (q + i >= end) ThrowIncomplete();
                    int value = HexValue(q[i]);
                    if (value < 0) ThrowInvalidCharacter(q + i, end);
                    unit = unit * 16 + static_cast<uint32_t>(value);
                }
                // Leaves q on the last hex digit, as the shared increment after the switch steps
                // past it.
                q += 4;
                // A high surrogate directly followed by an escaped low one is one character.
                if (unit >= 0xD800 && unit <= 0xDBFF && end - q > 6 && q[1] == '\\' &&
                    q[2] == 'u') {
                    uint32_t low = 0;
                    bool hex = true;
                    for (int i = 3; i <= 6 && hex; ++i) {
                        int value = HexValue(q[i]);
                        hex = value >= 0;
                        low = low * 16 + static_cast<uint32_t>(value);
                    }
                    if (hex && low >= 0xDC00 && low <= 0xDFFF) {
                        unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
                        q += 6;
                    }
                }
                AppendCodePoint(scratch, unit);
                break;
            }
            default:
                ThrowInvalidCharacter(q, end);
        }
        ++q;
        runStart = q;
    }
}

// Ends in an exception on every path; the reader's switch relies on this, having no break after
// the call.
void Lexer::UnexpectedToken() {
    char c = *p;
    // p goes back to the token's start: that is where a parse error is reported.
    const char* start = p;
    if (c == '-' || (c >= '0' && c <= '9')) {
        bool hasFraction;
        // Lexed first so that a malformed number gets its own error. In [1 2] the message names
        // the token Number, while in [1 2x] it names the character x.
        LexNumber(hasFraction);
        p = start;
        ThrowInvalidToken("Number");
    }
    if (c == 't' || c == 'f' || c == 'n') {
        LexLiteral();
        p = start;
        ThrowInvalidToken(c == 't' ? "True" : c == 'f' ? "False" : "Null");
    }
    if (IsQuote(c)) ThrowInvalidToken("34");
    if (c == '{' || c == '}' || c == '[' || c == ']' || c == ',' || c == ':') {
        // Punctuation is reported by its character code, so a stray comma appears as 44.
        ThrowInvalidToken(std::to_string(static_cast<int>(c)));
    }
    ThrowInvalidCharacter(p, end);
}

}  // namespace json::detail
