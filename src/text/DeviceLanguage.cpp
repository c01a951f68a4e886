/*
 * Finds the user's language from the locale variables and maps it to a language of the game in two
 * steps. The locale text is first cut into lower-case parts and turned into an English language
 * name, with Chinese split by region or script. That name is then looked up among the game's
 * languages. The names are the link between the steps: a name returned by the first has to be
 * spelled the same in the second table to select a language. Nothing is cached, so each call of
 * DeviceLanguageName reads the environment again.
 */
#include "text/DeviceLanguage.h"

#include <array>
#include <cctype>
#include <cstdlib>
#include <utility>
#include <vector>

namespace text {

namespace {

// ISO 639-1 codes of the languages a device may report, with the names the log shows.
constexpr std::array<std::pair<const char*, const char*>, 43> kDeviceLanguages = {{
    {"af", "Afrikaans"},     {"ar", "Arabic"},        {"eu", "Basque"},    {"be", "Belarusian"},
    {"bg", "Bulgarian"},     {"ca", "Catalan"},       {"cs", "Czech"},     {"da", "Danish"},
    {"nl", "Dutch"},         {"en", "English"},       {"et", "Estonian"},  {"fo", "Faroese"},
    {"fi", "Finnish"},       {"fr", "French"},        {"de", "German"},    {"el", "Greek"},
    {"he", "Hebrew"},        {"hu", "Hungarian"},     {"is", "Icelandic"}, {"id", "Indonesian"},
    {"it", "Italian"},       {"ja", "Japanese"},      {"ko", "Korean"},    {"lv", "Latvian"},
    {"lt", "Lithuanian"},    {"nb", "Norwegian"},     {"nn", "Norwegian"}, {"no", "Norwegian"},
    {"pl", "Polish"},        {"pt", "Portuguese"},    {"ro", "Romanian"},  {"ru", "Russian"},
    {"sr", "SerboCroatian"}, {"hr", "SerboCroatian"}, {"sk", "Slovak"},    {"sl", "Slovenian"},
    {"es", "Spanish"},       {"sv", "Swedish"},       {"th", "Thai"},      {"tr", "Turkish"},
    {"uk", "Ukrainian"},     {"vi", "Vietnamese"},    {"zh", "Chinese"},
}};

// Maps language names, not codes, to the game's languages. Plain "Chinese", the result for a bare
// "zh", shares zh with "ChineseSimplified"; only "ChineseTraditional" gives zht.
constexpr std::array<std::pair<const char*, LanguageEnum>, 15> kGameLanguages = {{
    {"Chinese", LanguageEnum::zh},
    {"ChineseSimplified", LanguageEnum::zh},
    {"ChineseTraditional", LanguageEnum::zht},
    {"English", LanguageEnum::en},
    {"French", LanguageEnum::fr},
    {"German", LanguageEnum::de},
    {"Italian", LanguageEnum::it},
    {"Japanese", LanguageEnum::jp},
    {"Korean", LanguageEnum::kr},
    {"Dutch", LanguageEnum::nl},
    {"Portuguese", LanguageEnum::pt},
    {"Russian", LanguageEnum::ru},
    {"Spanish", LanguageEnum::es},
    {"Thai", LanguageEnum::th},
    {"Vietnamese", LanguageEnum::vi},
}};

// The cast to unsigned char is needed because tolower is undefined for negative values, which
// bytes above 127 can be as plain char.
std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// "zh_TW.UTF-8@x" -> {"zh", "tw"}, "zh-Hant-HK" -> {"zh", "hant", "hk"}: the language code and
// the parts after it, lower case, without encoding and modifier.
std::vector<std::string> LocaleParts(std::string_view locale) {
    // Without "." or "@" the result is npos, and substr then keeps the whole text.
    const std::size_t end = locale.find_first_of(".@");
    std::string_view core = locale.substr(0, end);
    std::vector<std::string> parts;
    std::size_t start = 0;
    // `<=` lets an empty text through once, so the result has at least one part: "" gives {""},
    // and "zh_" gives {"zh", ""}.
    while (start <= core.size()) {
        const std::size_t cut = core.find_first_of("_-", start);
        const std::size_t stop = cut == std::string_view::npos ? core.size() : cut;
        parts.push_back(Lower(core.substr(start, stop - start)));
        if (cut == std::string_view::npos) break;
        start = cut + 1;
    }
    return parts;
}

// Chinese of Taiwan, Hong Kong and Macau, or written in the traditional script.
bool IsTraditionalChinese(const std::vector<std::string>& parts) {
    // Starts at 1 because part 0 is the language code. Looking at all later parts finds the region
    // behind a script as well, as in "zh-Hant-HK".
    for (std::size_t i = 1; i < parts.size(); ++i) {
        if (parts[i] == "tw" || parts[i] == "hk" || parts[i] == "mo" || parts[i] == "hant") {
            return true;
        }
    }
    return false;
}

// The counterpart for mainland China, Singapore or the simplified script; a bare "zh" matches
// neither test.
bool IsSimplifiedChinese(const std::vector<std::string>& parts) {
    for (std::size_t i = 1; i < parts.size(); ++i) {
        if (parts[i] == "cn" || parts[i] == "sg" || parts[i] == "hans") return true;
    }
    return false;
}

// The first locale entry the variables name: LANGUAGE may list several, "zh_TW:en".
std::string UserLocale() {
    // A variable that is unset, or holds only skipped entries, passes the search on to the next:
    // LANGUAGE="" with LANG="fr_FR.UTF-8" gives "fr_FR.UTF-8".
    for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value == nullptr) continue;
        std::string_view text(value);
        std::size_t start = 0;
        while (start <= text.size()) {
            const std::size_t cut = text.find(':', start);
            const std::string_view entry = text.substr(
                start, cut == std::string_view::npos ? text.size() - start : cut - start);
            // "C" and "POSIX" name no language, and neither do forms such as "C.UTF-8". Only the
            // entry is skipped, so "C:de" still gives "de".
            if (!entry.empty() && entry != "C" && entry != "POSIX" && entry.substr(0, 2) != "C.") {
                return std::string(entry);
            }
            if (cut == std::string_view::npos) break;
            start = cut + 1;
        }
    }
    return "";
}

}  // namespace

// An empty locale arrives here as one empty part and gives "Unknown", which is how an environment
// without a language ends.
std::string DeviceLanguageNameOfLocale(std::string_view locale) {
    const std::vector<std::string> parts = LocaleParts(locale);
    if (parts.empty() || parts[0].empty()) return "Unknown";
    if (parts[0] == "zh") {
        // The traditional test has to come first: "zh-Hant-SG" satisfies both tests, and its
        // script should win over its region.
        if (IsTraditionalChinese(parts)) return "ChineseTraditional";
        if (IsSimplifiedChinese(parts)) return "ChineseSimplified";
        return "Chinese";
    }
    // Only the language code counts here, so "de_AT" and "de_DE" both give "German".
    for (const auto& [code, name] : kDeviceLanguages) {
        if (parts[0] == code) return name;
    }
    return "Unknown";
}

std::string DeviceLanguageName() {
    return DeviceLanguageNameOfLocale(UserLocale());
}

// A device language can have a name and still no game language: "Hungarian" ends in unkonwn, just
// as "Unknown" does. Callers have to handle that value.
LanguageEnum LanguageOfDevice(std::string_view deviceLanguageName) {
    for (const auto& [name, language] : kGameLanguages) {
        if (deviceLanguageName == name) return language;
    }
    return LanguageEnum::unkonwn;
}

}  // namespace text
