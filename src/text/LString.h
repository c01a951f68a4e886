// The keys of the text tables by name, and the loading of the tables. The key constants
// (LString::GAME_NAME, ...) come from LStringKeys.h, which the table tool writes from the same
// texts as the tables (tools/texttables/write_tables.py), so a key the code names is a key of
// every language's tables. The picture names of the practice puzzles ("Easy12") are no
// constants: they are catalogue data, looked up by the name the catalogue gives.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "text/LStringKeys.h"

namespace text {

struct LString : LStringKeys {
    // Every key constant, in table order.
    static constexpr std::span<const std::string_view> AllKeys() { return kAllKeys; }

    // The text tables of the current language, each added to LocalizedDict.
    static void Load_TarnText();
    static void Load_ScriptText();
    static void Load_UIPrefabText();
    // The picture names, a table of their own beside the three.
    static void Load_PictureText();
    // Start-up's loading: TarnText, ScriptText, UIPrefabText, then PictureText.
    static void LoadTables();
    // The tables LoadTables reads, for the start-up check that each is there.
    static constexpr std::array<std::string_view, 4> kTables{"TarnText", "ScriptText",
                                                             "UIPrefabText", "PictureText"};
};

}  // namespace text
