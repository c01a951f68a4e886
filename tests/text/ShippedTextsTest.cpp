// The shipped text tables: every key in every language, the same placeholders in each, and no
// character the shipped fonts cannot draw.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "json/JToken.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "text/LString.h"
#include "text/Localization.h"
#include "text/LocalizedDict.h"
#include "text/LocalizedUtil.h"

namespace text {
namespace {

// Checks the shipped data rather than the code that uses it. ReadLanguage parses one language's
// tables straight from disk into a single map, and the tests compare those maps with the key list
// in LString, with each other and with lists of characters and words. One test goes through the
// engine and LString instead, to show that the game's own loading takes the same files without
// complaint. The last part reads the character maps out of the font files and looks up each code
// point the tables use.
const std::string kAssets = NONOGRAM_TEST_ASSETS;
const char* const kLanguages[] = {"en", "zh", "zht"};
const char* const kTables[] = {"TarnText", "ScriptText", "UIPrefabText", "PictureText"};

std::string ReadFile(const std::string& path) {
    // A file that cannot be opened reads as an empty text without an error here; for a font this
    // ends as an empty set in MappedCodePoints, which the font test reports.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// key -> text of one language's tables, with the table each key came from.
struct LanguageTexts {
    // Both maps get the same keys, so tableOf.at() holds for each key found in texts.
    std::map<std::string, std::string> texts;
    std::map<std::string, std::string> tableOf;
};

// Reports problems as failures of whichever test calls it and still returns what it could read. It
// uses EXPECT because GoogleTest's ASSERT macros work only in functions that return void.
LanguageTexts ReadLanguage(const std::string& language) {
    LanguageTexts out;
    for (const char* table : kTables) {
        const std::string path = kAssets + "/" + language + "/" + table + ".json";
        const json::JToken document = json::JToken::Parse(ReadFile(path));
        EXPECT_TRUE(document.IsObject()) << path;
        // EXPECT does not stop the function, so a table that is not an object has to be skipped by
        // hand.
        if (!document.IsObject()) continue;
        for (const json::JToken& member : document.AsObject()) {
            EXPECT_TRUE(member.IsString()) << path << " " << member.Name();
            // emplace leaves an existing entry alone and says so in second. For a key held by two
            // tables, tableOf therefore keeps the first table while texts takes the later text.
            EXPECT_TRUE(out.tableOf.emplace(member.Name(), table).second)
                << member.Name() << " in " << out.tableOf[member.Name()] << " and " << table;
            out.texts[member.Name()] = member.AsString();
        }
    }
    return out;
}

// "{0}" placeholders in order of their number, and the number of stored line breaks.
std::pair<std::multiset<std::string>, int> PlaceholdersOf(const std::string& text) {
    // A multiset compares how often each placeholder occurs but not where: "{1} of {0}" matches
    // "{0}: {1}", while a second "{0}" on one side does not.
    std::multiset<std::string> found;
    static const std::regex placeholder(R"(\{\d+\})");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder);
         it != std::sregex_iterator(); ++it) {
        found.insert(it->str());
    }
    int breaks = 0;
    // Going on 3 characters after each find keeps marks from overlapping: "$$$$$$" counts as two
    // breaks and "$$$$" as one.
    for (std::size_t at = text.find("$$$"); at != std::string::npos;
         at = text.find("$$$", at + 3)) {
        ++breaks;
    }
    return {found, breaks};
}

TEST(ShippedTexts, EveryKeyHasATextInEveryLanguageAndNoTableHoldsAStrayKey) {
    // begin and end come from separate calls, so AllKeys has to hand out the same container each
    // time.
    const std::set<std::string> keys(LString::AllKeys().begin(), LString::AllKeys().end());
    EXPECT_EQ(keys.size(), LString::AllKeys().size()) << "a key is listed twice";
    for (const char* language : kLanguages) {
        const LanguageTexts texts = ReadLanguage(language);
        for (const std::string& key : keys) {
            const auto found = texts.texts.find(key);
            // ASSERT, because found is dereferenced next; the first missing key therefore ends the
            // whole test.
            ASSERT_NE(found, texts.texts.end()) << language << " lacks " << key;
            EXPECT_FALSE(found->second.empty()) << language << " " << key;
        }
        // PictureText names the pictures the catalogues ship, which code looks up by the
        // catalogue's name, not by a constant; the level generator's own test holds it to the
        // catalogues.
        for (const auto& [key, text] : texts.texts) {
            if (texts.tableOf.at(key) == "PictureText") continue;
            EXPECT_EQ(keys.count(key), 1u) << language << " " << texts.tableOf.at(key)
                                           << " holds a key no code names: " << key;
        }
    }
}

TEST(ShippedTexts, PlaceholdersAndLineBreaksMatchAcrossLanguages) {
    const LanguageTexts english = ReadLanguage("en");
    for (const char* language : {"zh", "zht"}) {
        const LanguageTexts other = ReadLanguage(language);
        for (const auto& [key, text] : english.texts) {
            const auto found = other.texts.find(key);
            if (found == other.texts.end()) continue;  // reported by the test above
            EXPECT_EQ(PlaceholdersOf(found->second), PlaceholdersOf(text))
                << language << " " << key << ": \"" << found->second << "\" vs \"" << text << "\"";
            // The tables can be loaded one by one, so a key placed in different tables would be
            // present in one language and absent in another after the same load call.
            EXPECT_EQ(english.tableOf.at(key), other.tableOf.at(key)) << language << " " << key;
        }
    }
    // The callers fill these; a text without its placeholder would drop the value.
    const std::map<std::string, std::set<std::string>> filled = {
        {"UI_Get_Coins", {"{0}"}},
        {"DAILYCHALLENGE_ONENABLE", {"{0}", "{1}"}},
        {"FINISHDIALOG_SHOWOTHERINFO_3", {"{0}", "{1}"}},
        {"RESETSTATISTICSDIALOG_ONUISHOW", {"{0}"}},
        {"UI_SAVINGPOTDIALOG_ONUISHOW", {"{0}"}},
        {"UI_SAVINGPOTDIALOG_CHECKMONEY", {"{0}"}},
        {"UI_STRENGTHDIALOG_ONUISHOW", {"{0}"}},
    };
    // Only English is looked at, since the loop above already holds the other languages to the
    // English placeholders.
    for (const auto& [key, wanted] : filled) {
        const auto [found, breaks] = PlaceholdersOf(english.texts.at(key));
        // Turning the multiset into a set drops repeats, so a text may use a placeholder more than
        // once.
        EXPECT_EQ(std::set<std::string>(found.begin(), found.end()), wanted) << key;
    }
}

TEST(ShippedTexts, EachLanguageLoadsItsFourTablesWithoutAMissingOrRepeatedKey) {
    platform::EngineOptions options;
    options.assetsRoot = kAssets;
    options.inMemoryStore = true;
    const std::unique_ptr<platform::Engine> engine = platform::CreateHeadlessEngine(options);
    platform::LogCapture capture;
    capture.SetEcho(false);
    const std::pair<LanguageEnum, const char*> names[] = {
        {LanguageEnum::en, "Nonogram"}, {LanguageEnum::zh, "数织"}, {LanguageEnum::zht, "數織"}};
    for (const auto& [language, gameName] : names) {
        // Otherwise the keys of the previous language would still be there, and loading the next
        // one would log them as repeated.
        LocalizedDict::Ins().UnLoad();
        Localization::Init(language);
        // Leaves only the lines that LoadTables itself writes for the checks below.
        capture.Clear();
        LString::LoadTables();
        // These words open both the line for a missing table and the one for a missing text.
        EXPECT_FALSE(capture.Contains("没有找到")) << LanguageName(language);
        EXPECT_FALSE(capture.Contains("发现重复的key")) << LanguageName(language);
        EXPECT_EQ(LocalizedUtil::T(LString::GAME_NAME), gameName);
        // T gives back the key when it finds no text, so any other answer shows that one was
        // loaded.
        EXPECT_NE(LocalizedUtil::T("Expert100"), "Expert100") << LanguageName(language);
        EXPECT_EQ(LocalizedUtil::T(LString::DailyWelcomeDialog_Tip1).find("$$$"),
                  std::string::npos);
    }
    // This test has no fixture to clean up after it, and the dictionary and the language are
    // shared with the other tests in the program.
    LocalizedDict::Ins().UnLoad();
    Localization::Init(LanguageEnum::unkonwn);
}

// Traditional Chinese is written as Taiwan writes it, not converted from the simplified texts
// character by character; each table keeps its own script. The language choice's two labels
// name the other script on purpose.
TEST(ShippedTexts, EachChineseKeepsItsScriptAndTraditionalUsesTaiwansWords) {
    // Simplified and traditional forms of common characters that differ.
    const std::pair<std::string, std::string> forms[] = {
        {"们", "們"}, {"这", "這"}, {"个", "個"}, {"为", "為"}, {"时", "時"}, {"开", "開"},
        {"关", "關"}, {"设", "設"}, {"戏", "戲"}, {"级", "級"}, {"钱", "錢"}, {"币", "幣"},
        {"数", "數"}, {"图", "圖"}, {"视", "視"}, {"换", "換"}, {"码", "碼"}, {"号", "號"},
        {"录", "錄"}, {"网", "網"}, {"请", "請"}, {"错", "錯"}, {"选", "選"}, {"择", "擇"},
        {"统", "統"}, {"计", "計"}, {"难", "難"}, {"专", "專"}, {"胜", "勝"}, {"务", "務"},
        {"问", "問"}, {"题", "題"}, {"实", "實"}, {"认", "認"}, {"证", "證"}, {"后", "後"},
        {"会", "會"}, {"还", "還"}, {"没", "沒"}, {"过", "過"}, {"进", "進"}, {"对", "對"},
        {"单", "單"}, {"简", "簡"}, {"体", "體"}, {"练", "練"}, {"习", "習"}, {"续", "續"},
        {"获", "獲"}, {"领", "領"}, {"奖", "獎"}, {"战", "戰"}, {"满", "滿"}, {"点", "點"},
        {"显", "顯"}, {"隐", "隱"}, {"赢", "贏"}, {"画", "畫"}, {"扫", "掃"}, {"猫", "貓"},
    };
    // Mainland words (in traditional characters) and what Taiwan says instead.
    const std::pair<std::string, std::string> mainlandWords[] = {
        {"視頻", "影片"},      {"網絡", "網路"}, {"用戶", "使用者"},   {"軟件", "軟體"},
        {"默認", "預設"},      {"登錄", "登入"}, {"設置", "設定"},     {"賬號", "帳號"},
        {"二維碼", "QR Code"}, {"屏幕", "螢幕"}, {"菜單", "選單"},     {"教程", "教學"},
        {"信息", "訊息"},      {"激活", "啟用"}, {"服務器", "伺服器"}, {"短信", "簡訊"},
        {"充值", "儲值"},      {"在線", "線上"}, {"界面", "介面"},     {"質量", "品質"},
    };
    const std::set<std::string> otherScriptLabels = {"SetDialog_Lan_LanChoose_Tog_zh_Label",
                                                     "SetDialog_Lan_LanChoose_Tog_zht_Label"};
    const LanguageTexts simplified = ReadLanguage("zh");
    const LanguageTexts traditional = ReadLanguage("zht");
    for (const auto& [key, text] : traditional.texts) {
        if (otherScriptLabels.count(key)) continue;
        for (const auto& [simple, full] : forms) {
            // A byte search is enough: in UTF-8 the bytes of one whole character cannot match in
            // the middle of others.
            EXPECT_EQ(text.find(simple), std::string::npos)
                << "zht " << key << " \"" << text << "\" has the simplified " << simple
                << " (write " << full << ")";
        }
        // These words are written in traditional characters, so the character check above would
        // let them through.
        for (const auto& [mainland, taiwan] : mainlandWords) {
            EXPECT_EQ(text.find(mainland), std::string::npos)
                << "zht " << key << " \"" << text << "\" says " << mainland << " (Taiwan says "
                << taiwan << ")";
        }
    }
    for (const auto& [key, text] : simplified.texts) {
        if (otherScriptLabels.count(key)) continue;
        // The same list read the other way round. A character written alike in both scripts must
        // not be added to it, or correct texts would fail in both directions.
        for (const auto& [simple, full] : forms) {
            EXPECT_EQ(text.find(full), std::string::npos)
                << "zh " << key << " \"" << text << "\" has the traditional " << full << " (write "
                << simple << ")";
        }
    }
}

// ---- the fonts' character maps (OpenType "cmap", formats 4 and 12) ----

std::uint32_t Read16(const std::string& data, std::size_t at) {
    // Bytes past the end read as 0, so a count or format field beyond the data means nothing to
    // read.
    if (at + 2 > data.size()) return 0;
    // The high byte comes first: 01 02 gives 258. The casts matter where char is signed, as a byte
    // of 0x80 or more would otherwise turn negative and set the upper bits.
    return (static_cast<std::uint8_t>(data[at]) << 8) | static_cast<std::uint8_t>(data[at + 1]);
}
std::uint32_t Read32(const std::string& data, std::size_t at) {
    // The high half comes first as well: 00 01 00 02 gives 65538.
    return (Read16(data, at) << 16) | Read16(data, at + 2);
}

// The code points the font maps to a glyph other than the missing-glyph one.
std::set<char32_t> MappedCodePoints(const std::string& font) {
    std::set<char32_t> mapped;
    std::size_t cmap = 0;
    // Finds the "cmap" table in the font's directory, whose 16-byte records start at byte 12 and
    // hold the table's offset 8 bytes in.
    for (std::uint32_t i = 0, n = Read16(font, 4); i < n; ++i) {
        const std::size_t record = 12 + 16 * i;
        if (font.compare(record, 4, "cmap") == 0) cmap = Read32(font, record + 8);
    }
    // 0 can stand for "not found" because the font's own header occupies the start of the file.
    if (cmap == 0) return mapped;
    // The results of all subtables in format 4 or 12 go into one set, so a code point counts as
    // mapped when any of them has it. Subtable offsets are relative to the start of cmap, not of
    // the file.
    for (std::uint32_t i = 0, n = Read16(font, cmap + 2); i < n; ++i) {
        const std::size_t sub = cmap + Read32(font, cmap + 4 + 8 * i + 4);
        const std::uint32_t format = Read16(font, sub);
        if (format == 12) {
            // Each 12-byte group maps a run of code points to consecutive glyphs: with first 0x41
            // and glyph 34, 0x43 gets glyph 36.
            for (std::uint32_t g = 0, groups = Read32(font, sub + 12); g < groups; ++g) {
                const std::size_t at = sub + 16 + 12 * g;
                const std::uint32_t first = Read32(font, at), last = Read32(font, at + 4);
                const std::uint32_t glyph = Read32(font, at + 8);
                // The second bound also guarantees an end: with last at 0xFFFFFFFF, c would wrap
                // to 0 and never exceed it.
                for (std::uint32_t c = first; c <= last && c <= 0x10FFFF; ++c) {
                    if (glyph + (c - first) != 0) mapped.insert(c);
                }
            }
        } else if (format == 4) {
            // The field holds twice the number of segments.
            const std::uint32_t segments = Read16(font, sub + 6) / 2;
            // Four parallel arrays of 16-bit values follow one another, one entry per segment in
            // each; the extra 2 skips a padding field between the ends and the starts.
            const std::size_t ends = sub + 14, starts = ends + 2 * segments + 2;
            const std::size_t deltas = starts + 2 * segments, offsets = deltas + 2 * segments;
            for (std::uint32_t s = 0; s < segments; ++s) {
                const std::uint32_t first = Read16(font, starts + 2 * s);
                const std::uint32_t last = Read16(font, ends + 2 * s);
                const std::uint32_t delta = Read16(font, deltas + 2 * s);
                const std::uint32_t offset = Read16(font, offsets + 2 * s);
                // 0xFFFF is left out because the closing segment uses it as an end mark, not as a
                // character.
                for (std::uint32_t c = first; c <= last && c != 0xFFFF; ++c) {
                    std::uint32_t glyph;
                    if (offset == 0) {
                        // The sum wraps at 16 bits, which is how a negative delta works: 0x41 +
                        // 0xFFE1 = 0x10022, which becomes glyph 0x22.
                        glyph = (c + delta) & 0xFFFF;
                    } else {
                        // The offset counts from the place where it is itself stored, hence
                        // offsets + 2 * s in the address.
                        glyph = Read16(font, offsets + 2 * s + offset + 2 * (c - first));
                        // 0 means no glyph and has to stay 0; adding delta would make an unmapped
                        // character look mapped.
                        if (glyph != 0) glyph = (glyph + delta) & 0xFFFF;
                    }
                    if (glyph != 0) mapped.insert(c);
                }
            }
        }
    }
    return mapped;
}

// Decodes UTF-8 by the length its lead byte announces, without checking that the input is well
// formed.
std::vector<char32_t> CodePoints(const std::string& utf8) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<std::uint8_t>(utf8[i]);
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // Keeps only the lead byte's value bits. For 中 (E4 B8 AD) the length is 3 and the mask
        // 0x0F, leaving 4; the loop then shifts in 0x38 and 0x2D to reach 0x4E2D.
        char32_t c = length == 1 ? lead : lead & (0x3F >> (length - 1));
        // The second condition stops at the end of the text when the last character is cut short.
        for (int k = 1; k < length && i + k < utf8.size(); ++k) {
            c = (c << 6) | (static_cast<std::uint8_t>(utf8[i + k]) & 0x3F);
        }
        out.push_back(c);
        i += length;
    }
    return out;
}

TEST(ShippedTexts, EveryCharacterOfEveryTableIsInBothShippedFonts) {
    for (const char* face : {"NotoSansCJK-Regular", "NotoSansCJK-Bold"}) {
        const std::set<char32_t> mapped =
            MappedCodePoints(ReadFile(kAssets + "/Fonts/" + face + ".otf"));
        // One Latin and one Chinese character show that the map was read at all; otherwise the
        // loops below would report each character of each table.
        ASSERT_TRUE(mapped.count(U'A') && mapped.count(U'中')) << face << ": no character map";
        for (const char* language : kLanguages) {
            for (const auto& [key, text] : ReadLanguage(language).texts) {
                // Keys are checked along with the texts, because a lookup that finds no text gives
                // back the key.
                for (char32_t c : CodePoints(key + text)) {
                    EXPECT_TRUE(mapped.count(c))
                        << face << " lacks U+" << std::hex << static_cast<std::uint32_t>(c)
                        << " of " << language << " " << key;
                }
            }
        }
    }
}

}  // namespace
}  // namespace text
