/*
 * Cuts a run of characters into lines from their advances. BreakLines walks the text once, asks
 * MayBreakBetween about neighbouring characters and remembers the latest allowed break, which
 * becomes the cut when the next character would overflow. The character tests beneath it are
 * lookups in fixed sets and code point ranges, and nothing is kept between calls.
 */
#include "platform/render/LineBreaking.h"

#include <algorithm>
#include <string_view>

namespace platform {
namespace {

constexpr std::u32string_view kClosing =
    U",.;:!?)]}%'"
    U"\"\u00BB\u2019\u201D\u2026\u2025\u3001\u3002\u3009\u300B\u300D\u300F\u3011\u3015\u3017\u3019"
    U"\u301B\u301E\u301F\u3005\u303B\u309D\u309E\u30FB\u30FC\u30FD\u30FE\uFF01\uFF05\uFF09\uFF0C"
    U"\uFF0E\uFF1A"
    U"\uFF1B\uFF1F\uFF3D\uFF5D\uFF5E\uFF60\uFF61\uFF63\uFF64\u3041\u3043\u3045\u3047\u3049\u3063"
    U"\u3083\u3085"
    U"\u3087\u308E\u30A1\u30A3\u30A5\u30A7\u30A9\u30C3\u30E3\u30E5\u30E7\u30EE\u30F5\u30F6";
constexpr std::u32string_view kOpening =
    U"([{"
    U"\u00AB\u2018\u201C\u3008\u300A\u300C\u300E\u3010\u3014\u3016\u3018\u301A\u301D\uFF08\uFF3B"
    U"\uFF5B"
    U"\uFF5F\uFF62\uFF04\uFFE5\uFFE1";

bool In(std::u32string_view set, char32_t c) {
    return set.find(c) != std::u32string_view::npos;
}

bool IsWordCharacter(char32_t c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
           (c >= 0xC0 && c < 0x2000);
}

}  // namespace

bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) ||  // radicals, CJK punctuation, kana, ideographs
           (c >= 0xAC00 && c <= 0xD7AF) ||  // hangul
           (c >= 0xF900 && c <= 0xFAFF) ||  // compatibility ideographs
           (c >= 0xFE30 && c <= 0xFE4F) ||  // vertical forms
           (c >= 0xFF00 && c <= 0xFFEF) ||  // full-width forms
           (c >= 0x20000 && c <= 0x3FFFF);  // supplementary ideographs
}

bool IsClosingPunctuation(char32_t c) {
    return In(kClosing, c);
}
bool IsOpeningPunctuation(char32_t c) {
    return In(kOpening, c);
}
bool IsBreakableSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000;
}

bool MayBreakBetween(char32_t before, char32_t after) {
    // The prohibitions come first so they win over the permissions below: a space followed by ")"
    // gives no break. Refusing a break before a space puts the break after the last space of a
    // run.
    if (IsBreakableSpace(after) || IsClosingPunctuation(after) || IsOpeningPunctuation(before)) {
        return false;
    }
    if (IsBreakableSpace(before)) {
        return true;
    }
    if (before == '-' && IsWordCharacter(after)) {
        return true;
    }
    return IsCjk(before) || IsCjk(after);
}

// `advances` must hold at least one entry per character, as it is indexed alongside `chars`
// without a check.
std::vector<LineSpan> BreakLines(const std::vector<char32_t>& chars,
                                 const std::vector<float>& advances, float maxWidth, bool wrap) {
    std::vector<LineSpan> lines;
    const int count = static_cast<int>(chars.size());
    wrap = wrap && maxWidth > 0;
    // A little slack so text measured at exactly the box width does not wrap from rounding.
    const float limit = maxWidth + 0.01f;
    // Only the measured width drops trailing spaces; the span pushed with it still covers them.
    auto widthOf = [&](int begin, int end) {
        while (end > begin && IsBreakableSpace(chars[end - 1])) {
            --end;
        }
        float w = 0;
        for (int i = begin; i < end; ++i) {
            w += advances[i];
        }
        return w;
    };
    int start = 0, lastBreak = -1;
    float width = 0;
    for (int i = 0; i < count; ++i) {
        if (chars[i] == '\n') {
            lines.push_back({start, i, widthOf(start, i)});
            start = i + 1;
            lastBreak = -1;
            width = 0;
            continue;
        }
        if (i > start && MayBreakBetween(chars[i - 1], chars[i])) {
            lastBreak = i;
        }
        // A space never starts a new line but hangs past the edge, and i > start leaves at least
        // one character on each wrapped line.
        if (wrap && i > start && !IsBreakableSpace(chars[i]) && width + advances[i] > limit) {
            // With "ab cd", advances of 10 and maxWidth 40, "d" would reach 50, so the cut is at
            // 3: the span is [0, 3) with width 20, and "c" carries over with width 10.
            int cut = lastBreak > start ? lastBreak : i;
            lines.push_back({start, cut, widthOf(start, cut)});
            start = cut;
            lastBreak = -1;
            width = 0;
            for (int k = start; k < i; ++k) {
                width += advances[k];
                if (k > start && MayBreakBetween(chars[k - 1], chars[k])) {
                    lastBreak = k;
                }
            }
            if (i > start && MayBreakBetween(chars[i - 1], chars[i])) {
                lastBreak = i;
            }
        }
        width += advances[i];
    }
    // Runs even with nothing left, so empty text gives one empty line and a final '\n' adds one.
    lines.push_back({start, count, widthOf(start, count)});
    return lines;
}

}  // namespace platform
