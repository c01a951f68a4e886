// Where text may wrap: Latin after spaces (and after a hyphen inside a word), CJK between any
// two characters, never before closing punctuation nor after opening punctuation. Pure
// functions, independent of fonts: the layout measures, these decide.
#pragma once

#include <vector>

namespace platform {

bool IsCjk(char32_t c);                 // ideographs, kana, hangul, CJK and full-width punctuation
bool IsClosingPunctuation(char32_t c);  // may not start a line
bool IsOpeningPunctuation(char32_t c);  // may not end a line
bool IsBreakableSpace(char32_t c);

// True when a line may break between `before` and `after`.
bool MayBreakBetween(char32_t before, char32_t after);

struct LineSpan {
    int begin = 0, end = 0;  // [begin, end) into the characters; end excludes the '\n'
    float width = 0;         // without trailing spaces
};

// Greedy wrapping of characters with the given advances into lines no wider than maxWidth
// (maxWidth <= 0 or wrap false: only '\n' breaks). A word wider than the line is cut where it
// overflows.
std::vector<LineSpan> BreakLines(const std::vector<char32_t>& chars,
                                 const std::vector<float>& advances, float maxWidth, bool wrap);

}  // namespace platform
