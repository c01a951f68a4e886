// Editing text as UTF-8 by whole code points: an input field's caret moves, deletes and counts
// characters, never bytes, so CJK and accented letters stay intact.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform::utf8 {

// Byte index of the code point before / after `index` (clamped to the text).
size_t PreviousBoundary(std::string_view text, size_t index);
size_t NextBoundary(std::string_view text, size_t index);
size_t CodePointCount(std::string_view text);
// The longest prefix of `text` with at most `count` code points.
std::string_view TakeCodePoints(std::string_view text, size_t count);
// Input from outside with invalid sequences and control characters dropped.
std::string Sanitize(std::string_view text);

}  // namespace platform::utf8
