/*
 * Pins down editing of UTF-8 strings, where positions are byte offsets but steps and limits go by
 * whole code points. Stepping, cutting and cleaning share one sample string whose four characters
 * take one to four bytes.
 */
#include "platform/ui/Utf8Edit.h"

#include <gtest/gtest.h>

namespace platform::utf8 {
namespace {

// "a", "é" (2 bytes), "中" (3 bytes), "😀" (4 bytes).
const std::string kMixed = "a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80";

TEST(Utf8Edit, BoundariesStepOverWholeCodePoints) {
    EXPECT_EQ(CodePointCount(kMixed), 4u);
    // The characters start at bytes 0, 1, 3 and 6 and the string ends at 10, so a step forward
    // from 10 stays there.
    EXPECT_EQ(NextBoundary(kMixed, 0), 1u);
    EXPECT_EQ(NextBoundary(kMixed, 1), 3u);
    EXPECT_EQ(NextBoundary(kMixed, 3), 6u);
    EXPECT_EQ(NextBoundary(kMixed, 6), 10u);
    EXPECT_EQ(NextBoundary(kMixed, 10), 10u);
    EXPECT_EQ(PreviousBoundary(kMixed, 10), 6u);
    EXPECT_EQ(PreviousBoundary(kMixed, 6), 3u);
    EXPECT_EQ(PreviousBoundary(kMixed, 1), 0u);
    EXPECT_EQ(PreviousBoundary(kMixed, 0), 0u);
    // An offset past the end counts as the end, so 99 steps back like 10.
    EXPECT_EQ(PreviousBoundary(kMixed, 99), 6u);
}

TEST(Utf8Edit, TakeCodePointsNeverSplitsACharacter) {
    EXPECT_EQ(TakeCodePoints(kMixed, 0), "");
    EXPECT_EQ(TakeCodePoints(kMixed, 3), "a\xC3\xA9\xE4\xB8\xAD");
    EXPECT_EQ(TakeCodePoints(kMixed, 9), kMixed);
}

TEST(Utf8Edit, SanitizeDropsInvalidSequencesAndControls) {
    EXPECT_EQ(Sanitize(kMixed), kMixed);
    EXPECT_EQ(Sanitize("ab\ncd\t\x7F"), "abcd");
    EXPECT_EQ(Sanitize("x\xC3"), "x");          // truncated sequence
    EXPECT_EQ(Sanitize("\xC0\xAFok"), "ok");    // overlong encoding
    EXPECT_EQ(Sanitize("\xED\xA0\x80z"), "z");  // a UTF-16 surrogate
    EXPECT_EQ(Sanitize("\xFF\xFE"), "");
}

}  // namespace
}  // namespace platform::utf8
