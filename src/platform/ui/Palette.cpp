/*
 * Turns the colour text of templates into colours, either by looking up a role in a fixed table or
 * by reading hex digits. Anything else yields no value, leaving the fallback to the caller.
 */
#include "platform/ui/Palette.h"

#include <array>
#include <cstdint>
#include <utility>

namespace platform::palette {

namespace {

struct NamedRole {
    std::string_view name;
    const Color* color;
};

// The size is part of the type, so a new role also means raising 18. Lookup is by exact,
// case-sensitive name.
const std::array<NamedRole, 18>& Roles() {
    static const std::array<NamedRole, 18> roles{{
        {"background", &kBackground},
        {"surface", &kSurface},
        {"ink", &kInk},
        {"ink-muted", &kInkMuted},
        {"accent", &kAccent},
        {"accent-soft", &kAccentSoft},
        {"success", &kSuccess},
        {"warning", &kWarning},
        {"danger", &kDanger},
        {"grid-line", &kGridLine},
        {"grid-line-major", &kGridLineMajor},
        {"on-accent", &kOnAccent},
        {"accent-pressed", &kAccentPressed},
        {"surface-sunken", &kSurfaceSunken},
        {"disabled", &kDisabled},
        {"dimmer", &kDimmer},
        {"shadow", &kShadow},
        {"clue-grey", &kClueGrey},
    }};
    return roles;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<Color> ColorByRole(std::string_view role) {
    for (const auto& entry : Roles()) {
        if (entry.name == role) return *entry.color;
    }
    return std::nullopt;
}

std::optional<Color> ParseColor(std::string_view text) {
    if (text.empty()) return std::nullopt;
    if (text.front() != '#') return ColorByRole(text);
    std::string_view digits = text.substr(1);
    // Eight digits at most, so the value built below fits 32 bits exactly.
    if (digits.size() != 6 && digits.size() != 8) return std::nullopt;
    uint32_t value = 0;
    for (char c : digits) {
        int digit = HexDigit(c);
        if (digit < 0) return std::nullopt;
        value = value << 4 | static_cast<uint32_t>(digit);
    }
    if (digits.size() == 6) return Color::FromHex(value);
    // The last two digits are alpha: "#1E2A4480" splits into colour 1E2A44 and 0x80, which is 128
    // / 255, about 0.5.
    return Color::FromHex(value >> 8, static_cast<float>(value & 0xFF) / 255.0f);
}

}  // namespace platform::palette
