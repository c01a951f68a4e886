// The tuning file: values by key name; a broken file or a missing key keeps what was there.
#include <gtest/gtest.h>

#include <string>

#include "../foundation/TestEngine.h"
#include "menus/mainmenu/MiscConfig.h"
#include "platform/engine/Log.h"

namespace {

using menus::MiscConfig;

TEST(MiscConfigTest, ReadsEachValueByItsKeyAndKeepsTheRestOnBadInput) {
    // The values belong to an engine.
    const auto engine = foundation::testing::MakeEngine();
    platform::LogCapture capture;
    capture.SetEcho(false);
    MiscConfig::LoadFromText(
        R"([{"Key":"MaxSavingPot","Value":1500},{"Key":"MinSavingPot","Value":150},)"
        R"({"Key":"MaxAdCountNormal","Value":1},{"Key":"MaxAdCount2","Value":2},)"
        R"({"Key":"MaxAdCount3","Value":4},{"Key":"MaxAdCount5","Value":8}])");
    EXPECT_EQ(MiscConfig::MaxSavingPot(), 1500);
    EXPECT_EQ(MiscConfig::MinSavingPot(), 150);
    EXPECT_EQ(MiscConfig::MaxAdCountNormal(), 1);
    EXPECT_EQ(MiscConfig::MaxAdCount2(), 2);
    EXPECT_EQ(MiscConfig::MaxAdCount3(), 4);
    EXPECT_EQ(MiscConfig::MaxAdCount5(), 8);
    EXPECT_TRUE(capture.Lines().empty());

    MiscConfig::LoadFromText(R"([{"Key":"MaxSavingPot","Value":900}])");
    EXPECT_EQ(MiscConfig::MaxSavingPot(), 900);
    EXPECT_EQ(MiscConfig::MinSavingPot(), 150);
    EXPECT_TRUE(capture.Contains("MiscConfig: missing key MinSavingPot"));

    for (const char* broken : {"", "{\"Key\":1}", "[{\"Key\":\"MaxSavingPot\",\"Value\":", "[1]"}) {
        capture.Clear();
        MiscConfig::LoadFromText(broken);
        EXPECT_EQ(MiscConfig::MaxSavingPot(), 900) << broken;
        EXPECT_TRUE(capture.Contains("MiscConfig: malformed file")) << broken;
    }

    // A value no int holds (found by fuzzing) keeps the earlier value, said once.
    for (const char* huge : {"1e300", "-1e300", "2147483648"}) {
        capture.Clear();
        MiscConfig::LoadFromText(std::string(R"([{"Key":"MaxSavingPot","Value":)") + huge + "}]");
        EXPECT_EQ(MiscConfig::MaxSavingPot(), 900) << huge;
        EXPECT_TRUE(capture.Contains("MiscConfig: MaxSavingPot is out of range")) << huge;
        EXPECT_FALSE(capture.Contains("missing key MaxSavingPot")) << huge;
    }
}

}  // namespace
