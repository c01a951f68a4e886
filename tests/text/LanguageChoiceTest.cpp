// Which language a run starts in: the stored choice "lang", the packaged "language.txt", the
// user's locale variables; and what setting a language changes (folder, culture, listeners).
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "LocalizationTestSupport.h"
#include "foundation/prefs/EncryptedPrefs.h"
#include "platform/engine/Log.h"
#include "text/CultureInfo.h"
#include "text/DeviceLanguage.h"
#include "text/Localization.h"

namespace text {
namespace {

using std::nullopt;

// Pins how a run picks its language and what changes once one is set. Each fixture test gets its
// own assets folder, an engine with an in-memory store on that folder and a silent log capture.
// The tests plant language.txt, the "lang" preference or the locale variables, then compare what
// Localization answers and logs. Localization's state is shared by the whole program, so it is
// reset before and after each of these tests.
class LanguageChoiceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine_ = testing::MakeEngine(assets_.Root());
        capture_.SetEcho(false);
        testing::ResetLocalization();
    }
    // Runs while engine_ and assets_ still exist, since the members are destroyed only after
    // TearDown.
    void TearDown() override { testing::ResetLocalization(); }

    // Declared first and so destroyed last: the folder stays on disk until the engine that was
    // started on it is gone.
    testing::TempAssets assets_;
    std::unique_ptr<platform::Engine> engine_;
    platform::LogCapture capture_;
};

// One set of locale variables with the three answers expected from it: the device's language name,
// the LanguageEnum that SystemLang makes of it, and the one StartupLanguage picks. nullopt leaves
// a variable unset, while "" sets it to an empty text, which must be passed over as well.
struct LocaleCase {
    std::optional<std::string> language, lcAll, lcMessages, lang;
    const char* device;
    LanguageEnum system;
    LanguageEnum startup;
};

TEST_F(LanguageChoiceTest, TheDeviceLanguageIsTheFirstLocaleVariableThatNamesOne) {
    const LocaleCase cases[] = {
        {nullopt, nullopt, nullopt, "zh_TW.UTF-8", "ChineseTraditional", LanguageEnum::zht,
         LanguageEnum::zht},
        {nullopt, nullopt, nullopt, "zh_HK.UTF-8", "ChineseTraditional", LanguageEnum::zht,
         LanguageEnum::zht},
        {nullopt, nullopt, nullopt, "zh_CN.UTF-8", "ChineseSimplified", LanguageEnum::zh,
         LanguageEnum::zh},
        {nullopt, nullopt, nullopt, "zh", "Chinese", LanguageEnum::zh, LanguageEnum::zh},
        {"zh-Hant-TW", nullopt, nullopt, nullopt, "ChineseTraditional", LanguageEnum::zht,
         LanguageEnum::zht},
        // LANGUAGE lists several; the first counts, and it outranks every other variable.
        {"en_GB:zh_CN", "zh_CN.UTF-8", "zh_CN.UTF-8", "zh_CN.UTF-8", "English", LanguageEnum::en,
         LanguageEnum::en},
        {nullopt, "zh_TW.UTF-8", "en_US.UTF-8", "fr_FR.UTF-8", "ChineseTraditional",
         LanguageEnum::zht, LanguageEnum::zht},
        {"", nullopt, "zh_TW.UTF-8", "en_US.UTF-8", "ChineseTraditional", LanguageEnum::zht,
         LanguageEnum::zht},
        // The C locale names no language, so the next variable speaks.
        {nullopt, "C", nullopt, "zh_CN.UTF-8", "ChineseSimplified", LanguageEnum::zh,
         LanguageEnum::zh},
        // Languages without texts of their own start in English.
        {nullopt, nullopt, nullopt, "de_DE.UTF-8@euro", "German", LanguageEnum::de,
         LanguageEnum::en},
        {nullopt, nullopt, nullopt, "hu_HU.UTF-8", "Hungarian", LanguageEnum::unkonwn,
         LanguageEnum::en},
        {nullopt, nullopt, nullopt, nullopt, "Unknown", LanguageEnum::unkonwn, LanguageEnum::en},
        {nullopt, nullopt, nullopt, "POSIX", "Unknown", LanguageEnum::unkonwn, LanguageEnum::en},
    };
    for (const LocaleCase& c : cases) {
        // Lives for one turn of the loop, so the old values are back before the next case saves
        // and replaces them.
        testing::LocaleEnvironment environment(c.language, c.lcAll, c.lcMessages, c.lang);
        const std::string where = c.lang.value_or("-") + " / " + c.language.value_or("-");
        EXPECT_EQ(DeviceLanguageName(), c.device) << where;
        // Several cases expect the same line (zh_TW and zh_HK, for example), so a line left from
        // an earlier case would satisfy the check below.
        capture_.Clear();
        EXPECT_EQ(Localization::SystemLang(), c.system) << where;
        EXPECT_TRUE(capture_.Contains(std::string("没有找到StreamingAsset中的语言,使用系统语言:") +
                                      c.device + " => " + LanguageName(c.system)))
            << where;
        // Nothing is stored and no language.txt exists here, so the device alone decides.
        // SystemLang still reports de for de_DE, but the start falls back to en.
        EXPECT_EQ(Localization::StartupLanguage(), c.startup) << where;
    }
}

TEST_F(LanguageChoiceTest, APackagedLanguageFileOutranksTheDevice) {
    testing::LocaleEnvironment environment(nullopt, nullopt, nullopt, "zh_CN.UTF-8");
    // The line end must not become part of the name: the log line expected below has "zht"
    // directly before the arrow.
    assets_.Write("language.txt", "zht\n");
    EXPECT_EQ(Localization::SystemLang(), LanguageEnum::zht);
    EXPECT_TRUE(capture_.Contains("使用StreamingAsset中的语言:zht => zht"));
    EXPECT_EQ(Localization::StartupLanguage(), LanguageEnum::zht);
}

TEST_F(LanguageChoiceTest, APackagedFileNamingNoLanguageFallsBackToTheDevice) {
    testing::LocaleEnvironment environment(nullopt, nullopt, nullopt, "zh_CN.UTF-8");
    assets_.Write("language.txt", "Klingon");
    // The rejected text does not end the search; the device's zh_CN still gives zh.
    EXPECT_EQ(Localization::SystemLang(), LanguageEnum::zh);
    EXPECT_TRUE(capture_.Contains("language.txt names no language: \"Klingon\""));
}

TEST_F(LanguageChoiceTest, TheStoredChoiceOutranksThePackagedFileAndTheDevice) {
    testing::LocaleEnvironment environment(nullopt, nullopt, nullopt, "zh_CN.UTF-8");
    // The three sources name three different languages (zh on the device, en in the file, zht
    // stored), so the answer shows which one won.
    assets_.Write("language.txt", "en");
    foundation::EncryptedPrefs::SetString("lang", "ZHT");  // letter case does not matter
    EXPECT_EQ(Localization::StartupLanguage(), LanguageEnum::zht);

    // A stored language outside the three offered is still used unchanged.
    foundation::EncryptedPrefs::SetString("lang", "fr");
    // Unlike a device language without texts, which starts in English, a stored fr is not
    // replaced.
    EXPECT_EQ(Localization::StartupLanguage(), LanguageEnum::fr);

    // Neither a text that names no language nor "unkonwn" (which has no texts) is a choice.
    for (const char* stored : {"Deutsch", "unkonwn", ""}) {
        foundation::EncryptedPrefs::SetString("lang", stored);
        // en is what language.txt names; zh would mean that the packaged file had been passed over
        // for the device.
        EXPECT_EQ(Localization::StartupLanguage(), LanguageEnum::en) << stored;
    }

    Localization::StoreLanguage(LanguageEnum::zh);
    // The choice is stored as the language's lower-case name, the form that LanguageName gives.
    EXPECT_EQ(foundation::EncryptedPrefs::GetString("lang", ""), "zh");
    EXPECT_EQ(Localization::StartupLanguage(), LanguageEnum::zh);
}

// Services asked before start-up sets a language (prices, the account screen) answer in the
// language the player chose last; from then on in the language the game speaks.
TEST_F(LanguageChoiceTest, TheLanguageNameIsTheStoredChoiceUntilALanguageIsSet) {
    // With nothing stored and the language reset to unkonwn, the answer is an empty text, not the
    // name "unkonwn".
    EXPECT_EQ(Localization::CurrentLanguageName(), "");
    foundation::EncryptedPrefs::SetString("lang", "zh");
    EXPECT_EQ(Localization::CurrentLanguageName(), "zh");

    // From here on the stored zh no longer decides the answer, though it stays in the preferences:
    // SetLanguage and StoreLanguage are separate steps.
    Localization::SetLanguage(LanguageEnum::en);
    EXPECT_EQ(Localization::CurrentLanguageName(), "en");
    Localization::SetLanguage(LanguageEnum::zht);
    EXPECT_EQ(Localization::CurrentLanguageName(), "zht");
    EXPECT_EQ(foundation::EncryptedPrefs::GetString("lang", ""), "zh");  // the choice is kept
}

TEST_F(LanguageChoiceTest, SettingTheLanguageSetsFolderCultureAndTellsListeners) {
    std::vector<std::pair<LanguageEnum, LanguageEnum>> told;
    // Kept in a variable because the same delegate is needed again to take the listener off with
    // -=.
    auto listener = foundation::Delegate<LanguageEnum, LanguageEnum>::FromCallable(
        [&told](LanguageEnum from, LanguageEnum to) { told.emplace_back(from, to); });
    Localization::OnLanguageChanged() += listener;

    Localization::SetLanguage(LanguageEnum::zht);
    EXPECT_TRUE(capture_.Contains("设置语言:zht"));
    EXPECT_EQ(Localization::Language(), LanguageEnum::zht);
    EXPECT_EQ(Localization::CurrentPath(), "zht/");
    EXPECT_EQ(Localization::ConvertAssetPath("ScriptText"), "zht/ScriptText");
    EXPECT_EQ(CultureInfo::CurrentCulture().name, "zh-TW");

    Localization::SetLanguage(LanguageEnum::de);
    EXPECT_EQ(CultureInfo::CurrentCulture().name, "de-DE");
    // German groups with dots and sets the decimals off with a comma. 1234567.25 lies exactly
    // halfway at one decimal and becomes ,3, so a half rounds away from zero.
    EXPECT_EQ(CultureInfo::CurrentCulture().FormatNumber(1234567.25, 1), "1.234.567,3");
    // Day and month are padded to two digits here, while the en-US form of the same date below is
    // 3/7/2026.
    EXPECT_EQ(CultureInfo::CurrentCulture().FormatShortDate({2026, 3, 7}), "07.03.2026");

    // unkonwn has no folder and formats as en-US.
    Localization::SetLanguage(LanguageEnum::unkonwn);
    EXPECT_EQ(Localization::CurrentPath(), "");
    EXPECT_EQ(Localization::ConvertAssetPath("ScriptText"), "ScriptText");
    EXPECT_EQ(CultureInfo::CurrentCulture().name, "en-US");
    // The sign stands before the grouped digits, and .5 is filled up to the two decimals asked
    // for.
    EXPECT_EQ(CultureInfo::CurrentCulture().FormatNumber(-1234.5, 2), "-1,234.50");
    EXPECT_EQ(CultureInfo::CurrentCulture().FormatShortDate({2026, 3, 7}), "3/7/2026");

    // The change to en that follows must not reach the listener, so the expected list ends with
    // the step from de to unkonwn.
    Localization::OnLanguageChanged() -= listener;
    Localization::SetLanguage(LanguageEnum::en);
    // Each pair is the old language, then the new one. The first starts from unkonwn because SetUp
    // reset the language before the listener was added.
    const std::vector<std::pair<LanguageEnum, LanguageEnum>> expected = {
        {LanguageEnum::unkonwn, LanguageEnum::zht},
        {LanguageEnum::zht, LanguageEnum::de},
        {LanguageEnum::de, LanguageEnum::unkonwn}};
    EXPECT_EQ(told, expected);
}

// Ties the lookup tables to the language names: each name must parse back to its own value, and
// apart from unkonwn each folder must be the name plus a slash and each culture must be one that
// ForName knows by the same name. A new language therefore needs an entry in both maps.
TEST(LanguageEnumTest, FoldersAndCulturesOfEveryLanguage) {
    EXPECT_EQ(Localization::LanguagePath().at(LanguageEnum::jp), "jp/");
    EXPECT_EQ(Localization::CultureInfos().at(LanguageEnum::jp), "ja-JP");
    EXPECT_EQ(Localization::CultureInfos().at(LanguageEnum::kr), "ko-KR");
    // The en-US formatting of unkonwn is thus a fallback, not an entry in this map.
    EXPECT_EQ(Localization::CultureInfos().count(LanguageEnum::unkonwn), 0u);
    for (LanguageEnum language : AllLanguages()) {
        EXPECT_EQ(ParseLanguageName(LanguageName(language)), language);
        // unkonwn has a name that parses but no culture, so at() on CultureInfos would throw for
        // it.
        if (language != LanguageEnum::unkonwn) {
            EXPECT_EQ(Localization::LanguagePath().at(language), LanguageName(language) + "/");
            EXPECT_EQ(CultureInfo::ForName(Localization::CultureInfos().at(language)).name,
                      Localization::CultureInfos().at(language));
        }
    }
    // The plain parser minds letter case; only the second one accepts "ZH".
    EXPECT_EQ(ParseLanguageName("ZH"), std::nullopt);
    EXPECT_EQ(ParseLanguageNameIgnoringCase("ZH"), LanguageEnum::zh);
    EXPECT_EQ(static_cast<int>(LanguageEnum::th), 40000);
}

}  // namespace
}  // namespace text
