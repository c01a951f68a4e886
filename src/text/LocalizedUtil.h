// Looking up the player's texts by key: T is the one lookup every layer calls, from the client
// and the records up to the screens (ToLocalized is the same operation under its other name).
// A key no loaded table holds reads as the key itself, so a text asked for before start-up
// loads the tables, or in a test that loads none, is its key. Stored texts mark each line
// break with "$$$" so that a table stays one line per entry; lookups give the text with real
// line breaks.
//
//   label->SetText(LocalizedUtil::T(LString::UI_Get_Coins, {"50"}));
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace text {

struct LocalizedUtil {
    static constexpr std::string_view NEWLINE_PLACEHOLDER = "$$$";

    static std::string T(std::string_view key);
    static std::string T(std::string_view key, const std::vector<std::string>& args);
    static std::string ToLocalized(std::string_view key) { return T(key); }
    static std::string ToLocalized(std::string_view key, const std::vector<std::string>& args) {
        return T(key, args);
    }

    // Every "$$$" becomes "\r\n".
    static std::string RecoverNewLine(std::string_view text);
    // The inverse, for writing tables: "\r\n", then a lone "\r", then a lone "\n" become "$$$".
    static std::string ReplaceNewLine(std::string_view text);
};

}  // namespace text
