// The languages the game knows, with the asset folder of each one's texts and the culture its
// numbers and dates are formatted in. The values are stored and compared, so they never change.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace text {

enum class LanguageEnum : std::int32_t {
    unkonwn = 0,
    zh = 1000,
    zht = 1001,
    en = 2000,
    fr = 3000,
    vi = 4000,
    jp = 5000,
    kr = 6000,
    de = 7000,
    ru = 8000,
    pt = 9000,
    es = 10000,
    it = 20000,
    nl = 30000,
    th = 40000,
};

// Every value, `unkonwn` first.
const std::vector<LanguageEnum>& AllLanguages();

// The value's name as written in code ("zh", "unkonwn"); the text of a value not listed is its
// number.
std::string LanguageName(LanguageEnum language);

// The value named exactly `name` ("zht"), or none.
std::optional<LanguageEnum> ParseLanguageName(std::string_view name);
// The same, with letter case ignored ("ZHT" is zht).
std::optional<LanguageEnum> ParseLanguageNameIgnoringCase(std::string_view name);

// "zh/" for zh; the empty text for unkonwn.
std::string LanguageFolder(LanguageEnum language);

// "zh-TW" for zht; none for unkonwn (it has no culture of its own).
std::optional<std::string> LanguageCulture(LanguageEnum language);

}  // namespace text
