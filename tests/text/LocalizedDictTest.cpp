// Loading the text tables and looking texts up: placeholders, line breaks, missing keys and
// tables, and a key that two tables define.
#include <gtest/gtest.h>

#include "LocalizationTestSupport.h"
#include "platform/engine/Log.h"
#include "text/LString.h"
#include "text/Localization.h"
#include "text/LocalizedDict.h"
#include "text/LocalizedUtil.h"

namespace text {
namespace {

// Follows a text from its table file to the caller: the LString loaders read the current
// language's JSON tables into the shared LocalizedDict, and LocalizedUtil looks keys up there and
// fills in arguments. SetUp writes a small set of English tables and starts an engine on them but
// loads none, so each test chooses what is loaded and when. The dictionary outlives a test and is
// therefore emptied before and after.
class LocalizedDictTest : public ::testing::Test {
  protected:
    void SetUp() override {
        assets_.Write("en/TarnText.json", R"({"GAME_NAME": "Nonogram"})");
        assets_.Write("en/ScriptText.json",
                      R"({"UI_Get_Coins": "+{0} coins!", "Two": "first$$$second",)"
                      R"( "Shared": "from ScriptText", "Empty": "", "Number": 15,)"
                      R"( "Date": "{1}/{0}", "Huge": "{99999999999999999999} left"})");
        // Repeats the key "Shared" with another text, so that a lookup shows which table won.
        assets_.Write("en/UIPrefabText.json", R"({"Shared": "from UIPrefabText"})");
        engine_ = testing::MakeEngine(assets_.Root());
        capture_.SetEcho(false);
        testing::ResetLocalization();
        // Must follow the reset, which sets unkonwn and so leaves no language folder to load from.
        Localization::Init(LanguageEnum::en);
    }
    void TearDown() override { testing::ResetLocalization(); }

    testing::TempAssets assets_;
    std::unique_ptr<platform::Engine> engine_;
    platform::LogCapture capture_;
};

TEST_F(LocalizedDictTest, PlaceholdersStayForTheCallerOrAreFilledWithItsArguments) {
    LString::LoadTables();
    EXPECT_EQ(LocalizedUtil::T(LString::UI_Get_Coins), "+{0} coins!");
    EXPECT_EQ(LocalizedUtil::T(LString::UI_Get_Coins, {"50"}), "+50 coins!");
    // Arguments are picked by number, not by place: in "{1}/{0}" the second value, 24, comes
    // first.
    EXPECT_EQ(LocalizedUtil::ToLocalized("Date", {"3", "24"}), "24/3");
    EXPECT_EQ(LocalizedUtil::T("Date", {"3"}), "{1}/3");  // a value not given stays a mark
    // The number is too large for 64 bits, so the mark has to stay as it is instead of breaking
    // the lookup.
    EXPECT_EQ(LocalizedUtil::T("Huge", {"1"}), "{99999999999999999999} left");
    // A value that is not text reads as its plain text.
    EXPECT_EQ(LocalizedUtil::T("Number"), "15");
}

TEST_F(LocalizedDictTest, StoredLineBreaksComeBackAsCarriageReturnLineFeed) {
    LString::LoadTables();
    EXPECT_EQ(LocalizedUtil::T("Two"), "first\r\nsecond");
    // "\r\n" counts as one break, as do a lone "\r" and a lone "\n"; taken byte by byte, the pair
    // would give two marks.
    EXPECT_EQ(LocalizedUtil::ReplaceNewLine("a\r\nb\rc\nd"), "a$$$b$$$c$$$d");
    // Only "\r\n" survives the round trip unchanged, since a mark comes back as "\r\n" whatever
    // break it was made from.
    EXPECT_EQ(LocalizedUtil::RecoverNewLine(LocalizedUtil::ReplaceNewLine("a\r\nb")), "a\r\nb");
}

TEST_F(LocalizedDictTest, AMissingOrEmptyTextGivesTheKeyAndIsLogged) {
    LString::LoadTables();
    capture_.Clear();
    EXPECT_EQ(LocalizedUtil::T("NoSuchKey"), "NoSuchKey");
    EXPECT_TRUE(capture_.Contains("没有找到相应的本地化字符串:NoSuchKey"));
    // The same line says it in English too.
    EXPECT_TRUE(
        capture_.Contains("no text for the key NoSuchKey in the current language's tables"));
    // An empty text counts as missing, and the argument has no effect on the key given back.
    EXPECT_EQ(LocalizedUtil::T("Empty", {"x"}), "Empty");
    EXPECT_TRUE(capture_.Contains("没有找到相应的本地化字符串:Empty"));
}

TEST_F(LocalizedDictTest, LookupsBeforeTheTablesAreLoadedGiveTheKey) {
    EXPECT_EQ(LocalizedUtil::T(LString::GAME_NAME), "GAME_NAME");
    LString::LoadTables();
    EXPECT_EQ(LocalizedUtil::T(LString::GAME_NAME), "Nonogram");
    // The text is gone at once, so T must look into the dictionary on each call.
    LocalizedDict::Ins().UnLoad();
    EXPECT_EQ(LocalizedUtil::T(LString::GAME_NAME), "GAME_NAME");
}

TEST_F(LocalizedDictTest, AKeyOfTwoTablesTakesTheLaterTableAndIsLogged) {
    LString::Load_ScriptText();
    LString::Load_UIPrefabText();
    EXPECT_EQ(LocalizedUtil::T("Shared"), "from UIPrefabText");
    EXPECT_TRUE(capture_.Contains("发现重复的keyShared,将替换该key对应的值"));
}

TEST_F(LocalizedDictTest, AMissingTableIsLoggedAndTheOthersStayInUse) {
    LString::LoadTables();  // en has no PictureText here
    EXPECT_TRUE(capture_.Contains("没有找到当前语言对应的资源en/PictureText"));
    EXPECT_TRUE(capture_.Contains("the current language has no text table en/PictureText"));
    EXPECT_EQ(LocalizedUtil::T(LString::GAME_NAME), "Nonogram");

    // Another language reads its own folder only: zht has no tables at all.
    LocalizedDict::Ins().UnLoad();
    Localization::Init(LanguageEnum::zht);
    capture_.Clear();
    LString::LoadTables();
    EXPECT_TRUE(capture_.Contains("没有找到当前语言对应的资源zht/TarnText"));
    // Without the UnLoad above, the English texts would still be here.
    EXPECT_TRUE(LocalizedDict::Ins().Dict().empty());
}

TEST_F(LocalizedDictTest, ATableThatIsNotAnObjectIsLoggedAndChangesNothing) {
    LString::Load_TarnText();
    // A copy, so that a change made by LoadText cannot show up on both sides of the comparison.
    const std::map<std::string, std::string, std::less<>> before = LocalizedDict::Ins().Dict();
    // An array, an object cut short and a bare string: text that does not parse and valid JSON of
    // the wrong kind must both leave the dictionary alone.
    for (const char* text : {"[1, 2]", "{\"a\": ", "\"text\""}) {
        capture_.Clear();
        LocalizedDict::Ins().LoadText(text, "bad table");
        EXPECT_TRUE(capture_.Contains("text table bad table")) << text;
        EXPECT_EQ(LocalizedDict::Ins().Dict(), before) << text;
    }
}

}  // namespace
}  // namespace text
