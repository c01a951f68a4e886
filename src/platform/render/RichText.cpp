/*
 * Turns UTF-8 text into styled code points in one forward pass. At a '<' ParseRichText offers the
 * text up to '>' to ApplyTag, which changes the open styles held in Styles; otherwise DecodeUtf8
 * takes one code point, which is emitted with the styles now on top. The colour and size stacks
 * start with the base style and keep that entry, so their tops can be read unchecked.
 */
#include "platform/render/RichText.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace platform {
namespace {

struct NamedColor {
    std::string_view name;
    uint32_t rgb;
};

constexpr NamedColor kNamedColors[] = {
    {"aqua", 0x00FFFF},    {"black", 0x000000},    {"blue", 0x0000FF},      {"brown", 0xA52A2A},
    {"cyan", 0x00FFFF},    {"darkblue", 0x0000A0}, {"fuchsia", 0xFF00FF},   {"green", 0x008000},
    {"grey", 0x808080},    {"gray", 0x808080},     {"lightblue", 0xADD8E6}, {"lime", 0x00FF00},
    {"magenta", 0xFF00FF}, {"maroon", 0x800000},   {"navy", 0x000080},      {"olive", 0x808000},
    {"orange", 0xFFA500},  {"purple", 0x800080},   {"red", 0xFF0000},       {"silver", 0xC0C0C0},
    {"teal", 0x008080},    {"white", 0xFFFFFF},    {"yellow", 0xFFFF00},
};

std::string Lower(std::string_view s) {
    std::string out(s);
    // The lambda takes unsigned char because tolower is undefined for negative values, which UTF-8
    // bytes above 0x7F are where char is signed.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return out;
}

std::string_view Unquoted(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
        return v.substr(1, v.size() - 2);
    }
    return v;
}

struct Styles {
    std::vector<Color> colors;
    std::vector<float> sizes;
    // A count is enough, as bold has no value to restore. A bold base style counts as level one,
    // so closing an inner b tag falls back to it.
    int boldDepth = 0;
};

// Applies the tag `tag` (the text between < and >); false when it is no tag of ours.
bool ApplyTag(std::string_view tag, Styles& s) {
    std::string t = Lower(tag);
    if (t == "b") {
        ++s.boldDepth;
        return true;
    }
    if (t == "/b") {
        s.boldDepth = std::max(0, s.boldDepth - 1);
        return true;
    }
    if (t == "/color") {
        if (s.colors.size() > 1) {
            s.colors.pop_back();
        }
        return true;
    }
    if (t == "/size") {
        if (s.sizes.size() > 1) {
            s.sizes.pop_back();
        }
        return true;
    }
    if (t.rfind("color=", 0) == 0) {
        std::optional<Color> c = ParseColor(Unquoted(tag.substr(6)));
        if (!c) {
            return false;
        }
        s.colors.push_back(*c);
        return true;
    }
    if (t.rfind("size=", 0) == 0) {
        std::string_view v = Unquoted(std::string_view(t).substr(5));
        float size = 0;
        auto [end, error] = std::from_chars(v.data(), v.data() + v.size(), size);
        // The number must use up the whole value, so 12px fails. from_chars also accepts nan and
        // inf: the negated comparison rejects nan, the upper limit inf.
        if (error != std::errc() || end != v.data() + v.size() || !(size > 0) || size > 2000) {
            return false;
        }
        s.sizes.push_back(size);
        return true;
    }
    return false;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

}  // namespace

// pos must be below text.size(): the first byte is read unchecked. Each call advances pos, which
// is what ends the loop in ParseRichText.
char32_t DecodeUtf8(std::string_view text, size_t& pos) {
    auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char b0 = byte(pos);
    int length = b0 < 0x80           ? 1
                 : (b0 >> 5) == 0x6  ? 2
                 : (b0 >> 4) == 0xE  ? 3
                 : (b0 >> 3) == 0x1E ? 4
                                     : 0;
    if (length == 0 || pos + length > text.size()) {
        ++pos;
        return 0xFFFD;
    }
    // The mask keeps the lead byte's payload bits. For C3 A9 the length is 2 and the mask 0x1F, so
    // 3 shifted left by 6, with 0x29 added, gives U+00E9.
    char32_t cp = length == 1 ? b0 : b0 & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        unsigned char b = byte(pos + i);
        if ((b & 0xC0) != 0x80) {
            // Only the lead byte is consumed, so the byte that broke the sequence is decoded
            // afresh; a '<' there can still open a tag.
            ++pos;
            return 0xFFFD;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    // Smallest code point allowed for each length, indexed by length: C0 80 decodes to 0, below
    // 0x80, and is rejected.
    static constexpr char32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMinimum[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;  // overlong forms and surrogates are invalid
        return 0xFFFD;
    }
    pos += length;
    return cp;
}

std::optional<Color> ParseColor(std::string_view text) {
    if (!text.empty() && text[0] == '#') {
        std::string_view hex = text.substr(1);
        if (hex.size() != 6 && hex.size() != 8) {
            return std::nullopt;
        }
        uint32_t v = 0;
        for (char c : hex) {
            int d = HexDigit(c);
            if (d < 0) {
                return std::nullopt;
            }
            v = (v << 4) | static_cast<uint32_t>(d);
        }
        if (hex.size() == 6) {
            return Color::FromHex(v);
        }
        // The last two digits are alpha: #FF000080 gives colour 0xFF0000 and alpha 128 / 255,
        // about 0.5.
        return Color::FromHex(v >> 8, (v & 0xFF) / 255.0f);
    }
    std::string name = Lower(text);
    for (const NamedColor& n : kNamedColors) {
        if (n.name == name) {
            return Color::FromHex(n.rgb);
        }
    }
    return std::nullopt;
}

std::vector<StyledChar> ParseRichText(std::string_view utf8, const RunStyle& base, bool markup) {
    std::vector<StyledChar> out;
    out.reserve(utf8.size());
    Styles s{{base.color}, {base.size}, base.bold ? 1 : 0};
    size_t pos = 0;
    while (pos < utf8.size()) {
        if (markup && utf8[pos] == '<') {
            // Another '<' before the next '>' makes this one plain text: in "a < b <b>" the first
            // is shown and the second opens a tag. A rejected tag leaves the styles unchanged, and
            // its '<' is decoded below.
            size_t close = utf8.find('>', pos + 1);
            size_t nextOpen = utf8.find('<', pos + 1);
            if (close != std::string_view::npos &&
                (nextOpen == std::string_view::npos || close < nextOpen) &&
                ApplyTag(utf8.substr(pos + 1, close - pos - 1), s)) {
                pos = close + 1;
                continue;
            }
        }
        char32_t cp = DecodeUtf8(utf8, pos);
        if (cp == '\r') {
            continue;  // CR LF line ends count once
        }
        out.push_back({cp, s.colors.back(), s.boldDepth > 0, s.sizes.back()});
    }
    return out;
}

}  // namespace platform
