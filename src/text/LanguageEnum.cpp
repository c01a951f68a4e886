/*
 * Answers questions about languages from one constant table that pairs each value with its name
 * and culture. Lookups by value go through RowOf, while the two parsers scan the names themselves.
 * A value without a row yields its number, an empty folder or no culture.
 */
#include "text/LanguageEnum.h"

#include <array>
#include <cctype>

namespace text {

namespace {

struct LanguageRow {
    LanguageEnum language;
    const char* name;
    const char* culture;  // null: no culture of its own
};

// Row order is the order AllLanguages returns. The count must match the rows: extra rows do not
// compile, and a missing one leaves a zeroed row whose null name the parsers would read.
constexpr std::array<LanguageRow, 15> kLanguages = {{
    {LanguageEnum::unkonwn, "unkonwn", nullptr},
    {LanguageEnum::zh, "zh", "zh-CN"},
    {LanguageEnum::zht, "zht", "zh-TW"},
    {LanguageEnum::en, "en", "en-US"},
    {LanguageEnum::fr, "fr", "fr-FR"},
    {LanguageEnum::vi, "vi", "vi-VN"},
    {LanguageEnum::jp, "jp", "ja-JP"},
    {LanguageEnum::kr, "kr", "ko-KR"},
    {LanguageEnum::de, "de", "de-DE"},
    {LanguageEnum::ru, "ru", "ru-RU"},
    {LanguageEnum::pt, "pt", "pt-PT"},
    {LanguageEnum::es, "es", "es-ES"},
    {LanguageEnum::it, "it", "it-IT"},
    {LanguageEnum::nl, "nl", "nl-NL"},
    {LanguageEnum::th, "th", "th-TH"},
}};

const LanguageRow* RowOf(LanguageEnum language) {
    for (const LanguageRow& row : kLanguages) {
        if (row.language == language) return &row;
    }
    return nullptr;
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The cast is needed because char may be signed, and tolower is undefined for negative
        // values other than EOF.
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

}  // namespace

const std::vector<LanguageEnum>& AllLanguages() {
    static const std::vector<LanguageEnum> all = [] {
        std::vector<LanguageEnum> values;
        for (const LanguageRow& row : kLanguages) values.push_back(row.language);
        return values;
    }();
    return all;
}

std::string LanguageName(LanguageEnum language) {
    if (const LanguageRow* row = RowOf(language)) return row->name;
    // A value cast from 1500 gives "1500", which neither parser reads back.
    return std::to_string(static_cast<std::int32_t>(language));
}

std::optional<LanguageEnum> ParseLanguageName(std::string_view name) {
    for (const LanguageRow& row : kLanguages) {
        // The name "unkonwn" parses successfully, so a result is not necessarily a real language.
        if (name == row.name) return row.language;
    }
    return std::nullopt;
}

std::optional<LanguageEnum> ParseLanguageNameIgnoringCase(std::string_view name) {
    for (const LanguageRow& row : kLanguages) {
        if (EqualIgnoringCase(name, row.name)) return row.language;
    }
    return std::nullopt;
}

std::string LanguageFolder(LanguageEnum language) {
    // This value has a row, so without the check its folder would be "unkonwn/".
    if (language == LanguageEnum::unkonwn) return "";
    if (const LanguageRow* row = RowOf(language)) return std::string(row->name) + "/";
    return "";
}

std::optional<std::string> LanguageCulture(LanguageEnum language) {
    const LanguageRow* row = RowOf(language);
    if (row == nullptr || row->culture == nullptr) return std::nullopt;
    return std::string(row->culture);
}

}  // namespace text
