#include <gtest/gtest.h>

#include "platform/render/RasterTarget.h"

using platform::raster::Texture;

// Each smaller texel is the rounded mean of the 2 x 2 under it, channel by channel, with no
// carry between channels; odd sizes drop the last column or row, one-texel sides repeat.
TEST(TextureLevels, SmallerLevelsAverageEachChannelOnItsOwn) {
    Texture t;
    t.width = 3;
    t.height = 2;
    t.texels = {0xFFFFFFFFu, 0xFF000001u, 0x12345678u, 0x01FF0002u, 0x00FF0101u, 0x9ABCDEF0u};
    const Texture& half = t.Level(1);
    ASSERT_EQ(half.width, 1);
    ASSERT_EQ(half.height, 1);
    // a: (255+255+1+0+2)/4 = 128.25 -> 128; r: (255+0+255+255+2)/4 -> 191;
    // g: (255+0+0+1+2)/4 -> 64; b: (255+1+2+1+2)/4 -> 65.
    EXPECT_EQ(half.texels[0], 0x80BF4041u);

    Texture column;
    column.width = 1;
    column.height = 4;
    column.texels = {0x00000003u, 0x00000004u, 0xFF00FF00u, 0x01000100u};
    const Texture& narrow = column.Level(1);
    ASSERT_EQ(narrow.width, 1);
    ASSERT_EQ(narrow.height, 2);
    EXPECT_EQ(narrow.texels[0], 0x00000004u);       // (3+3+4+4+2)/4
    EXPECT_EQ(narrow.texels[1], 0x80008000u);       // (255+255+1+1+2)/4 = 128 in a and g
    EXPECT_EQ(&column.Level(5), &column.Level(2));  // stops at one texel
}
