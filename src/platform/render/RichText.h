// Rich-text markup of Text widgets, as plain data: UTF-8 in, one styled code point per
// character out. Tags: <color=#RRGGBB>, <color=#RRGGBBAA>, <color=name> ... </color>,
// <b> ... </b>, <size=N> ... </size> (N in canvas units). Anything else that looks like a tag is
// shown as written; unclosed tags run to the end.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/DrawList.h"

namespace platform {

struct StyledChar {
    char32_t codePoint = 0;
    Color color;
    bool bold = false;
    float size = 0;
};

struct RunStyle {
    Color color;
    bool bold = false;
    float size = 0;
};

// Invalid UTF-8 bytes become U+FFFD, one per byte.
std::vector<StyledChar> ParseRichText(std::string_view utf8, const RunStyle& base, bool markup);

// "#RRGGBB", "#RRGGBBAA" or a colour name (white, black, red, green, blue, yellow, orange,
// grey/gray, ...), case-insensitive.
std::optional<Color> ParseColor(std::string_view text);

// Decodes one code point at `pos`, advancing it; invalid input yields U+FFFD and one byte.
char32_t DecodeUtf8(std::string_view text, size_t& pos);

}  // namespace platform
