/*
 * Walks UTF-8 text one sequence at a time to check, repair or measure it. ReadSequence does the
 * decoding for all four functions, so they agree on where an ill-formed part ends. It takes at
 * least one byte even from bad input, which is what makes their loops finish.
 */
#include "platform/primitives/Utf8.h"

#include <cstdint>

namespace platform {
namespace {

struct Sequence {
    size_t length = 1;  // bytes taken: the whole character, or the ill-formed subpart
    bool valid = false;
    bool supplementary = false;  // above U+FFFF
};

// Reads the character at `at` by the table of well-formed byte sequences.
Sequence ReadSequence(std::string_view text, size_t at) {
    // Unchecked access: `at` must lie inside the text, and later bytes are read only after a
    // bounds test.
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
    const uint8_t lead = byte(at);
    if (lead < 0x80) return {1, true, false};
    size_t length = 0;
    uint8_t low = 0x80, high = 0xBF;  // range of the second byte
    // C0 and C1 are left out, as they could only begin overlong forms.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // no overlong forms
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        // Also against overlong forms: F0 80 to F0 8F would spell U+0000 to U+FFFF in four bytes.
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
    } else {
        // A stray tail byte, or a byte that can begin no character, is taken alone.
        return {1, false, false};
    }
    for (size_t i = 1; i < length; ++i) {
        if (at + i >= text.size()) return {i, false, false};
        const uint8_t next = byte(at + i);
        const uint8_t min = i == 1 ? low : 0x80, max = i == 1 ? high : 0xBF;
        // The offending byte is not taken, as it may begin a character itself: E2 82 41 gives an
        // ill-formed part of length 2, then "A".
        if (next < min || next > max) return {i, false, false};
    }
    return {length, true, length == 4};
}

}  // namespace

bool IsValidUtf8(std::string_view text) {
    for (size_t at = 0; at < text.size();) {
        const Sequence sequence = ReadSequence(text, at);
        if (!sequence.valid) return false;
        at += sequence.length;
    }
    return true;
}

std::string ToValidUtf8(std::string_view bytes) {
    std::string text;
    // Only a first guess: a single bad byte grows to three.
    text.reserve(bytes.size());
    for (size_t at = 0; at < bytes.size();) {
        const Sequence sequence = ReadSequence(bytes, at);
        if (sequence.valid) {
            text.append(bytes.substr(at, sequence.length));
        } else {
            text.append("\xEF\xBF\xBD");
        }
        at += sequence.length;
    }
    return text;
}

size_t CodePointCount(std::string_view text) {
    size_t count = 0;
    for (size_t at = 0; at < text.size(); ++count) at += ReadSequence(text, at).length;
    return count;
}

size_t Utf16Length(std::string_view text) {
    size_t units = 0;
    for (size_t at = 0; at < text.size();) {
        const Sequence sequence = ReadSequence(text, at);
        // An ill-formed part counts one, matching the U+FFFD that ToValidUtf8 would put there. "a"
        // followed by an emoji above U+FFFF counts 1 + 2 = 3.
        units += sequence.supplementary ? 2 : 1;
        at += sequence.length;
    }
    return units;
}

}  // namespace platform
