/*
 * Parses colours given as role names or as hex with six or eight digits, and expects no value for
 * malformed or misspelt input.
 */
#include "platform/ui/Palette.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(Palette, RolesByNameAndLiteralColours) {
    EXPECT_EQ(palette::ParseColor("accent"), palette::kAccent);
    EXPECT_EQ(palette::ParseColor("ink-muted"), palette::kInkMuted);
    EXPECT_EQ(palette::ParseColor("grid-line-major"), Color::FromHex(0x9AA5B8));
    EXPECT_EQ(palette::ParseColor("#3D7BF7"), Color::FromHex(0x3D7BF7));
    // The last two digits are the alpha: hex 80 is 128 of 255.
    EXPECT_EQ(palette::ParseColor("#1e2a4480"), Color::FromHex(0x1E2A44, 128 / 255.0f));
    for (const char* bad : {"", "#12345", "#GG0000", "accent ", "Accent", "#1234567"}) {
        EXPECT_FALSE(palette::ParseColor(bad).has_value()) << bad;
    }
}

}  // namespace
}  // namespace platform
