// When the player's progress cannot be saved, the message banner says so and why, in the
// player's language, and says so again once a save moment gets through.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>

#include "DiskFaults.h"
#include "MenuRunFixture.h"
#include "json/JToken.h"
#include "platform/engine/Engine.h"
#include "platform/store/PlayerDatabase.h"
#include "platform/ui/Text.h"
#include "widgets/CommonTip.h"

namespace {

struct Speaker {
    const char* folder;  // of the text tables
    const char* language;
    const char* lang;
};

void PrintTo(const Speaker& speaker, std::ostream* out) {
    *out << speaker.folder;
}

// A text as the shipped table of the language holds it, read past the game's own lookup.
std::string ShippedText(const std::string& folder, const std::string& key) {
    std::ifstream in(std::filesystem::path(NONOGRAM_TEST_ASSETS) / folder / "ScriptText.json");
    const std::string table(std::istreambuf_iterator<char>(in), {});
    const json::JToken texts = json::JToken::Parse(table);
    return texts[key].AsString();
}

std::string Banner() {
    widgets::CommonTip* tip = widgets::CommonTip::Ins();
    return tip != nullptr && tip->Content ? tip->Content->GetText() : "(no banner)";
}

class SaveProblemBanner : public e2e::MenuRun, public ::testing::WithParamInterface<Speaker> {};

TEST_P(SaveProblemBanner, SaysInThePlayersLanguageWhyProgressCannotBeSavedAndWhenItIsAgain) {
    const Speaker& speaker = GetParam();
    SetDeviceLocale(speaker.language, speaker.lang);
    pixelWidth_ = 540;  // screenshots to look at
    std::filesystem::create_directories(dataDir_);
    platform::testing::DiskFaults disk(dataDir_.string());
    disk.FillTheDisk(true);
    Run();
    ASSERT_EQ(engine_->Database().Problem(), platform::SaveProblem::DiskFull);
    ASSERT_GT(disk.RefusedWrites(), 0);
    const std::string full = ShippedText(speaker.folder, "SAVE_PROBLEM_DISK_FULL");
    EXPECT_EQ(Banner(), full);
    ASSERT_TRUE(Script("wait 0.4\nscreenshot " +
                       ScreenshotPath(std::string("cannot-save-") + speaker.folder) + "\n"));
    EXPECT_NE(full, ShippedText(speaker.folder == std::string("en") ? "zh" : "en",
                                "SAVE_PROBLEM_DISK_FULL"));

    disk.FillTheDisk(false);
    ASSERT_TRUE(engine_->Database().SetString("save moment", "1"));
    engine_->RunFrame();
    EXPECT_EQ(engine_->Database().Problem(), platform::SaveProblem::None);
    EXPECT_EQ(Banner(), ShippedText(speaker.folder, "SAVE_PROBLEM_GONE"));
    engine_.reset();  // its store's files go through the faulty disk
}

INSTANTIATE_TEST_SUITE_P(Languages, SaveProblemBanner,
                         ::testing::Values(Speaker{"en", "en", "en_US.UTF-8"},
                                           Speaker{"zh", "zh_CN", "zh_CN.UTF-8"},
                                           Speaker{"zht", "zh_TW", "zh_TW.UTF-8"}),
                         [](const auto& info) { return std::string(info.param.folder); });

}  // namespace
