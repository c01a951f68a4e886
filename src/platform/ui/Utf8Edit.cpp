/*
 * Finds code point edges by skipping continuation bytes, and builds counting and cutting on
 * NextBoundary. Those walks don't validate; only Sanitize decodes each sequence in full, so text
 * should pass through it before it is edited.
 */
#include "platform/ui/Utf8Edit.h"

#include <cstdint>

namespace platform::utf8 {

namespace {

bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Length of the valid sequence starting at `i`, or 0 when it is not valid UTF-8.
size_t SequenceLength(std::string_view text, size_t i) {
    auto c = static_cast<unsigned char>(text[i]);
    size_t length = 0;
    uint32_t minimum = 0, value = 0;
    if (c < 0x80) return 1;
    if ((c & 0xE0) == 0xC0) {
        length = 2, minimum = 0x80, value = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        length = 3, minimum = 0x800, value = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        length = 4, minimum = 0x10000, value = c & 0x07;
    } else {
        return 0;
    }
    if (i + length > text.size()) return 0;
    for (size_t k = 1; k < length; ++k) {
        auto next = static_cast<unsigned char>(text[i + k]);
        if (!IsContinuation(next)) return 0;
        value = value << 6 | (next & 0x3F);
    }
    // Refuses overlong forms, surrogates and values past the last code point. E2 82 AC gives
    // 0x20AC, above the three-byte minimum 0x800, and passes; C0 80 gives 0, below 0x80, and
    // fails.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
    return length;
}

}  // namespace

// In "a" followed by E2 82 AC, index 4 steps back over AC and 82 to 1.
size_t PreviousBoundary(std::string_view text, size_t index) {
    if (index > text.size()) index = text.size();
    if (index == 0) return 0;
    size_t i = index - 1;
    while (i > 0 && IsContinuation(static_cast<unsigned char>(text[i]))) --i;
    return i;
}

size_t NextBoundary(std::string_view text, size_t index) {
    if (index >= text.size()) return text.size();
    size_t i = index + 1;
    while (i < text.size() && IsContinuation(static_cast<unsigned char>(text[i]))) ++i;
    return i;
}

size_t CodePointCount(std::string_view text) {
    size_t count = 0;
    for (size_t i = 0; i < text.size(); i = NextBoundary(text, i)) ++count;
    return count;
}

// The result is a view into the caller's text and lives no longer than it.
std::string_view TakeCodePoints(std::string_view text, size_t count) {
    size_t i = 0;
    for (size_t taken = 0; taken < count && i < text.size(); ++taken) i = NextBoundary(text, i);
    return text.substr(0, i);
}

std::string Sanitize(std::string_view text) {
    std::string clean;
    for (size_t i = 0; i < text.size();) {
        size_t length = SequenceLength(text, i);
        if (length == 0) {
            // Skipping one byte, not a whole sequence, keeps what follows a broken lead: E2 41
            // still yields "A".
            ++i;
            continue;
        }
        auto c = static_cast<unsigned char>(text[i]);
        // Tab and newline are below 0x20, so they go too.
        if (length > 1 || (c >= 0x20 && c != 0x7F)) clean.append(text.substr(i, length));
        i += length;
    }
    return clean;
}

}  // namespace platform::utf8
