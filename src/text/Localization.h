// The language of the run: chosen once at start-up, with the folder its assets are read from
// and the culture its numbers and dates are written in. A new choice takes effect through a
// restart, so nothing re-reads texts when the language changes mid-run.
//
//   text::Localization::Init(text::Localization::StartupLanguage());
//   text::LString::LoadTables();
//   std::string title = text::LocalizedUtil::T(text::LString::GAME_NAME);
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/core/MulticastDelegate.h"
#include "text/LanguageEnum.h"

namespace text {

class Localization {
  public:
    // Encrypted preference holding the player's choice by language name ("en", "zh", "zht").
    static constexpr std::string_view kLanguagePreference = "lang";
    // Packaged file that fixes the language of a build, naming one value ("en").
    static constexpr std::string_view kLanguageFile = "language.txt";

    static const std::map<LanguageEnum, std::string>& LanguagePath();
    static const std::map<LanguageEnum, std::string>& CultureInfos();

    static void Init(LanguageEnum lang) { SetLanguage(lang); }

    // The language belongs to the live engine: unkonwn until one is set and while no engine
    // runs. Setting it and listening to it need a live engine (std::logic_error without).
    static LanguageEnum Language();
    // The current language's name ("en", "zh", "zht"), which prices and the account screen
    // follow. Before start-up sets a language it is the stored choice as stored (empty without
    // one), so a service asked that early answers in the language the player chose last.
    static std::string CurrentLanguageName();
    // Logs "设置语言:" with the language, stores it, makes its culture (or "en-US") the
    // formatting culture and tells OnLanguageChanged (old, new).
    static void SetLanguage(LanguageEnum lang);

    static std::string CurrentPath();
    static std::string ConvertAssetPath(std::string_view path);

    // The packaged "language.txt" when it names a language, else the device's language.
    static LanguageEnum SystemLang();

    // The start-up rule: the stored preference "lang" when it names a language (letter case
    // ignored), else the system language limited to zh, zht and en (any other gives en).
    static LanguageEnum StartupLanguage();
    // Stores a choice under "lang" for the next start-up.
    static void StoreLanguage(LanguageEnum lang);

    static foundation::MulticastDelegate<LanguageEnum, LanguageEnum>& OnLanguageChanged();
};

}  // namespace text
