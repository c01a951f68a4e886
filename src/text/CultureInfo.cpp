/*
 * Turns numbers and dates into player-facing text by the separators and date pattern of one
 * culture. A culture is a plain value copied from a constant table of fourteen rows, whose first
 * row, en-US, is the fallback for an unknown name. The culture in use is kept in state tied to the
 * live engine: setting it requires that engine, while reading it works without one and then gives
 * en-US. The format methods read only their own object, so a culture from ForName can format
 * without being made current.
 */
#include "text/CultureInfo.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "foundation/modules/EngineState.h"

namespace text {

namespace {

// Plain C strings let the whole table be constexpr; FromRow copies them into the strings of a
// CultureInfo.
struct CultureRow {
    const char* name;
    const char* decimalSeparator;
    const char* groupSeparator;
    const char* shortDatePattern;
};

// "\u00A0" is the no-break space several cultures group thousands with.
constexpr std::array<CultureRow, 14> kCultures = {{
    {"en-US", ".", ",", "M/d/yyyy"},
    {"zh-CN", ".", ",", "yyyy/M/d"},
    {"zh-TW", ".", ",", "yyyy/M/d"},
    {"fr-FR", ",", "\u00A0", "dd/MM/yyyy"},
    {"vi-VN", ",", ".", "dd/MM/yyyy"},
    {"ja-JP", ".", ",", "yyyy/MM/dd"},
    {"ko-KR", ".", ",", "yyyy-MM-dd"},
    {"de-DE", ",", ".", "dd.MM.yyyy"},
    {"ru-RU", ",", "\u00A0", "dd.MM.yyyy"},
    {"pt-PT", ",", "\u00A0", "dd/MM/yyyy"},
    {"es-ES", ",", ".", "dd/MM/yyyy"},
    {"it-IT", ",", ".", "dd/MM/yyyy"},
    {"nl-NL", ",", ".", "d-M-yyyy"},
    {"th-TH", ".", ",", "d/M/yyyy"},
}};

CultureInfo FromRow(const CultureRow& row) {
    return CultureInfo{row.name, row.decimalSeparator, row.groupSeparator, row.shortDatePattern};
}

// The culture belongs to the live engine, like the language it follows.
struct CurrentCultureState {
    // Starts as row 0, so reading before the first SetCurrentCulture gives en-US.
    CultureInfo culture = FromRow(kCultures[0]);
};

}  // namespace

// The match is exact, case included: "de-DE" is found, while "de-de" or "de" falls through to
// en-US.
CultureInfo CultureInfo::ForName(std::string_view name) {
    for (const CultureRow& row : kCultures) {
        if (name == row.name) return FromRow(row);
    }
    return FromRow(kCultures[0]);
}

// Returns a reference into the engine's state, so it shows later changes and must not be kept
// beyond that engine.
const CultureInfo& CultureInfo::CurrentCulture() {
    if (const CurrentCultureState* state = foundation::EngineState<CurrentCultureState>::Get()) {
        return state->culture;
    }
    // A function static, because the returned reference has to outlive the call.
    static const CultureInfo kWithoutEngine = FromRow(kCultures[0]);
    return kWithoutEngine;
}

void CultureInfo::SetCurrentCulture(const CultureInfo& culture) {
    foundation::EngineState<CurrentCultureState>::Require("CultureInfo").culture = culture;
}

std::string CultureInfo::FormatNumber(double value, int decimals) const {
    if (!std::isfinite(value)) return std::isnan(value) ? "NaN" : (value > 0 ? "∞" : "-∞");
    if (decimals < 0) decimals = 0;
    // With at most 9 decimals the scale stays at or below 1e9, which a double holds exactly.
    if (decimals > 9) decimals = 9;
    const double scale = std::pow(10.0, decimals);
    const bool negative = value < 0;
    // Rounded in whole units of the last place, so halves go away from zero exactly once.
    const double scaled = std::round(std::fabs(value) * scale);
    // A double too large for uint64 must not be cast to it, so from 9.0e18 units on the number is
    // written ungrouped by to_string. With 2 decimals that starts at a value of 9.0e16.
    if (scaled >= 9.0e18) return std::to_string(value);
    const auto units = static_cast<std::uint64_t>(scaled);
    const auto unitsPerWhole = static_cast<std::uint64_t>(scale);
    const std::string whole = std::to_string(units / unitsPerWhole);
    std::string grouped;
    for (std::size_t i = 0; i < whole.size(); ++i) {
        // A separator goes in wherever a multiple of three digits remains: "1234567" gets one
        // before index 1 (6 left) and index 4 (3 left).
        if (i > 0 && (whole.size() - i) % 3 == 0) grouped += groupSeparator;
        grouped += whole[i];
    }
    // The sign depends on the rounded units, so -0.04 at one decimal gives "0.0" and not "-0.0".
    std::string text = (negative && units != 0 ? "-" : "") + grouped;
    if (decimals > 0) {
        std::string fraction = std::to_string(units % unitsPerWhole);
        // Restores the zeros lost in the remainder: 1.05 at two decimals is 105 units, remainder
        // 5, padded to "05". The remainder is below the scale, so it never has more digits than
        // `decimals` and the subtraction cannot wrap.
        fraction.insert(0, static_cast<std::size_t>(decimals) - fraction.size(), '0');
        text += decimalSeparator + fraction;
    }
    return text;
}

std::string CultureInfo::FormatShortDate(const foundation::CivilTime& date) const {
    return foundation::FormatDate(date, shortDatePattern);
}

}  // namespace text
