// The device's language on the desktop: the user's locale as the C library reads it, from
// LANGUAGE, LC_ALL, LC_MESSAGES and LANG in that order ("zh_TW.UTF-8" -> ChineseTraditional).
#pragma once

#include <string>
#include <string_view>

#include "text/LanguageEnum.h"

namespace text {

// The device language's name ("English", "ChineseSimplified", "Hungarian"), "Unknown" when no
// variable names a language (unset, empty, "C" or "POSIX") or the language is not one we name.
std::string DeviceLanguageName();

// The same for one locale text ("de_AT.UTF-8@euro", "zh-Hant-HK", "pt").
std::string DeviceLanguageNameOfLocale(std::string_view locale);

// The game's language for a device language name: the Chinese names, English, French, German,
// Italian, Japanese, Korean, Dutch, Portuguese, Russian, Spanish, Thai and Vietnamese have one;
// every other name gives unkonwn.
LanguageEnum LanguageOfDevice(std::string_view deviceLanguageName);

}  // namespace text
